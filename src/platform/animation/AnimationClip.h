// A keyframed animation of a model's parts: curves over local transforms (or other
// registered properties) with a length, a loop flag and events at clip times.
//
// Authored inline in a controller's "clips" list, or alone in a file assets/anims/<name>.json
// named in that list ("clips/Fade" -> assets/anims/clips/Fade.json), to share it:
//   {"name": "Walk", "length": 1.0, "loop": true,
//    "curves": [{"path": "Body/LeftLeg", "property": "localRotation", "interpolation": "Linear",
//                "keys": [[0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0]]}],
//    "events": [{"time": 0.25, "function": "FootStep"}]}
// A key is [time, values...] or {"time": t, "value": v or [values]}. "path" is the part's
// path under the animated object ("" or "." for the object itself); "component" names the
// receiving component type for properties other than the transform's.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatedProperties.h"

namespace gn {

class GameObject;

enum class CurveInterpolation { Linear, Step };

struct ClipCurve {
    std::string path;
    std::string propertyName;
    PropertyTarget target;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<float> times;   // ascending
    std::vector<float> values;  // times.size() * target.valueCount, as authored

    // Writes target.valueCount authored values (Euler degrees for rotations).
    void Evaluate(float time, float* out) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    bool isLooping = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // A clip file assets/anims/<name>.json, loaded once. Throws AssetError.
    static const AnimationClip* Load(const std::string& name);
    static std::string PathOf(const std::string& name);
    // Reads a clip object; problems throw AssetError(file, where + ".field", ...).
    static std::unique_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& file,
                                                   const std::string& where);
    // Poses the parts under root at the given clip time (wrapped when looping), without
    // an Animator; parts or components that are missing are skipped.
    void SampleAnimation(GameObject* root, float time) const;
    // Clip time for a time that may run past the end.
    float WrapTime(double time) const;

    static void UnloadAllForTests();
};

}  // namespace gn
