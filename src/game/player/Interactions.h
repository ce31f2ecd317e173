// The offer protocol between world objects and the player: one offer at a time, the first
// object reached keeps it until it is withdrawn, and a second object entered meanwhile is
// not queued. The offer is held by the HUD's PlayerInputController (which shows the
// interaction button) and set through Player::SetInteraction.
#pragma once

namespace gn {
class Collider;
}

namespace gn::game {

class IInteractable;

class Interactions {
public:
    // From an implementer's OnVolumeEntered: a collider tagged "Player" makes `interacter`
    // the offer unless a live offer is held. An offer whose object was destroyed or is
    // inactive counts as none, so a stale one never blocks the next.
    static void ApproachInteraction(Collider* other, IInteractable* interacter);
    // From OnVolumeLeft: a collider tagged "Player" leaving the held offer clears it.
    static void LeaveInteraction(Collider* other, IInteractable* interacter);
    // From an implementer's OnDisable and OnDestroy: clears the offer if it is this one.
    static void WithdrawOffer(IInteractable* interacter);
    // The offer held now, or null when none is held or its object is gone or inactive.
    static IInteractable* HeldOffer();
};

}  // namespace gn::game
