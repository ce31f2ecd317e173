/*
 * Ties one weapon to a UI button: Awake connects the click to EquipChosenWeapon, and each enabling
 * runs Show. Unlocks are read from the adventure record, while ammunition and the equipper are
 * reached through the player's stats. Nothing here listens for changes, so an unlock or a new
 * count appears at the next Show.
 */
#include "game/combat/WeaponButton.h"

#include <string>

#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerGear.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(WeaponButton)

void WeaponButton::Fields(FieldList& f) {
    f.Add("chosenWeapon", &WeaponButton::chosenWeapon)
        .Add("displayAmmoCount", &WeaponButton::displayAmmoCount)
        .Add("weaponSprites", &WeaponButton::weaponSprites)
        .Add("ammoCountGroup", &WeaponButton::ammoCountGroup)
        .Add("ammoCountText", &WeaponButton::ammoCountText)
        .Add("weaponIcon", &WeaponButton::weaponIcon);
}

namespace {
EasyStats* PlayerStats() {
    Player* p = Player::Instance();
    return p ? p->Stats() : nullptr;
}
}  // namespace

bool WeaponButton::IsUnlocked() const {
    RPGPlayerData* record = RPGPlayerData::Instance();
    return record && record->UnlockedWeapons().Contains(chosenWeapon);
}

void WeaponButton::Awake() {
    if (Button* b = GetComponent<Button>()) clickConnection_ = Connect(b->onClick, [this] { EquipChosenWeapon(); });
}

void WeaponButton::OnEnable() { Show(); }

void WeaponButton::Show() {
    if (Button* b = GetComponent<Button>()) b->SetInteractable(IsUnlocked());
    size_t index = static_cast<size_t>(chosenWeapon);
    // An index beyond the list leaves the icon with the picture it already has.
    if (Image* icon = weaponIcon.Get(); icon && index < weaponSprites.size()) icon->sprite = weaponSprites[index];
    if (GameObject* group = ammoCountGroup.Get()) group->SetActive(displayAmmoCount);
    if (!displayAmmoCount) return;
    EasyStats* stats = PlayerStats();
    // With no player or no stats the count reads 0.
    if (Text* t = ammoCountText.Get()) t->SetText(std::to_string(stats ? stats->CheckAmmoCount(chosenWeapon) : 0));
}

void WeaponButton::EquipChosenWeapon() {
    // Asked again because this method is public and the button's state is only as fresh as the
    // last Show.
    if (!IsUnlocked()) return;
    EasyStats* stats = PlayerStats();
    if (PlayerWeapons* weapons = stats ? stats->GetWeaponEquipper() : nullptr) weapons->EquipWeapon(chosenWeapon);
}

}  // namespace gn::game
