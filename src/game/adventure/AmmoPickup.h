// An ammunition box lying in the world: walking into its volume offers it, a tap on the
// interaction button adds its rounds to the player's spare ammunition and gives the box
// back to the ammunition pool. A randomized box draws its kind, amount and model once,
// when it is first active; a pooled box taken again keeps them.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class AudioClip;
}

namespace gn::game {

class AmmoPickup : public Behaviour, public IInteractable {
    GN_COMPONENT(AmmoPickup, Behaviour)
public:
    static void Fields(FieldList& f);

    int ActualAmmo() const { return actualAmmo; }
    Weapons AmmoType() const { return ammoType; }

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    // One box model per entry of `weapons`, inactive until chosen.
    std::vector<Ref<GameObject>> models;
    std::vector<Weapons> weapons;
    int minAmmo = 0, maxAmmo = 0;
    bool randomizeContent = false;
    int actualAmmo = 0;
    Weapons ammoType = Weapons::Minigun;
    // Played where the box was taken; optional.
    const AudioClip* pickupSound = nullptr;
};

}  // namespace gn::game
