/*
 * Turns a controller's JSON file into a checked, ready-to-index AnimatorController and keeps it in
 * a cache shared by every caller. Load builds in a fixed order: clips, parameters, states, default
 * state, transitions, then curve slots. Each stage swaps names for indices into lists the earlier
 * stages filled, so the stages cannot be reordered freely. The Find methods serve both finished
 * controllers and the one Load is still filling. Any mistake in the file ends the load with an
 * error naming the spot, and only a complete controller enters the cache.
 */
#include "platform/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/Files.h"
#include "platform/animation/AnimationAssetReader.h"
#include "platform/core/AssetError.h"

namespace gn {

// 32-bit FNV-1a over the name's bytes, relying on unsigned wraparound. The loop variable is
// unsigned char so that bytes above 127 (UTF-8 names) are not sign-extended into the high bits.
// The final cast can give a negative int: "a" hashes to 0xE40C292C, returned as -468965076, so a
// negative hash is an ordinary value and not an error mark.
int AnimatorNameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

namespace {

// Entries are held by unique_ptr, so pointers handed out by Load stay valid while the map grows.
std::map<std::string, std::unique_ptr<AnimatorController>>& ControllerCache() {
    static std::map<std::string, std::unique_ptr<AnimatorController>> cache;
    return cache;
}

// Wording for error messages; Trigger is reached through the default case, so a new parameter type
// needs its own case here.
const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        default: return "Trigger";
    }
}

}  // namespace

// "samples/Walker" becomes "anims/samples/Walker.json" under the assets folder. The name is not
// checked here; Load does that before it reads anything.
std::string AnimatorController::PathOf(const std::string& name) {
    return Files::Join(Files::AssetsPath(), "anims/" + name + ".json");
}

namespace {
// The index of the first entry whose member equals value, or -1.
template <class Entry, class Value>
int IndexOf(const std::vector<Entry>& entries, Value Entry::*member, const Value& value) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].*member == value) return static_cast<int>(i);
    return -1;
}
}  // namespace

// During Load this sees just the states added so far, which is how a repeated name is caught
// before the new state is pushed.
int AnimatorController::FindState(const std::string& stateName) const {
    return IndexOf(states, &AnimatorState::name, stateName);
}
int AnimatorController::FindStateByHash(int hash) const { return IndexOf(states, &AnimatorState::nameHash, hash); }
int AnimatorController::FindParameter(const std::string& parameterName) const {
    return IndexOf(parameters, &AnimatorControllerParameter::name, parameterName);
}
// Load rejects equal names but does not compare hashes; if two names shared a hash, the earlier
// parameter would be found.
int AnimatorController::FindParameterByHash(int hash) const {
    return IndexOf(parameters, &AnimatorControllerParameter::nameHash, hash);
}

// Controllers hold plain pointers to clips they do not own, so they go before the clips. Every
// pointer Load returned earlier dangles after this call.
void AnimatorController::UnloadAllForTests() {
    ControllerCache().clear();
    AnimationClip::UnloadAllForTests();
}

