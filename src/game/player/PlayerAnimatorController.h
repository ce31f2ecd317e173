// Drives the character's animation flags (running, shooting, melee) and makes the
// visible model blink after a hit.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class Animator;
class Renderer;
class Routine;
}

namespace gn::game {

class PlayerAnimatorController : public Behaviour {
    GN_COMPONENT(PlayerAnimatorController, Behaviour)
public:
    static void Fields(FieldList& f);

    void SetCurrentAnimator(Animator* value);
    void SetCurrentModel(GameObject* value) { currentModel = Ref<GameObject>(value); }
    Animator* CurrentAnimator() const { return animator.Get(); }

    void PlayMovementAnimation(bool play);
    // Not in the flag list of the character's controller: the gun sets it while firing.
    void PlayShootingAnimation(bool play);
    void TriggerMeleeAttackAnimation();
    void TriggerDamageReceiveAnimation();
    // The fall when a life ends (the controller's "IsDead" trigger, when it has one).
    void TriggerDeathAnimation();
    bool IsModelShown() const;

    Ref<Animator> animator;
    Ref<GameObject> currentModel;
    std::string isRunningParameter = "IsRunning";
    std::string isShootingParameter = "IsShooting";
    std::string isMeleeAttackingParameter = "IsMeleeAttacking";
    std::string isDeadParameter = "IsDead";
    float blinkingDelay = 0.1f;
    int blinks = 10;

private:
    Routine BlinkRoutine();
    void ShowModel(bool show);
    // The renderers the running blink turns off and on.
    std::vector<Ref<Renderer>> blinking_;
};

}  // namespace gn::game
