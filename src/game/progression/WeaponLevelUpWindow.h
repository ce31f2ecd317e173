// The weapon-upgrade window: one row per weapon; each purchase adds one point of damage
// to the weapon's gun for money, and the price grows with the damage.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Text;
}

namespace gn::game {

class LevelUpWeaponController;
class PlayerGun;

class WeaponLevelUpWindow : public Behaviour {
    GN_COMPONENT(WeaponLevelUpWindow, Behaviour)
public:
    static void Fields(FieldList& f);

    // The gun of the first entry of the player's weapon list for the weapon, or null.
    static PlayerGun* GunOf(Weapons weapon);

    // Returns whether the upgrade was made (a weapon without a gun, or too little money,
    // changes nothing).
    bool UpgradeWeapon(Weapons weapon, int upgradeCost);
    void RefreshButton(LevelUpWeaponController& row);
    void RefreshAllButtonsInteractability();
    void RefreshMoneyCount();
    void CloseWindow();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> closeButton;
    std::vector<Ref<LevelUpWeaponController>> buttons;
    Ref<Text> moneyCount;

private:
    EventConnection close_;
    std::vector<EventConnection> rows_;
};

}  // namespace gn::game
