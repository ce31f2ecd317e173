// What a world object offers the player when the player walks into its trigger volume:
// pickups, doors, the bed, survivors, shopkeepers, placed furniture. Implementers are
// behaviours; they forward their trigger volume's enter and leave to OnVolumeEntered /
// OnVolumeLeft, which call Interactions::ApproachInteraction / LeaveInteraction, and they
// withdraw their own offer when disabled or destroyed (Interactions::WithdrawOffer).
#pragma once

namespace gn {
class Collider;
}

namespace gn::game {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    // The action of a tap on the interaction button.
    virtual void Interact() = 0;
    virtual void OnVolumeEntered(Collider* other) = 0;
    virtual void OnVolumeLeft(Collider* other) = 0;
};

}  // namespace gn::game
