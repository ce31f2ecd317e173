// Behaviour: the component that can be enabled and disabled, ticks, and runs routines
// and invokes (the lifecycle contract is in Component.h).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace gn {

class FieldList;
class RoutineState;
class RoutineHandle;
class Routine;

// A component that can be enabled and disabled, ticks, and runs routines and invokes.
class Behaviour : public Component {
    GN_COMPONENT(Behaviour, Component)
public:
    static void Fields(FieldList& f);
    Behaviour() { isBehaviour_ = true; }
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}

    // Routines run on this behaviour and stop when its object is deactivated or destroyed.
    // A routine that finishes without waiting, or is refused, gives a handle that is not
    // running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();
    size_t RunningRoutineCount() const;

    // Delayed calls of methods registered by name in the type's field list. They keep
    // running while the behaviour is disabled or its object inactive, and end with it.
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;
    // Calls a registered method now; false if there is none by that name.
    bool CallMethod(const std::string& method);

    bool IsStarted() const { return started_; }

private:
    friend class World;
    friend class GameObject;
    friend class RoutineState;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    int tickSlot_[3] = {-1, -1, -1};
    std::vector<RoutineState*> routines_;
};

using MonoBehaviour = Behaviour;

}  // namespace gn
