// A state machine asset for Animators, assets/anims/<name>.json, loaded once and shared:
//   {"parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Walking", "type": "Bool"},
//                   {"name": "Speed", "type": "Float", "default": 1}, {"name": "Kind", "type": "Int"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "Speed"}, ...],
//    "transitions": [{"from": "Idle" or "Any State", "to": "Attack",
//                     "conditions": [{"mode": "If", "parameter": "Attack"},
//                                    {"mode": "Greater", "parameter": "Speed", "threshold": 0.5}],
//                     "hasExitTime": false, "exitTime": 0.75, "duration": 0.1,
//                     "hasFixedDuration": true, "offset": 0, "canTransitionToSelf": true}],
//    "clips": [{clip object, see AnimationClip.h} or "clips/Name" for assets/anims/clips/Name.json]}
// A state's "clip" names an entry of "clips"; a state without one is empty (1 s long).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/AssetError.h"
#include "platform/core/FieldTraits.h"

namespace gn {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into parameters
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    int source = -1;  // state index, -1 for Any State
    int destination = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;       // normalized time of the source state
    bool hasFixedDuration = true;  // duration in seconds, else in source-state lengths
    float duration = 0.25f;
    float offset = 0.0f;           // normalized start time in the destination
    bool canTransitionToSelf = true;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int clip = -1;  // index into animationClips, -1 for an empty state
    float speed = 1.0f;
    int speedParameter = -1;  // float parameter multiplying speed, or -1
    std::vector<int> transitions;  // indices into AnimatorController::transitions, in order
};

class AnimatorController {
public:
    // assets/anims/<name>.json ("samples/Walker"); throws AssetError naming the file and path.
    static const AnimatorController* Load(const std::string& name);
    static std::string PathOf(const std::string& name);
    static void UnloadAllForTests();

    const std::string& Name() const { return name_; }
    std::vector<const AnimationClip*> animationClips;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<int> anyStateTransitions;  // indices into transitions, in order
    int defaultState = 0;

    int FindState(const std::string& stateName) const;
    int FindStateByHash(int hash) const;
    int FindParameter(const std::string& parameterName) const;
    int FindParameterByHash(int hash) const;

    // Every (part path, property) any clip drives, so an Animator binds each once.
    struct Slot {
        std::string path;
        PropertyTarget target;
    };
    std::vector<Slot> slots;
    std::vector<std::vector<int>> clipCurveSlots;  // per clip, per curve: its slot

private:
    std::string name_;
    std::vector<std::unique_ptr<AnimationClip>> ownClips_;
};

// The hash Animators use for state and parameter names (Animator::StringToHash).
int AnimatorNameHash(const std::string& name);

// Authored as the controller's name, or null.
template <>
struct FieldTraits<const AnimatorController*> {
    static void Read(const Json& j, const AnimatorController*& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an animator controller name");
        try {
            v = AnimatorController::Load(j.get<std::string>());
        } catch (const AssetError& e) {
            ctx.Fail(e.what());
        }
    }
    static Json Write(const AnimatorController* v) { return v ? Json(v->Name()) : Json(); }
    static void Copy(const AnimatorController* src, const AnimatorController*& dst, const CloneContext&) { dst = src; }
};

}  // namespace gn
