// A weapon lying in the world for the adventure: taking it unlocks it in the adventure
// record (with the rounds that come with it) and the pickup is gone; a weapon the record
// already holds is gone from the first frame.
#pragma once
#include "game/frame/Ammunition.h"
#include "game/frame/Enumerations.h"
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace gn {
class AudioClip;
}

namespace gn::game {

class CollectableWeapon : public Behaviour, public IInteractable {
    GN_COMPONENT(CollectableWeapon, Behaviour)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    Weapons weapon = Weapons::Minigun;
    // Rounds given with the weapon; none when its amount is 0.
    Ammunition ammoToAdd;
    const AudioClip* pickupSound = nullptr;

private:
    Routine HideIfOwnedRoutine();
    bool IsUnlocked() const;
};

}  // namespace gn::game
