// A placed bear trap: the first zombie that steps into its trigger is killed outright, the
// jaws snap shut with a clang, and two seconds later the spent trap is dropped from the
// base's saved layout and removed. A closed trap takes no notice of anything else.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class Animator;
class AudioSource;
}

namespace gn::game {

class BearTrapController : public Behaviour {
    GN_COMPONENT(BearTrapController, Behaviour)
public:
    static void Fields(FieldList& f);
    static constexpr const char* CloseTrigger = "closeTrap";

    bool IsActive() const { return isActive; }

    void OnTriggerEnter(Collider* other) override;

    Ref<Animator> animator;
    // The snap. Played by the trap itself: the interface sounds live above combat.
    Ref<AudioSource> closeSound;
    bool isActive = true;

private:
    Routine RemoveTrapRoutine();
};

}  // namespace gn::game
