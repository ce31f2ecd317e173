// The resources chest in the base: walking up to it offers it; the use of the
// interaction opens the chest window, which stores the carried resources.
#pragma once
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"

namespace gn::game {

class ResourcesChestInteraction : public Behaviour, public IInteractable {
    GN_COMPONENT(ResourcesChestInteraction, Behaviour)
public:
    static void Fields(FieldList&) {}

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }
};

}  // namespace gn::game
