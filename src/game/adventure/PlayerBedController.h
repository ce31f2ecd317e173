// The bed in the farmhouse: lying down ends the night at its next one-second tick, safe
// inside the base.
#pragma once
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class AudioSource;
}

namespace gn::game {

class PlayerBedController : public Behaviour, public IInteractable {
    GN_COMPONENT(PlayerBedController, Behaviour)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    Ref<AudioSource> sleepSound;
};

}  // namespace gn::game
