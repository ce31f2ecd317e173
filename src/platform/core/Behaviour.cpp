/*
 * Keeps a behaviour's enabled flag, its routines and its delayed calls. A change of the flag
 * reaches the current World only while the object is active. A started routine goes both on this
 * behaviour's list and to the World's scheduler, while delayed calls sit only in the World's list,
 * marked with their owner, so starting routines and handling delayed calls need a current World.
 */
#include "platform/core/Behaviour.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace gn {

GN_REGISTER(Behaviour)

void Behaviour::Fields(FieldList& f) { f.Add("enabled", &Behaviour::enabled_); }

// Each routine loses its owner before it is killed, so none is left pointing at the destroyed
// behaviour.
Behaviour::~Behaviour() {
    for (RoutineState* r : routines_) {
        r->owner = nullptr;
        r->Kill();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && GetGameObject() && GetGameObject()->ActiveInHierarchy() && !destroyCalled_;
}

// The flag changes before the World is told, so whatever that call runs already sees the new
// value. On an inactive object only the flag is stored.
void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    World* w = World::Current();
    if (!w || !GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
    if (value)
        w->EnableBehaviour(this);
    else
        w->DisableBehaviour(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (routine.Done()) return {};  // finished without waiting
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy() || destroyCalled_) {
        Log::Warn("routine not started: {} is inactive", Name());
        return {};  // the Routine's destructor frees the frame
    }
    // Release takes the frame from the Routine, whose destructor would otherwise free it on
    // return.
    RoutineState* state = &routine.Release().promise();
    state->owner = this;
    state->Register();
    routines_.push_back(state);
    World::Current()->Routines().Add(state);
    return RoutineHandle(state);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    RoutineState* routine = handle.Get();
    if (!routine || routine->owner != this) return;
    auto it = std::find(routines_.begin(), routines_.end(), routine);
    if (it == routines_.end()) return;
    // Off the list before Kill, so code run by the kill cannot find the dying routine here.
    routines_.erase(it);
    routine->owner = nullptr;
    routine->Kill();
}

void Behaviour::StopAllRoutines() {
    // Taken off one at a time, so the list keeps its storage for the next activation and
    // stays whole if stopping one routine starts or stops others.
    while (!routines_.empty()) {
        RoutineState* r = routines_.back();
        routines_.pop_back();
        r->owner = nullptr;
        r->Kill();
    }
}

size_t Behaviour::RunningRoutineCount() const { return routines_.size(); }

// The repeat of -1 is stored as given; only the delay is clamped.
void Behaviour::Invoke(const std::string& method, float delaySeconds) { InvokeRepeating(method, delaySeconds, -1.0f); }

void Behaviour::InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds) {
    if (!Type().Fields().FindMethod(method)) {
        Log::Warn("{}: no method \"{}\" to invoke on {}", Name(), method, Type().name);
        return;
    }
    // At time 10, a delay of 0.5 is due at 10.5 and a delay of -2 at 10.
    World::Current()->Invokes().push_back(
        {Ref<Behaviour>(this), method, Time::time + std::max(0.0f, delaySeconds), repeatSeconds, false});
}

// Entries are marked rather than erased, so a loop already walking the World's list keeps its
// place. IsInvoking skips marked ones.
void Behaviour::CancelInvoke() {
    for (auto& e : World::Current()->Invokes())
        if (e.owner.Get() == this) e.cancelled = true;
}

void Behaviour::CancelInvoke(const std::string& method) {
    for (auto& e : World::Current()->Invokes())
        if (e.owner.Get() == this && e.method == method) e.cancelled = true;
}

bool Behaviour::IsInvoking() const {
    for (auto& e : World::Current()->Invokes())
        if (!e.cancelled && e.owner.Get() == this) return true;
    return false;
}

bool Behaviour::IsInvoking(const std::string& method) const {
    for (auto& e : World::Current()->Invokes())
        if (!e.cancelled && e.owner.Get() == this && e.method == method) return true;
    return false;
}

bool Behaviour::CallMethod(const std::string& method) {
    const MethodInfo* m = Type().Fields().FindMethod(method);
    if (!m) return false;
    m->call(this);
    return true;
}

}  // namespace gn
