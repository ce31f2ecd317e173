/*
 * Shows the sprite of the current weapon, looked up by the weapon's enum value, and hides the icon
 * when there is none to show. Show runs on enabling and again at each weapon change.
 */
#include "game/combat/EquippedWeaponIcon.h"

#include "game/combat/WeaponEquipper.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Image.h"

namespace gn::game {

GN_REGISTER(EquippedWeaponIcon)

void EquippedWeaponIcon::Fields(FieldList& f) {
    f.Add("weaponIcon", &EquippedWeaponIcon::weaponIcon).Add("weaponSprites", &EquippedWeaponIcon::weaponSprites);
}

void EquippedWeaponIcon::OnEnable() {
    weaponConnection_ = Connect(WeaponEquipper::OnWeaponChanged, [this] { Show(); });
    // The event reports later changes only, so the present weapon is drawn here.
    Show();
}

void EquippedWeaponIcon::OnDisable() { weaponConnection_.Disconnect(); }

void EquippedWeaponIcon::Show() {
    Image* icon = weaponIcon.Get();
    if (!icon) return;
    Player* p = Player::Instance();
    EasyStats* s = p ? p->Stats() : nullptr;
    PlayerWeapons* weapons = s ? s->GetWeaponEquipper() : nullptr;
    // Without weapons the index is the list's size, which fails the bounds check below: with 5
    // sprites, 5 < 5 is false.
    size_t index = weapons ? static_cast<size_t>(weapons->CurrentWeapon()) : weaponSprites.size();
    bool known = index < weaponSprites.size() && weaponSprites[index];
    // Before a player exists (or for a weapon without a picture) nothing is shown.
    icon->GetGameObject()->SetActive(known);
    if (known) icon->sprite = weaponSprites[index];
}

}  // namespace gn::game
