/*
 * Fills one weapon's upgrade row and passes a press of its button on as an event; neither money
 * nor damage changes here. Enabling the row checks the unlock and hooks the button. SetValues
 * takes damage and price from the gun, and ConsiderButtonInteraction compares that price with the
 * player's money, so it must come after SetValues.
 */
#include "game/progression/LevelUpWeaponController.h"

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

GN_REGISTER(LevelUpWeaponController)

void LevelUpWeaponController::Fields(FieldList& f) {
    f.Add("representedWeapon", &LevelUpWeaponController::representedWeapon)
        .Add("weaponSprites", &LevelUpWeaponController::weaponSprites)
        .Add("weaponImage", &LevelUpWeaponController::weaponImage)
        .Add("weaponDamage", &LevelUpWeaponController::weaponDamage)
        .Add("weaponUpgradePrice", &LevelUpWeaponController::weaponUpgradePrice)
        .Add("upgradeButton", &LevelUpWeaponController::upgradeButton)
        .Add("upgradePriceMultiplier", &LevelUpWeaponController::upgradePriceMultiplier);
}

void LevelUpWeaponController::OnEnable() {
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (!record || !record->UnlockedWeapons().Contains(representedWeapon)) {
        // A missing record hides the row just as a locked weapon does, and the return leaves the
        // button unhooked.
        GetGameObject()->SetActive(false);
        return;
    }
    size_t index = static_cast<size_t>(representedWeapon);
    // The weapon's enum value is the index, so the sprites must follow the order of Weapons; a
    // list that is too short leaves the picture as it was.
    if (Image* image = weaponImage.Get(); image && index < weaponSprites.size()) image->sprite = weaponSprites[index];
    if (Button* b = upgradeButton.Get()) click_ = Connect(b->onClick, [this] { UpgradeWeapon(); });
}

void LevelUpWeaponController::OnDisable() { click_.Disconnect(); }

void LevelUpWeaponController::SetValues(const PlayerGun* gun) {
    hasGun_ = gun != nullptr;
    if (!gun) {
        // Nothing to upgrade: the row neither shows nor sells.
        GetGameObject()->SetActive(false);
        return;
    }
    int damage = gun->BulletDamage();
    // At the default multiplier of 10, a gun with damage 4 costs 10 * (4 + 1) = 50.
    upgradePrice = PriceFor(upgradePriceMultiplier, damage);
    if (Text* t = weaponDamage.Get()) t->SetText(std::to_string(damage));
    if (Text* t = weaponUpgradePrice.Get()) t->SetText(std::to_string(upgradePrice));
}

void LevelUpWeaponController::ConsiderButtonInteraction() {
    Player* p = Player::Instance();
    EasyStats* stats = p ? p->Stats() : nullptr;
    // Money equal to the price is enough; without a player, stats or a gun the button locks.
    if (Button* b = upgradeButton.Get()) b->SetInteractable(hasGun_ && stats && stats->Money() >= upgradePrice);
}

void LevelUpWeaponController::UpgradeWeapon() {
    if (hasGun_) OnWeaponUpgraded(representedWeapon, upgradePrice);
}

}  // namespace gn::game
