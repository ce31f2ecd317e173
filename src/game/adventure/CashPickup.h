// Cash lying in the world: walking into its volume offers it, a tap on the interaction
// button adds a random sum (plus the adventure's luck) to the player's money and gives
// the pickup back to the cash pool.
#pragma once
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"

namespace gn {
class AudioClip;
}

namespace gn::game {

class CashPickup : public Behaviour, public IInteractable {
    GN_COMPONENT(CashPickup, Behaviour)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    int minCash = 0, maxCash = 0;
    // Played where the cash was taken; optional.
    const AudioClip* pickupSound = nullptr;
};

}  // namespace gn::game
