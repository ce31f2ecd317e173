// The third-person player controller (adventure): walks relative to its own facing
// through its navigation agent at the agility skill's speed, turns with drags on the
// rotation plane or the arrow keys, fires while the fire button is held and turns toward
// the aim-assist target when firing starts with one in range.
#pragma once
#include <optional>

#include "game/player/Player.h"

namespace gn {
class NavMeshAgent;
}

namespace gn::game {

class TPPlayer : public Player {
    GN_COMPONENT(TPPlayer, Player)
public:
    static void Fields(FieldList& f);

    void StopCharacterImmediately();
    void HandleFiring(bool isButtonPressed);
    void SmoothLook(GameObject* target);

    bool IsAiming() const { return isAiming; }
    const std::optional<Quaternion>& TargetRotation() const { return targetRotation; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool useAutoAim = true;
    Ref<NavMeshAgent> agent;
    std::optional<Quaternion> targetRotation;
    bool isAiming = false;
    // Degrees per frame of an arrow-key turn.
    float keyboardTurnStep = 5.0f;
    // Degrees per second of a full right-stick turn on a game controller.
    float controllerTurnSpeed = 150.0f;

protected:
    void HandlePlayerModelRotation() override;
    void HandleKeyboardInput() override;
    void HandleVirtualJoysticks() override;
    void HandleActualMovement() override;

private:
    void Listen();
    // A game controller plays as the keyboard does: the right stick turns, the right
    // trigger fires (the left stick walks through the movement stick's widget).
    void HandleController();
    void Turn(float degrees);
    bool triggerHeld_ = false;
    EventConnection fireConnection_, releaseConnection_;
};

}  // namespace gn::game
