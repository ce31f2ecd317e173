/*
 * Turns clip JSON into curves and events, and samples the curves at a given time to pose a model.
 * Load reads a file once and passes its JSON to FromJson, which checks it and lays out each
 * curve's values back to back, valueCount floats per key. Sampling first runs the time through
 * WrapTime, then ClipCurve::Evaluate blends the keys around it. Evaluate relies on what FromJson
 * enforces: at least one key, and times in ascending order. Clips from Load belong to one shared
 * cache, and callers hold plain pointers into it.
 */
#include "platform/animation/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Files.h"
#include "platform/animation/AnimationAssetReader.h"
#include "platform/core/AssetError.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"

namespace gn {

// Finds the keys around the time by binary search and blends them. With keys 0:30, 0.5:-30 and
// 1:30, time 0.25 gives hi = 1 and t = 0.5, so the result is 0. At a time shared by two keys hi
// lies past both, so the later key wins and the curve jumps.
void ClipCurve::Evaluate(float time, float* out) const {
    const int n = target.valueCount;
    const size_t count = times.size();
    // First key after `time`.
    size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    // Before the first key its values hold, and returning here keeps hi - 1 below from going under
    // zero.
    if (hi == 0 || count == 1) {
        for (int i = 0; i < n; ++i) out[i] = values[static_cast<size_t>(i)];
        return;
    }
    const float* a = &values[(hi - 1) * static_cast<size_t>(n)];
    // From the last key on its values hold, as there is no key at hi to blend toward.
    if (hi == count || interpolation == CurveInterpolation::Step) {
        for (int i = 0; i < n; ++i) out[i] = a[i];
        return;
    }
    const float* b = a + n;
    float span = times[hi] - times[hi - 1];
    float t = span > 0.0f ? (time - times[hi - 1]) / span : 1.0f;
    for (int i = 0; i < n; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
}

float AnimationClip::WrapTime(double time) const {
    if (length <= 0.0f) return 0.0f;
    if (isLooping) {
        double w = std::fmod(time, static_cast<double>(length));
        // fmod keeps the sign of its first argument, so a negative time needs one length added:
        // with length 1, -0.25 becomes 0.75.
        if (w < 0) w += length;
        return static_cast<float>(w);
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
}

std::string AnimationClip::PathOf(const std::string& name) {
    return Files::Join(Files::AssetsPath(), "anims/" + name + ".json");
}

namespace {

// Built on first use and keyed by the name given to Load. The clips sit behind unique_ptr, so
// their addresses hold while the map grows.
std::map<std::string, std::unique_ptr<AnimationClip>>& ClipCache() {
    static std::map<std::string, std::unique_ptr<AnimationClip>> cache;
    return cache;
}

// Reads one key's values into out (count values), failing with its location.
void ReadKey(const nlohmann::json& key, int count, float& time, float* out, const AnimationAssetReader& r,
             const std::string& where) {
    const nlohmann::json* valuePart = nullptr;
    size_t first = 0;
    if (key.is_array()) {
        // The array form carries the time in front, so a key for a three-value property has four
        // elements and its values start at index 1.
        if (key.size() != static_cast<size_t>(count) + 1)
            r.Fail(where, "a key needs the time and " + std::to_string(count) + " value(s)");
        if (!key[0].is_number()) r.Fail(where, "the key's time must be a number");
        time = key[0].get<float>();
        valuePart = &key;
        first = 1;
    } else if (key.is_object()) {
        if (!key.contains("time") || !key["time"].is_number()) r.Fail(where + ".time", "expected a number");
        if (!key.contains("value")) r.Fail(where, "a key needs a \"value\"");
        time = key["time"].get<float>();
        const nlohmann::json& v = key["value"];
        if (v.is_number()) {
            if (count != 1) r.Fail(where + ".value", "expected " + std::to_string(count) + " values");
            out[0] = v.get<float>();
            return;
        }
        if (!v.is_array() || v.size() != static_cast<size_t>(count))
            r.Fail(where + ".value", "expected " + std::to_string(count) + " values");
        valuePart = &v;
    } else {
        r.Fail(where, "a key is [time, values...] or {\"time\", \"value\"}");
    }
    for (int i = 0; i < count; ++i) {
        const auto& e = (*valuePart)[first + static_cast<size_t>(i)];
        if (!e.is_number()) r.Fail(where, "key values must be numbers");
        out[i] = e.get<float>();
        if (!std::isfinite(out[i])) r.Fail(where, "key values must be finite");
    }
    if (!std::isfinite(time) || time < 0.0f) r.Fail(where, "a key's time must be 0 or more");
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& file,
                                                       const std::string& where) {
    AnimationAssetReader r{file};
    if (!j.is_object()) r.Fail(where, "a clip must be an object");
    auto clip = std::make_unique<AnimationClip>();
    clip->name = r.String(j, "name", where, false);
    clip->length = r.Number(j, "length", where, 1.0f);
    // Checked before the events, whose times are tested against the length. Playback also divides
    // by it, so zero must not get through.
    if (clip->length <= 0.0f) r.Fail(where + ".length", "must be more than 0");
    clip->isLooping = r.Bool(j, "loop", where, false);
    r.Keys(j, where, {"name", "length", "loop", "curves", "events", "comment"});

    r.ForEachObject(j, "curves", where, "a curve", [&](const nlohmann::json& c, const std::string& cw) {
        r.Keys(c, cw, {"path", "property", "component", "interpolation", "keys", "comment"});
        ClipCurve curve;
        curve.path = r.String(c, "path", cw, false);
        // Both spellings of the object itself become the empty path, the one form that sampling
        // tests for.
        if (curve.path == ".") curve.path.clear();
        curve.propertyName = r.String(c, "property", cw, true);
        const TypeInfo* componentType = nullptr;
        std::string componentName = r.String(c, "component", cw, false);
        if (!componentName.empty()) {
            componentType = TypeRegistry::Find(componentName);
            if (!componentType || !componentType->isComponent)
                r.Fail(cw + ".component", "unknown component type \"" + componentName + "\"");
        }
        std::string problem;
        // Resolve fills in curve.target, and its valueCount sets the spacing of the key values
        // below, so this must come before any key is read. componentType is null when the curve
        // names no component.
        if (!AnimatedProperties::Resolve(curve.propertyName, componentType, curve.target, problem))
            r.Fail(cw + ".property", problem);
        std::string interp = r.String(c, "interpolation", cw, false);
        if (interp.empty() || interp == "Linear")
            curve.interpolation = CurveInterpolation::Linear;
        else if (interp == "Step" || interp == "Constant")
            curve.interpolation = CurveInterpolation::Step;
        else
            r.Fail(cw + ".interpolation", "expected \"Linear\" or \"Step\"");
        if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
            r.Fail(cw + ".keys", "a curve needs a list of at least one key");
        const auto& keys = c["keys"];
        const int n = curve.target.valueCount;
        // Both arrays get their full size first because ReadKey writes straight into them. With
        // three values per key, key 2 starts at values[6].
        curve.times.resize(keys.size());
        curve.values.resize(keys.size() * static_cast<size_t>(n));
        for (size_t k = 0; k < keys.size(); ++k) {
            std::string kw = cw + ".keys[" + std::to_string(k) + "]";
            ReadKey(keys[k], n, curve.times[k], &curve.values[k * static_cast<size_t>(n)], r, kw);
            // Equal times are accepted, which lets two keys form a sudden jump.
            if (k > 0 && curve.times[k] < curve.times[k - 1]) r.Fail(kw, "keys must be in time order");
        }
        clip->curves.push_back(std::move(curve));
    });
    r.ForEachObject(j, "events", where, "an event", [&](const nlohmann::json& e, const std::string& ew) {
        r.Keys(e, ew, {"time", "function", "comment"});
        AnimationEvent ev;
        ev.time = r.Number(e, "time", ew, 0.0f);
        if (ev.time < 0.0f || ev.time > clip->length) r.Fail(ew + ".time", "must lie within the clip's length");
        ev.functionName = r.String(e, "function", ew, true);
        clip->events.push_back(std::move(ev));
    });
    // A stable sort keeps events that share a time in their authored order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

// A failed load throws before anything is stored, so the next call with that name tries the file
// again.
const AnimationClip* AnimationClip::Load(const std::string& name) {
    auto& cache = ClipCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    std::string path = PathOf(name);
    if (!AnimationAssetReader::SafeName(name)) throw AssetError(path, "", "bad clip name \"" + name + "\"");
    nlohmann::json j = AnimationAssetReader::ReadJson(path, "clip");
    auto clip = FromJson(j, path, "clip");
    // "clips/Fade" becomes "Fade". Without a slash rfind gives npos, npos + 1 wraps to 0, and the
    // whole name is kept.
    if (clip->name.empty()) clip->name = name.substr(name.rfind('/') + 1);
    // Taken before the move empties clip. The cache keeps ownership, so callers must not delete
    // the result.
    const AnimationClip* raw = clip.get();
    cache[name] = std::move(clip);
    return raw;
}

// Destroys the cached clips, so pointers obtained from Load earlier must not be used after this.
void AnimationClip::UnloadAllForTests() { ClipCache().clear(); }

// Writes each curve straight to its part, with no blending and no defaults: a property without a
// curve keeps what it holds. Parts are looked up again on each call, so this needs no binding
// step.
void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    float t = WrapTime(time);
    // Evaluate writes valueCount floats here, so a target may have four at most.
    float values[4];
    for (const ClipCurve& c : curves) {
        Transform* part = c.path.empty() ? root->GetTransform() : root->GetTransform()->Find(c.path);
        if (!part) continue;
        Component* target = c.target.type == &Transform::StaticType()
                                ? static_cast<Component*>(part)
                                : part->GetGameObject()->GetComponent(*c.target.type);
        if (!target) continue;
        c.Evaluate(t, values);
        // Rotation curves hold three Euler angles, while Apply is given a quaternion as x, y, z,
        // w.
        if (c.target.isRotation) {
            Quaternion q = Quat::Euler(values[0], values[1], values[2]);
            float qv[4] = {q.x, q.y, q.z, q.w};
            c.target.Apply(target, qv);
        } else {
            c.target.Apply(target, values);
        }
    }
}

}  // namespace gn
