// A crafting or consumable item lying in the world: walking into its volume offers it; a
// tap on the interaction button puts it in the player's bag if there is room (else a
// failure sound, and it stays), then gives the pickup back to its pool or destroys it.
#pragma once
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"

namespace gn {
class AudioClip;
}

namespace gn::game {

class MiscItem;

class ItemPickup : public Behaviour, public IInteractable {
    GN_COMPONENT(ItemPickup, Behaviour)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    const MiscItem* itemData = nullptr;
    bool destroyItem = false;
    const AudioClip* pickupSound = nullptr;
    const AudioClip* failSound = nullptr;
};

}  // namespace gn::game
