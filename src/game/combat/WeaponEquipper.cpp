/*
 * Keeps one weapon model active out of a list indexed by the Weapons value, and hands that model's
 * gun to the player and the player's stats. EquipWeapon makes the switch and then announces it.
 * The melee side works on the same list: AdjustHandReference hangs the blade on the active hand,
 * and ApplyWeaponSubType changes the look of the current weapon, so that weapon must be equipped
 * first.
 */
#include "game/combat/WeaponEquipper.h"

#include "game/combat/GunController.h"
#include "game/combat/MeleeWeaponController.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/Log.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"

namespace gn::game {

GN_REGISTER(WeaponEquipper)

void WeaponEquipper::Fields(FieldList& f) {
    f.Add("hands", &WeaponEquipper::hands)
        .Add("weaponList", &WeaponEquipper::weaponList)
        .Add("defaultMeleeRotation", &WeaponEquipper::defaultMeleeRotation)
        .Add("currentWeapon", &WeaponEquipper::currentWeapon);
}

void WeaponEquipper::OnValidate() {
    // Equipping indexes the list by the weapon's value, so a slot out of place would
    // show one weapon and fire another.
    for (size_t i = 0; i < weaponList.size(); ++i)
        if (static_cast<size_t>(weaponList[i].Weapon()) != i)
            throw ValidationFailure("weaponList[" + std::to_string(i) + "] holds " + std::string(EnumName(weaponList[i].Weapon())) +
                                    "; each weapon belongs at the index of its value");
}

void WeaponEquipper::Start() {
    if (!hands.empty()) AdjustHandReference();
}

void WeaponEquipper::DisableAllModels() {
    for (auto& w : weaponList)
        if (GameObject* m = w.WeaponModelRef()) m->SetActive(false);
}

void WeaponEquipper::EquipWeapon(Weapons weapon) {
    size_t index = static_cast<size_t>(weapon);
    // Checked before anything changes, so a refused weapon leaves the model, the gun and
    // currentWeapon as they were, and OnWeaponChanged is not raised.
    if (index >= weaponList.size() || !weaponList[index].WeaponModelRef()) {
        Log::Warn("WeaponEquipper on {}: no model for {}; the weapon in hand stays", GetGameObject()->Name(), EnumName(weapon));
        return;
    }
    currentWeapon = weapon;
    DisableAllModels();
    GameObject* model = weaponList[index].WeaponModelRef();
    model->SetActive(true);
    // Looked up after the model is activated, since this search does not pass the true that
    // MeleeController uses to reach models that are switched off.
    GunController* gun = model->GetComponentInChildren<GunController>();
    if (Player* p = Player::Instance()) {
        p->SetGunController(gun);
        if (EasyStats* s = p->Stats()) s->SetCurrentGun(gun);
    }
    // Raised last, so listeners already find the new model shown and the player holding its gun.
    OnWeaponChanged.Invoke();
}

Transform* WeaponEquipper::ActiveHand() const {
    for (const auto& hand : hands)
        if (Transform* t = hand.Get(); t && t->GetGameObject()->ActiveInHierarchy()) return t;
    return nullptr;
}

MeleeWeaponController* WeaponEquipper::MeleeController(Weapons weapon) const {
    size_t index = static_cast<size_t>(weapon);
    if (index >= weaponList.size()) return nullptr;
    GameObject* model = weaponList[index].WeaponModelRef();
    // The weapon asked about is often not the one shown, so the search must include inactive
    // objects.
    return model ? model->GetComponentInChildren<MeleeWeaponController>(true) : nullptr;
}

bool WeaponEquipper::IsMeleeWeapon(Weapons weapon) const { return MeleeController(weapon) != nullptr; }

// Moves only the Katana's model and stops at the first such entry. It must run again whenever
// another character model is shown, because the blade stays parented to the hand that was active
// at the time.
void WeaponEquipper::AdjustHandReference() {
    for (const auto& entry : weaponList) {
        if (entry.Weapon() != Weapons::Katana) continue;
        GameObject* model = entry.WeaponModelRef();
        if (!model) return;
        Transform* hand = ActiveHand();
        if (!hand) {
            Log::Warn("WeaponEquipper on {}: no hand is active in the shown model; the blade stays where it is",
                      GetGameObject()->Name());
            return;
        }
        Transform* t = model->GetTransform();
        // The local pose set next places the model exactly at the hand's origin, turned by
        // defaultMeleeRotation.
        t->SetParent(hand, false);
        t->SetLocalPositionAndRotation(Vector3(0.0f), Quat::Euler(defaultMeleeRotation.x, defaultMeleeRotation.y, defaultMeleeRotation.z));
        return;
    }
}

void WeaponEquipper::ApplyWeaponSubType(SubWeapons subType) {
    MeleeWeaponController* melee = MeleeController(currentWeapon);
    if (!melee) {
        Log::Warn("WeaponEquipper on {}: {} is not a melee weapon, so it cannot look like a {}", GetGameObject()->Name(),
                  EnumName(currentWeapon), EnumName(subType));
        return;
    }
    melee->ChangeWeaponSubType(subType);
}

}  // namespace gn::game