const AnimatorController* AnimatorController::Load(const std::string& name) {
    auto& cache = ControllerCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    const std::string path = PathOf(name);
    // The path is worked out first because the error reports it, but the name is checked before
    // the file is opened.
    if (!AnimationAssetReader::SafeName(name)) throw AssetError(path, "", "bad animator controller name \"" + name + "\"");
    nlohmann::json j = AnimationAssetReader::ReadJson(path, "animator controller");
    AnimationAssetReader r{path};
    // The code after each check counts on Fail not returning: a name that was not found leaves -1,
    // which would otherwise be used as an index further down.
    if (!j.is_object()) r.Fail("", "an animator controller must be an object");
    r.Keys(j, "", {"parameters", "defaultState", "states", "transitions", "clips", "comment"});

    // Owned locally until the very end, so an error part way discards the half-built controller
    // and a later Load of the same name starts from the file again.
    auto c = std::make_unique<AnimatorController>();
    c->name_ = name;

    // Clips first: states refer to them by name.
    std::vector<std::string> clipNames;
    if (j.contains("clips")) {
        const auto& clips = j["clips"];
        if (!clips.is_array()) r.Fail("clips", "expected a list");
        for (size_t i = 0; i < clips.size(); ++i) {
            std::string w = "clips[" + std::to_string(i) + "]";
            const AnimationClip* clip = nullptr;
            if (clips[i].is_string()) {
                // Caught and reported again so the message names this controller and list entry as
                // well as the clip's own problem.
                try {
                    clip = AnimationClip::Load(clips[i].get<std::string>());
                } catch (const AssetError& e) {
                    r.Fail(w, e.what());
                }
            } else {
                auto own = AnimationClip::FromJson(clips[i], path, w);
                if (own->name.empty()) r.Fail(w, "an inline clip needs a \"name\"");
                // The plain pointer is taken before the move. Moving the unique_ptr, or growing
                // ownClips_, does not move the clip itself.
                clip = own.get();
                c->ownClips_.push_back(std::move(own));
            }
            // Compares the clip's own name, not the string that loaded it, and that is also the
            // name a state must use.
            for (auto& n : clipNames)
                if (n == clip->name) r.Fail(w, "a second clip named \"" + clip->name + "\"");
            clipNames.push_back(clip->name);
            c->animationClips.push_back(clip);
        }
    }

    // Parameters come before states and transitions, which both store parameter indices.
    r.ForEachObject(j, "parameters", "", "a parameter", [&](const nlohmann::json& p, const std::string& w) {
        r.Keys(p, w, {"name", "type", "default", "comment"});
        AnimatorControllerParameter param;
        param.name = r.String(p, "name", w, true);
        if (c->FindParameter(param.name) >= 0) r.Fail(w, "a second parameter named \"" + param.name + "\"");
        param.nameHash = AnimatorNameHash(param.name);
        std::string type = r.String(p, "type", w, true);
        if (type == "Float")
            param.type = AnimatorControllerParameterType::Float;
        else if (type == "Int")
            param.type = AnimatorControllerParameterType::Int;
        else if (type == "Bool")
            param.type = AnimatorControllerParameterType::Bool;
        else if (type == "Trigger")
            param.type = AnimatorControllerParameterType::Trigger;
        else
            r.Fail(w + ".type", "expected Float, Int, Bool or Trigger");
        if (p.contains("default")) {
            const auto& d = p["default"];
            switch (param.type) {
                case AnimatorControllerParameterType::Float:
                    param.defaultFloat = r.Number(p, "default", w, 0.0f);
                    break;
                case AnimatorControllerParameterType::Int:
                    // The JSON number must be written as an integer: 2 passes, 2.0 does not.
                    if (!d.is_number_integer()) r.Fail(w + ".default", "expected a whole number");
                    param.defaultInt = d.get<int>();
                    break;
                case AnimatorControllerParameterType::Bool:
                    param.defaultBool = r.Bool(p, "default", w, false);
                    break;
                default: r.Fail(w + ".default", "a trigger has no default");
            }
        }
        c->parameters.push_back(std::move(param));
    });

    // An empty list is refused because defaultState starts at 0 and must have a state to point to.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        r.Fail("states", "needs a list of at least one state");
    const auto& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
        std::string w = "states[" + std::to_string(i) + "]";
        const auto& s = states[i];
        if (!s.is_object()) r.Fail(w, "a state must be an object");
        r.Keys(s, w, {"name", "clip", "speed", "speedParameter", "comment"});
        AnimatorState state;
        state.name = r.String(s, "name", w, true);
        // "Any State" is reserved: as a transition's "from" it means every state, so a state of
        // that name could not be told apart.
        if (state.name == "Any State" || state.name.empty()) r.Fail(w + ".name", "not a usable state name");
        if (c->FindState(state.name) >= 0) r.Fail(w, "a second state named \"" + state.name + "\"");
        state.nameHash = AnimatorNameHash(state.name);
        std::string clip = r.String(s, "clip", w, false);
        if (!clip.empty()) {
            // clipNames and animationClips are filled together, so k is valid in both.
            for (size_t k = 0; k < clipNames.size(); ++k)
                if (clipNames[k] == clip) state.clip = static_cast<int>(k);
            if (state.clip < 0) r.Fail(w + ".clip", "no clip named \"" + clip + "\" in \"clips\"");
        }
        state.speed = r.Number(s, "speed", w, 1.0f);
        std::string sp = r.String(s, "speedParameter", w, false);
        if (!sp.empty()) {
            state.speedParameter = c->FindParameter(sp);
            // The sign is tested first, so an index of -1 never reaches the parameters list.
            if (state.speedParameter < 0 ||
                c->parameters[static_cast<size_t>(state.speedParameter)].type != AnimatorControllerParameterType::Float)
                r.Fail(w + ".speedParameter", "no float parameter named \"" + sp + "\"");
        }
        c->states.push_back(std::move(state));
    }
    std::string def = r.String(j, "defaultState", "", false);
    // Left out, the default stays 0, the first state listed.
    if (!def.empty()) {
        c->defaultState = c->FindState(def);
        if (c->defaultState < 0) r.Fail("defaultState", "no state named \"" + def + "\"");
    }

    // Runs once all states exist, so a transition may lead to a state listed later.
    r.ForEachObject(j, "transitions", "", "a transition", [&](const nlohmann::json& t, const std::string& w) {
        r.Keys(t, w, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "hasFixedDuration",
                      "offset", "canTransitionToSelf", "comment"});
        AnimatorStateTransition tr;
        std::string from = r.String(t, "from", w, true);
        if (from == "Any State") {
            tr.source = -1;
        } else {
            tr.source = c->FindState(from);
            if (tr.source < 0) r.Fail(w + ".from", "no state named \"" + from + "\"");
        }
        std::string to = r.String(t, "to", w, true);
        tr.destination = c->FindState(to);
        if (tr.destination < 0) r.Fail(w + ".to", "no state named \"" + to + "\"");
        tr.hasExitTime = r.Bool(t, "hasExitTime", w, false);
        tr.exitTime = r.Number(t, "exitTime", w, 0.75f);
        // Checked even when hasExitTime is false. There is no upper limit, as normalized time
        // counts whole loops.
        if (tr.exitTime < 0.0f) r.Fail(w + ".exitTime", "must be 0 or more");
        tr.hasFixedDuration = r.Bool(t, "hasFixedDuration", w, true);
        tr.duration = r.Number(t, "duration", w, 0.25f);
        if (tr.duration < 0.0f) r.Fail(w + ".duration", "must be 0 or more");
        tr.offset = r.Number(t, "offset", w, 0.0f);
        tr.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", w, true);
        r.ForEachObject(t, "conditions", w, "a condition", [&](const nlohmann::json& cj, const std::string& cw) {
            r.Keys(cj, cw, {"mode", "parameter", "threshold", "comment"});
            AnimatorCondition cond;
            std::string pname = r.String(cj, "parameter", cw, true);
            cond.parameter = c->FindParameter(pname);
            if (cond.parameter < 0) r.Fail(cw + ".parameter", "no parameter named \"" + pname + "\"");
            auto ptype = c->parameters[static_cast<size_t>(cond.parameter)].type;
            std::string mode = r.String(cj, "mode", cw, true);
            using M = AnimatorConditionMode;
            using P = AnimatorControllerParameterType;
            // Pairs each mode with the parameter types it can test. A trigger takes only If, and a
            // float takes Greater or Less but not equality, so Equals on a Float fails with
            // "Equals does not apply to a Float parameter".
            bool fits = true;
            if (mode == "If") {
                cond.mode = M::If;
                fits = ptype == P::Bool || ptype == P::Trigger;
            } else if (mode == "IfNot") {
                cond.mode = M::IfNot;
                fits = ptype == P::Bool;
            } else if (mode == "Greater") {
                cond.mode = M::Greater;
                fits = ptype == P::Float || ptype == P::Int;
            } else if (mode == "Less") {
                cond.mode = M::Less;
                fits = ptype == P::Float || ptype == P::Int;
            } else if (mode == "Equals") {
                cond.mode = M::Equals;
                fits = ptype == P::Int;
            } else if (mode == "NotEqual") {
                cond.mode = M::NotEqual;
                fits = ptype == P::Int;
            } else {
                r.Fail(cw + ".mode", "expected If, IfNot, Greater, Less, Equals or NotEqual");
            }
            if (!fits) r.Fail(cw + ".mode", mode + " does not apply to a " + TypeName(ptype) + " parameter");
            cond.threshold = r.Number(cj, "threshold", cw, 0.0f);
            tr.conditions.push_back(cond);
        });
        if (tr.conditions.empty() && !tr.hasExitTime)
            r.Fail(w, "a transition needs conditions or an exit time");
        // The position this transition is about to take, read before the push below. Indices are
        // added in file order, so each source's list keeps the order in which the file gives its
        // transitions.
        int index = static_cast<int>(c->transitions.size());
        if (tr.source < 0)
            c->anyStateTransitions.push_back(index);
        else
            c->states[static_cast<size_t>(tr.source)].transitions.push_back(index);
        c->transitions.push_back(std::move(tr));
    });

    // One slot per (part path, property, component type) across all clips.
    c->clipCurveSlots.resize(c->animationClips.size());
    for (size_t ci = 0; ci < c->animationClips.size(); ++ci) {
        for (const ClipCurve& curve : c->animationClips[ci]->curves) {
            int found = -1;
            // If two clips each have one curve on the same property of the same part, the first
            // adds slot 0 and the second finds it: one slot, with clipCurveSlots {{0}, {0}}.
            for (size_t s = 0; s < c->slots.size(); ++s) {
                const Slot& slot = c->slots[s];
                if (slot.path == curve.path && slot.target.type == curve.target.type &&
                    slot.target.property == curve.target.property && slot.target.field == curve.target.field) {
                    found = static_cast<int>(s);
                    break;
                }
            }
            if (found < 0) {
                found = static_cast<int>(c->slots.size());
                c->slots.push_back({curve.path, curve.target});
            }
            // Pushed exactly once per curve, found or new, so the position in this list matches
            // the curve's position in its clip.
            c->clipCurveSlots[ci].push_back(found);
        }
    }

    // Taken before the move empties c.
    const AnimatorController* raw = c.get();
    cache[name] = std::move(c);
    return raw;
}

}  // namespace gn
