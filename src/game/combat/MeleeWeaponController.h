// The melee weapon: a gun whose shot is a swing. It fires the player's swing animation
// and opens its blade's trigger volume for a short window part-way through; a zombie
// entering the open blade takes the gun's damage. It changes look with the character.
#pragma once
#include <vector>

#include "game/combat/GunController.h"

namespace gn {
class Collider;
}

namespace gn::game {

class PlayerAnimatorController;

class MeleeWeaponController : public GunController {
    GN_COMPONENT(MeleeWeaponController, GunController)
public:
    static void Fields(FieldList& f);

    // The looks at the index of their SubWeapons value; entry 0 is the plain blade.
    void ChangeWeaponSubType(SubWeapons subType);
    bool IsBladeOpen() const;

    void OnTriggerEnter(Collider* other) override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<PlayerAnimatorController> playerAnimator;
    // Seconds from the start of a swing until the blade can hurt ...
    float damagerTurnOnDelay = 0.15f;
    // ... and how long it then stays open.
    float damagerTurnOffDelay = 0.2f;
    Ref<Collider> damagerCollider;
    std::vector<Ref<GameObject>> meleeSubTypes;
    // Played for every zombie the blade strikes.
    Ref<AudioSource> bladeHitSound;

protected:
    void Shoot() override;

private:
    Routine BladeRoutine();
    void SetBladeOpen(bool open);
};

}  // namespace gn::game
