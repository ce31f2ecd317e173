// A crafting resource lying in the world: walking into its volume offers it; the use of
// the interaction puts its item in the player's bag if there is room (else the failure
// sound, and it stays), then gives the pickup back to its pool.
#pragma once
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"

namespace gn::game {

class MiscItem;

class ResourcePicker : public Behaviour, public IInteractable {
    GN_COMPONENT(ResourcePicker, Behaviour)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    const MiscItem* itemToPickup = nullptr;
};

}  // namespace gn::game
