// Switches which of the carried weapon models is shown and makes its gun the one the
// player fires; puts the melee weapon into the shown character's hand and gives it the
// character's look.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/WeaponContainer.h"
#include "game/player/PlayerGear.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class MeleeWeaponController;

class WeaponEquipper : public PlayerWeapons {
    GN_COMPONENT(WeaponEquipper, PlayerWeapons)
public:
    static void Fields(FieldList& f);

    static inline Event<> OnWeaponChanged;

    const std::vector<WeaponContainer>& WeaponList() const { return weaponList; }
    Weapons CurrentWeapon() const override { return currentWeapon; }
    void SetCurrentWeapon(Weapons w) { currentWeapon = w; }

    void EquipWeapon(Weapons weapon) override;
    void DisableAllModels();
    void AdjustHandReference() override;
    void ApplyWeaponSubType(SubWeapons subType) override;
    bool IsMeleeWeapon(Weapons weapon) const override;
    // The first hand whose object is active in the scene, or null.
    Transform* ActiveHand() const;
    // The melee gun on the model of weaponList[weapon], or null.
    MeleeWeaponController* MeleeController(Weapons weapon) const;

    void OnValidate() override;
    // The blade starts in a hand even where no character setup runs.
    void Start() override;

    // The hand of each character model; the one inside the shown model holds the blade.
    std::vector<Ref<Transform>> hands;
    std::vector<WeaponContainer> weaponList;
    // The blade's angles in the hand, degrees about x, y and z.
    Vector3 defaultMeleeRotation{50.0f, 0.0f, 90.0f};
    Weapons currentWeapon = Weapons::Minigun;
};

}  // namespace gn::game
