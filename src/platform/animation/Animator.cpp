/*
 * Plays an AnimatorController's states on an object and writes the resulting pose to its parts.
 * Each Evaluate advances the current state, fires the events it passed, advances and perhaps
 * finishes a running transition, looks for a new one, then samples and applies the pose. Bind
 * matches the controller's slots to live components once, and bindings_, the pose buffers and
 * parameters_ are all indexed in step with the controller's lists. Setup is lazy through
 * EnsureReady, so calls made before Awake work. Event methods may change or destroy the animator,
 * so the code after them must recheck before touching members.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/ranges.h>

#include "platform/Log.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace gn {

GN_REGISTER(Animator)

namespace {
using PT = AnimatorControllerParameterType;
constexpr int kMaxLoopsPerStep = 1000;  // a huge frame step still ends
const int kBaseLayerHash = AnimatorNameHash("Base Layer");
}  // namespace

// Accepts "Run" and "Base Layer.Run" for the state "Run". The length test comes first, so the two
// compares run only on a string that could match, and no joined string is built.
bool AnimatorStateInfo::IsName(const std::string& stateName) const {
    if (stateName == name) return true;
    static const std::string prefix = "Base Layer.";
    return stateName.size() == prefix.size() + name.size() && stateName.compare(0, prefix.size(), prefix) == 0 &&
           stateName.compare(prefix.size(), std::string::npos, name) == 0;
}

void Animator::Fields(FieldList& f) {
    // Being a plain member pointer, this entry lets controller_ be written without
    // SetRuntimeAnimatorController. Evaluate compares bound_ with controller_ for that case.
    f.Add("runtimeAnimatorController", &Animator::controller_)
        .Add("speed", &Animator::speed)
        .Add("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
        .Add("updateMode", &Animator::updateMode);
}

// Takes the animator off the system's list so no dangling pointer is left there. The world or the
// system may already be gone at this point, hence the null checks.
Animator::~Animator() {
    if (registered_)
        if (World* w = World::Current())
            if (auto* s = w->FindSystem<AnimationSystem>()) s->Remove(this);
}

void Animator::Awake() { EnsureReady(); }

void Animator::OnEnable() {
    // Made ready before joining the system, so the first Evaluate finds bindings and a start
    // state.
    EnsureReady();
    World::Current()->GetSystem<AnimationSystem>().Add(this);
    registered_ = true;
}

// Unless the state is to be kept, parameters return to their defaults and playback to the default
// state. The bindings stay, so enabling again does not search for the parts a second time.
void Animator::OnDisable() {
    if (registered_)
        if (auto* s = World::Current()->FindSystem<AnimationSystem>()) s->Remove(this);
    registered_ = false;
    if (!keepAnimatorStateOnDisable) {
        ResetParameters();
        ResetStateMachine();
    }
}

void Animator::SetRuntimeAnimatorController(const AnimatorController* controller) {
    controller_ = controller;
    // Tells a FireEvents call still on the stack that its clip and state are out of date. Setting
    // the same controller again also counts and restarts playback.
    ++generation_;
    ready_ = false;
    EnsureReady();
}

// Looks the parts up again, for use after the hierarchy has changed. It also resets parameters and
// state, and Bind takes whatever values the parts hold at this moment as the new defaults.
void Animator::Rebind() {
    ++generation_;
    ready_ = false;
    bound_ = nullptr;
    EnsureReady();
}

void Animator::EnsureReady() {
    if (ready_) return;
    // Set before the work starts, so a call that comes back here during setup returns at once
    // instead of recursing.
    ready_ = true;
    Bind();
    ResetParameters();
    ResetStateMachine();
}

void Animator::Bind() {
    bindings_.clear();
    missingParts_.clear();
    // Recorded even when null, so bound_ always tells which controller the bindings were made for.
    bound_ = controller_;
    if (!controller_ || !GetGameObject()) return;
    bindings_.resize(controller_->slots.size());
    // Each slot owns four floats whatever its value count, so slot 2 starts at index 8 in both
    // buffers.
    poseA_.assign(controller_->slots.size() * 4, 0.0f);
    poseB_.assign(controller_->slots.size() * 4, 0.0f);
    for (size_t s = 0; s < controller_->slots.size(); ++s) {
        const AnimatorController::Slot& slot = controller_->slots[s];
        Transform* part = slot.path.empty() ? GetTransform() : GetTransform()->Find(slot.path);
        Component* target = nullptr;
        if (part)
            target = slot.target.type == &Transform::StaticType() ? static_cast<Component*>(part)
                                                                  : part->GetGameObject()->GetComponent(*slot.target.type);
        // A missing part is listed by path alone; a part that lacks the component gets the type
        // name added. Several slots can share a part, so duplicates are dropped. The slot keeps
        // its place with an empty target, because indices must go on matching the controller's
        // slots.
        if (!target) {
            std::string what = slot.path.empty() ? "." : slot.path;
            if (part) what += " (" + slot.target.type->name + ")";
            if (std::find(missingParts_.begin(), missingParts_.end(), what) == missingParts_.end())
                missingParts_.push_back(what);
            continue;
        }
        bindings_[s].target.Reset(target);
        // These values stand in whenever the playing state's clip has no curve for this slot.
        slot.target.Read(target, bindings_[s].defaults);
    }
    if (!missingParts_.empty())
        Log::Warn("Animator on '{}': parts not found for controller '{}': {}", GetGameObject()->Name(), controller_->Name(),
                  fmt::join(missingParts_, ", "));
}

void Animator::ResetParameters() {
    parameters_.clear();
    if (!controller_) return;
    // Conditions and speed parameters refer to parameters by index, so this list must keep the
    // controller's order and size.
    parameters_.resize(controller_->parameters.size());
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const auto& p = controller_->parameters[i];
        parameters_[i].f = p.defaultFloat;
        parameters_[i].i = p.defaultInt;
        parameters_[i].b = p.defaultBool;
    }
}

void Animator::ResetStateMachine() {
    current_ = Playback{};
    next_ = Playback{};
    // -1 means no transition is running; next_ has meaning only while this is 0 or more.
    transition_ = -1;
    transitionElapsed_ = transitionDuration_ = 0.0;
    if (controller_ && !controller_->states.empty()) current_.state = controller_->defaultState;
}

// ------------------------------------------------------------------ parameters

void Animator::WarnParameter(const std::string& name) const {
    // insert reports true just the first time, so each name is logged once per animator. The "p:",
    // "s:" and "e:" prefixes keep parameters, states and events with equal names apart in the one
    // set.
    if (warned_.insert("p:" + name).second)
        Log::Warn("Animator on '{}': parameter '{}' does not exist or has another type", GetGameObject()->Name(), name);
}

// Both name and type must match: SetBool on a trigger finds nothing, logs a warning and changes
// nothing. Getters then return false or zero. The size test covers a controller_ that was replaced
// before parameters_ was rebuilt.
const Animator::ParameterValue* Animator::Parameter(const std::string& name, PT type) const {
    if (controller_) {
        for (size_t i = 0; i < controller_->parameters.size(); ++i) {
            const auto& p = controller_->parameters[i];
            if (p.name == name && p.type == type && i < parameters_.size()) return &parameters_[i];
        }
    }
    WarnParameter(name);
    return nullptr;
}

const Animator::ParameterValue* Animator::Parameter(int hash, PT type) const {
    if (controller_) {
        for (size_t i = 0; i < controller_->parameters.size(); ++i) {
            const auto& p = controller_->parameters[i];
            if (p.nameHash == hash && p.type == type && i < parameters_.size()) return &parameters_[i];
        }
    }
    // The name cannot be recovered from a hash, so the warning shows the number itself.
    WarnParameter("#" + std::to_string(hash));
    return nullptr;
}

// Makes sure the values exist, then reuses the const lookup. The cast is valid because this object
// is not const here.
Animator::ParameterValue* Animator::Parameter(const std::string& name, PT type) {
    EnsureReady();
    return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Parameter(name, type));
}
Animator::ParameterValue* Animator::Parameter(int hash, PT type) {
    EnsureReady();
    return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Parameter(hash, type));
}

bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// The trigger stays set until a transition that tests it starts, ResetTrigger clears it or the
// parameters are reset.
void Animator::SetTrigger(const std::string& name) {
    if (auto* p = Parameter(name, PT::Trigger)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (auto* p = Parameter(id, PT::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = Parameter(name, PT::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = Parameter(id, PT::Trigger)) p->b = false;
}
// Setters only store the value; transitions look at it during the next Evaluate.
void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = Parameter(name, PT::Bool)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = Parameter(id, PT::Bool)) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    // The first read may have to build the parameter list, so the getters drop const for this
    // setup.
    const_cast<Animator*>(this)->EnsureReady();
    auto* p = Parameter(name, PT::Bool);
    return p && p->b;
}
bool Animator::GetBool(int id) const {
    const_cast<Animator*>(this)->EnsureReady();
    auto* p = Parameter(id, PT::Bool);
    return p && p->b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = Parameter(name, PT::Float)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (auto* p = Parameter(id, PT::Float)) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const_cast<Animator*>(this)->EnsureReady();
    auto* p = Parameter(name, PT::Float);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const_cast<Animator*>(this)->EnsureReady();
    auto* p = Parameter(id, PT::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (auto* p = Parameter(name, PT::Int)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = Parameter(id, PT::Int)) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const_cast<Animator*>(this)->EnsureReady();
    auto* p = Parameter(name, PT::Int);
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    const_cast<Animator*>(this)->EnsureReady();
    auto* p = Parameter(id, PT::Int);
    return p ? p->i : 0;
}

// ------------------------------------------------------------------ states

float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    // A state speed of 2 with a parameter at 0.5 gives 1. The result may be zero or negative,
    // which holds the state or plays it backward.
    float v = s.speed;
    if (s.speedParameter >= 0) v *= parameters_[static_cast<size_t>(s.speedParameter)].f;
    return v;
}

float Animator::StateLength(int state) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    // A state without a clip counts as one second long, which gives its normalized time a rate and
    // keeps Evaluate from dividing by zero.
    return s.clip >= 0 ? controller_->animationClips[static_cast<size_t>(s.clip)]->length : 1.0f;
}

AnimatorStateInfo Animator::InfoFor(const Playback& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    info.name = s.name;
    info.shortNameHash = s.nameHash;
    info.fullPathHash = AnimatorNameHash("Base Layer." + s.name);
    info.normalizedTime = static_cast<float>(p.normalizedTime);
    info.speed = StateSpeed(p.state);
    float len = StateLength(p.state);
    // Seconds one pass takes at the state's speed: a 2 second clip at speed 2 reports 1. Near zero
    // speed the plain length is reported to avoid the division. The animator's own speed is not
    // included.
    info.length = std::fabs(info.speed) > 1e-6f ? len / std::fabs(info.speed) : len;
    info.loop = s.clip >= 0 && controller_->animationClips[static_cast<size_t>(s.clip)]->isLooping;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    const_cast<Animator*>(this)->EnsureReady();
    if (layerIndex != 0) return {};
    return InfoFor(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    const_cast<Animator*>(this)->EnsureReady();
    // next_ keeps its old contents after a transition ends, so it must not be reported unless one
    // is running.
    if (layerIndex != 0 || transition_ < 0) return {};
    return InfoFor(next_);
}

bool Animator::IsInTransition(int layerIndex) const { return layerIndex == 0 && transition_ >= 0; }

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    EnsureReady();
    // "Base Layer.Run" names the same state as "Run".
    std::string shortName = stateName;
    // rfind with position 0 matches only at the start, and 11 is the length of "Base Layer.".
    if (shortName.rfind("Base Layer.", 0) == 0) shortName = shortName.substr(11);
    int state = controller_ ? controller_->FindState(shortName) : -1;
    if (state < 0) {
        if (warned_.insert("s:" + stateName).second)
            Log::Warn("Animator on '{}': no state named '{}'", GetGameObject()->Name(), stateName);
        return;
    }
    // Goes through the hash overload so that both ways of naming a state share the same restart
    // rules.
    Play(controller_->states[static_cast<size_t>(state)].nameHash, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    EnsureReady();
    if (layer > 0 || !controller_) return;
    int state = controller_->FindStateByHash(stateNameHash);
    // The hash may be that of the full path, so each state's "Base Layer." name is hashed and
    // compared when the short name finds nothing.
    if (state < 0 && stateNameHash != kBaseLayerHash)
        for (size_t i = 0; i < controller_->states.size(); ++i)
            if (AnimatorNameHash("Base Layer." + controller_->states[i].name) == stateNameHash)
                state = static_cast<int>(i);
    // An unknown state leaves everything as it was, including a running transition.
    if (state < 0) return;
    transition_ = -1;
    // A negative time means "do not restart": a state already playing carries on from where it is,
    // though its transition has been cancelled. For another state the negative time becomes 0
    // below.
    if (normalizedTime < 0.0f && current_.state == state) return;
    current_.state = state;
    current_.normalizedTime = std::max(0.0f, normalizedTime);
    // Lets an event or exit time lying exactly on the start position count in the next Evaluate.
    current_.fresh = true;
}

// ------------------------------------------------------------------ evaluation

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = parameters_[static_cast<size_t>(c.parameter)];
        PT type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
        // Greater and Less compare integers as floats, while Equals and NotEqual compare the
        // stored int with the rounded threshold: 2.6 is taken as 3.
        float number = type == PT::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, double before, double after, bool fresh) const {
    if (!t.hasExitTime) return true;
    const double e = t.exitTime;
    // From one pass on, the exit stays open; below one it opens once per loop, as the
    // state's time passes that fraction.
    if (e >= 1.0) return after >= e;
    // k is the latest pass in which the exit point has been reached. With exit time 0.75, a step
    // from 1.6 to 1.8 gives k = 1 and threshold 1.75, which was just crossed. The next step, 1.8
    // to 2.0, gives 1.75 again, now behind, so the exit is closed until 2.75.
    double k = std::floor(after - e);
    if (k < 0.0) return false;
    double threshold = k + e;
    // The strict test keeps a point that ended the last step from counting twice; a fresh state
    // has had no earlier step, so its start point is included.
    return fresh ? threshold >= before : threshold > before;
}

// Starts at most one transition per call. Any-state transitions come before the state's own, and
// within a list the first that passes wins, so list order is priority.
bool Animator::TryTransitions(double before, double after, bool fresh) {
    auto tryList = [&](const std::vector<int>& list) {
        for (int index : list) {
            const AnimatorStateTransition& t = controller_->transitions[static_cast<size_t>(index)];
            // A source below 0 marks an any-state transition. Without this test, one whose
            // condition stays true would keep restarting the state it leads to.
            if (t.source < 0 && !t.canTransitionToSelf && t.destination == current_.state) continue;
            if (!ExitTimeReached(t, before, after, fresh) || !ConditionsHold(t)) continue;
            StartTransition(index);
            return true;
        }
        return false;
    };
    if (tryList(controller_->anyStateTransitions)) return true;
    return tryList(controller_->states[static_cast<size_t>(current_.state)].transitions);
}

void Animator::StartTransition(int index) {
    const AnimatorStateTransition& t = controller_->transitions[static_cast<size_t>(index)];
    // A transition uses up the triggers it tested.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type == PT::Trigger)
            parameters_[static_cast<size_t>(c.parameter)].b = false;
    double seconds = t.duration;
    if (!t.hasFixedDuration) {
        float s = std::fabs(StateSpeed(current_.state));
        // A relative duration is a fraction of the source state's playing time: 0.25 of a 2 second
        // clip at speed 2 is 0.25 seconds. This must be worked out while current_ is still the
        // source.
        seconds = t.duration * (s > 1e-6f ? StateLength(current_.state) / s : StateLength(current_.state));
    }
    Playback dest;
    dest.state = t.destination;
    dest.normalizedTime = t.offset;
    dest.fresh = true;
    // A transition without duration switches at once, which also keeps zero out of the weight
    // division in Evaluate.
    if (seconds <= 0.0) {
        current_ = dest;
        transition_ = -1;
        return;
    }
    // current_ stays in place and keeps playing as the outgoing state until the blend is over.
    next_ = dest;
    transition_ = index;
    transitionElapsed_ = 0.0;
    transitionDuration_ = seconds;
}

// Calls the methods for events passed between two normalized times. False means a called method
// destroyed, disabled or rebound the animator, and the caller must return without touching any
// member.
bool Animator::FireEvents(int state, double before, double after, bool fresh) {
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    if (s.clip < 0) return true;
    const AnimationClip* clip = controller_->animationClips[static_cast<size_t>(s.clip)];
    // Backward playback fires no events.
    if (clip->events.empty() || after < before) return true;
    const double len = clip->length;
    double t0 = before * len, t1 = after * len;
    long kFirst = 0, kLast = 0;
    if (clip->isLooping) {
        // Each k is one pass of the clip. With length 1, a step from 0.9 to 1.2 covers k = 0 and
        // 1, so an event at 0.1 fires at 1.1 and not at 0.1. Passes beyond the cap fire nothing,
        // though the state's time still advances in full.
        kFirst = static_cast<long>(std::floor(t0 / len));
        kLast = static_cast<long>(std::floor(t1 / len));
        kLast = std::min(kLast, kFirst + kMaxLoopsPerStep);
    } else {
        // A clip that does not loop is over past its end. Cutting t1 to the length still lets an
        // event at the very end fire in the step that reaches it.
        if (t0 > len) return true;
        t1 = std::min(t1, len);
    }
    Ref<Animator> self(this);
    const uint32_t generation = generation_;
    for (long k = kFirst; k <= kLast; ++k) {
        for (size_t e = 0; e < clip->events.size(); ++e) {
            const AnimationEvent& ev = clip->events[e];
            double t = static_cast<double>(k) * len + ev.time;
            // The step excludes its start and includes its end, so an event on the border of two
            // frames fires once. A fresh state includes its start too, or an event at time 0 would
            // be lost.
            if (!(fresh ? t >= t0 : t > t0) || t > t1) continue;
            bool received = false;
            // Every component of the object that has the method receives the event.
            for (size_t i = 0; i < GetGameObject()->Components().size(); ++i) {
                // Fetched from the list again each time, because a called method may add or remove
                // components.
                Component* c = GetGameObject()->Components()[i].get();
                const MethodInfo* m = c->Type().Fields().FindMethod(ev.functionName);
                if (!m) continue;
                received = true;
                m->call(c);
                // self is tested first, since generation_ cannot be read once the animator is
                // gone.
                if (!self || generation != generation_ || !IsActiveAndEnabled()) return false;
            }
            if (!received && warned_.insert("e:" + ev.functionName).second)
                Log::Warn("Animator on '{}': animation event '{}' of clip '{}' has no receiver", GetGameObject()->Name(),
                          ev.functionName, clip->name);
        }
    }
    return true;
}

void Animator::Sample(int state, double normalizedTime, float* out) const {
    const size_t slots = bindings_.size();
    // Starting from the defaults means a property the clip does not animate returns to its bound
    // value instead of keeping what the previous state left there.
    for (size_t s = 0; s < slots; ++s)
        for (int i = 0; i < 4; ++i) out[s * 4 + static_cast<size_t>(i)] = bindings_[s].defaults[i];
    const AnimatorState& st = controller_->states[static_cast<size_t>(state)];
    if (st.clip < 0) return;
    const AnimationClip* clip = controller_->animationClips[static_cast<size_t>(st.clip)];
    const std::vector<int>& curveSlots = controller_->clipCurveSlots[static_cast<size_t>(st.clip)];
    // Normalized time 2.25 on a looping 2 second clip is 4.5 seconds, which wraps to 0.5. A clip
    // that does not loop holds its last pose.
    const float t = clip->WrapTime(normalizedTime * clip->length);
    float v[4];
    for (size_t c = 0; c < clip->curves.size(); ++c) {
        const ClipCurve& curve = clip->curves[c];
        // curveSlots maps the clip's curve number to the controller's slot, since clips may
        // animate different sets of parts.
        float* dst = out + static_cast<size_t>(curveSlots[c]) * 4;
        curve.Evaluate(t, v);
        // Angles become a quaternion before any blending, so ApplyPose can slerp between two
        // states.
        if (curve.target.isRotation) {
            Quaternion q = Quat::Euler(v[0], v[1], v[2]);
            dst[0] = q.x, dst[1] = q.y, dst[2] = q.z, dst[3] = q.w;
        } else {
            for (int i = 0; i < curve.target.valueCount; ++i) dst[i] = v[i];
        }
    }
}

// Blends in the buffers first and writes each part once at the end. A weight of 0 shows the
// current state alone and skips sampling next_.
void Animator::ApplyPose(float weight) {
    if (bindings_.empty()) return;
    Sample(current_.state, current_.normalizedTime, poseA_.data());
    const auto& slots = controller_->slots;
    if (weight > 0.0f) {
        Sample(next_.state, next_.normalizedTime, poseB_.data());
        for (size_t s = 0; s < slots.size(); ++s) {
            float* a = &poseA_[s * 4];
            const float* b = &poseB_[s * 4];
            if (slots[s].target.isRotation) {
                // The buffers hold x, y, z, w, but the constructor is given w first.
                Quaternion q = Quat::Slerp(Quaternion(a[3], a[0], a[1], a[2]), Quaternion(b[3], b[0], b[1], b[2]), weight);
                a[0] = q.x, a[1] = q.y, a[2] = q.z, a[3] = q.w;
            } else {
                for (int i = 0; i < 4; ++i) a[i] += (b[i] - a[i]) * weight;
            }
        }
    }
    // Writes every slot with a live target, animated by the current clip or not, so values that
    // other code set on these properties are replaced each frame. Targets that no longer exist are
    // skipped.
    for (size_t s = 0; s < slots.size(); ++s)
        if (Component* target = bindings_[s].target.Get()) slots[s].target.Apply(target, &poseA_[s * 4]);
}

void Animator::Evaluate(float deltaTime) {
    EnsureReady();
    if (!controller_ || controller_->states.empty() || current_.state < 0) return;
    if (bound_ != controller_) {
        // The old bindings and state numbers belong to another controller and may not fit this
        // one's lists, so all three are rebuilt before use.
        Bind();
        ResetParameters();
        ResetStateMachine();
    }
    const double d = static_cast<double>(deltaTime) * speed;

    double before = current_.normalizedTime;
    // Time counts passes and is not wrapped: a 0.5 second step at state speed 2 on a 4 second clip
    // adds 0.25, and 2.3 lies in the third pass. Events and exit times depend on this count.
    double after = before + d * StateSpeed(current_.state) / StateLength(current_.state);
    bool fresh = current_.fresh;
    // Stored before the events fire, so a method that calls Play is not overwritten afterward.
    current_.normalizedTime = after;
    current_.fresh = false;
    if (!FireEvents(current_.state, before, after, fresh)) return;

    if (transition_ >= 0) {
        double nb = next_.normalizedTime;
        double na = nb + d * StateSpeed(next_.state) / StateLength(next_.state);
        bool nf = next_.fresh;
        next_.normalizedTime = na;
        next_.fresh = false;
        if (!FireEvents(next_.state, nb, na, nf)) return;
        // The absolute value lets a blend finish during backward playback too; an animator speed
        // of 0 freezes it.
        transitionElapsed_ += std::fabs(d);
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            transition_ = -1;
            // The transition check below must see the step of the state that has just become
            // current, not that of the one it replaced.
            before = nb;
            after = na;
            fresh = nf;
        }
    }
    // A running transition is not interrupted, but a new one may start in the same frame the last
    // one ended.
    if (transition_ < 0) TryTransitions(before, after, fresh);

    // A transition begun in this call has no elapsed time yet, so its weight is 0 and this frame
    // still shows the old state.
    float weight = transition_ >= 0 ? static_cast<float>(std::clamp(transitionElapsed_ / transitionDuration_, 0.0, 1.0))
                                    : 0.0f;
    ApplyPose(weight);
}

}  // namespace gn
