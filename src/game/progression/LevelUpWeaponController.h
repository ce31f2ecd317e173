// One row of the weapon-upgrade window: the weapon's picture, damage and the price of
// the next point of damage, and the button that buys it. Hidden while the adventure has
// not unlocked the weapon.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace gn {
class Button;
class Image;
class Text;
}

namespace gn::game {

class PlayerGun;

class LevelUpWeaponController : public Behaviour {
    GN_COMPONENT(LevelUpWeaponController, Behaviour)
public:
    static void Fields(FieldList& f);

    // Raised when the row's button is pressed, with the weapon and the price.
    Event<Weapons, int> OnWeaponUpgraded;

    Weapons RepresentedWeapon() const { return representedWeapon; }
    Button* UpgradeButton() const { return upgradeButton.Get(); }
    int UpgradePrice() const { return upgradePrice; }
    // Whether the row last found a gun to upgrade; a row without one sells nothing.
    bool HasGun() const { return hasGun_; }

    // The price of the point of damage after damage d.
    static int PriceFor(int multiplier, int damage) { return multiplier * (damage + 1); }

    // Null means the weapon has no gun in the player's list: the row hides.
    void SetValues(const PlayerGun* gun);
    void ConsiderButtonInteraction();
    void UpgradeWeapon();

    void OnEnable() override;
    void OnDisable() override;

    Weapons representedWeapon = Weapons::Minigun;
    std::vector<Sprite> weaponSprites;
    Ref<Image> weaponImage;
    Ref<Text> weaponDamage;
    Ref<Text> weaponUpgradePrice;
    Ref<Button> upgradeButton;
    int upgradePriceMultiplier = 10;
    int upgradePrice = 0;

private:
    EventConnection click_;
    bool hasGun_ = false;
};

}  // namespace gn::game
