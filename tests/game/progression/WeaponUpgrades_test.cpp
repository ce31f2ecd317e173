/*
 * Checks the window that sells weapon damage for money. A row is shown only if its weapon is
 * unlocked in the record and the player's equipper holds a gun for it; its price comes from the
 * gun's current damage, and a purchase raises that damage by one and takes the money from the
 * player's stats. Rows read all this when the window opens, so tests set money, damage and unlocks
 * first and open it afterwards.
 */
#include <gtest/gtest.h>

#include "game/progression/LevelUpWeaponController.h"
#include "game/progression/ProgressionKit.h"
#include "game/progression/WeaponLevelUpWindow.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"

namespace gn::game {
namespace {

using test::ProgressionWorld;

struct Kit : ProgressionWorld {
    WeaponLevelUpWindow* window = nullptr;

    // Only looks the component up and leaves the window unopened, so a test can set its values
    // before the first Open.
    Kit() { window = hub->weaponLevelUpWindow->GetComponent<WeaponLevelUpWindow>(); }
    // Deactivates the window first so that a repeated call is a real opening, which refreshes the
    // rows.
    void Open() {
        hub->weaponLevelUpWindow->SetActive(false);
        hub->OpenWeaponLevelUpWindow();
        w.Step();
    }
    LevelUpWeaponController* Row(Weapons weapon) {
        for (auto& row : window->buttons)
            if (row && row->RepresentedWeapon() == weapon) return row.Get();
        return nullptr;
    }
    // Row must find the weapon, since its result is used without a null check; a hidden row is
    // still in the list.
    bool Shown(Weapons weapon) { return Row(weapon)->GetGameObject()->ActiveSelf(); }
};

// The price uses the damage being bought, not the present one: 10 x (3 + 1) = 40, and a gun with
// damage 0 costs 12 x 1 = 12.
TEST(WeaponUpgrades, ThePriceIsTheMultiplierTimesTheNextDamage) {
    struct Case {
        int multiplier, damage, price;
    } cases[] = {{10, 3, 40}, {10, 4, 50}, {12, 0, 12}, {8, 9, 80}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelUpWeaponController::PriceFor(c.multiplier, c.damage), c.price) << c.multiplier << " x " << c.damage;
}

TEST(WeaponUpgrades, OnlyUnlockedWeaponsHaveARowAndAnUnlockShowsAtTheNextOpening) {
    Kit k;
    k.Open();
    ASSERT_NE(k.window, nullptr);
    ASSERT_EQ(k.window->buttons.size(), 5u);
    EXPECT_TRUE(k.Shown(Weapons::Minigun));
    for (Weapons w : {Weapons::Shotgun, Weapons::Flamethrower, Weapons::Kalashnikov, Weapons::Katana})
        EXPECT_FALSE(k.Shown(w)) << EnumName(w);
    k.record->unlockedWeapons.Add(Weapons::Shotgun);
    k.Open();
    EXPECT_TRUE(k.Shown(Weapons::Shotgun));
    EXPECT_TRUE(k.Row(Weapons::Shotgun)->weaponImage->sprite) << "its picture";
    // The shotgun's own damage from the kit, read from a gun whose model is inactive.
    EXPECT_EQ(ProgressionWorld::TextOf(k.Row(Weapons::Shotgun)->weaponDamage), "2");
    k.record->unlockedWeapons.Clear();
    k.Open();
    EXPECT_FALSE(k.Shown(Weapons::Shotgun)) << "hidden every time it is locked";
}

TEST(WeaponUpgrades, ExactMoneyBuysOnceThenEveryRowLocks) {
    Kit k;
    k.record->unlockedWeapons.Add(Weapons::Shotgun);
    LevelUpWeaponController* minigun = nullptr;
    k.Open();
    minigun = k.Row(Weapons::Minigun);
    // The price is known only once the row has read its gun, so the window is opened once for the
    // price and again after the money is set.
    int price = minigun->UpgradePrice();
    EXPECT_EQ(price, LevelUpWeaponController::PriceFor(minigun->upgradePriceMultiplier, 1));
    k.Stats().SetMoney(price);
    k.Open();
    EXPECT_TRUE(minigun->UpgradeButton()->IsInteractable());
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->moneyCount), std::to_string(price));
    minigun->UpgradeButton()->Press();
    EXPECT_EQ(k.guns[0]->BulletDamage(), 2);
    EXPECT_EQ(k.Stats().Money(), 0);
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->moneyCount), "0");
    EXPECT_EQ(ProgressionWorld::TextOf(minigun->weaponDamage), "2");
    // Damage is now 2, so the row already asks 3 times the multiplier for the next step.
    EXPECT_EQ(minigun->UpgradePrice(), LevelUpWeaponController::PriceFor(minigun->upgradePriceMultiplier, 2));
    EXPECT_FALSE(minigun->UpgradeButton()->IsInteractable());
    // Buying in one row refreshes the others too: the shotgun was never pressed but locks because
    // the money is gone.
    EXPECT_FALSE(k.Row(Weapons::Shotgun)->UpgradeButton()->IsInteractable());
    minigun->UpgradeWeapon();  // a press in code without the money buys nothing
    EXPECT_EQ(k.guns[0]->BulletDamage(), 2);
    EXPECT_EQ(k.Stats().Money(), 0);
}

TEST(WeaponUpgrades, TwoPressesCostTheNextTwoPrices) {
    Kit k;
    k.Stats().SetMoney(1000);
    k.Open();
    LevelUpWeaponController* minigun = k.Row(Weapons::Minigun);
    int m = minigun->upgradePriceMultiplier;
    k.guns[0]->SetBulletDamage(3);
    // The damage was changed behind the window, so the row must read it again before the presses.
    k.Open();
    minigun->UpgradeButton()->Press();
    minigun->UpgradeButton()->Press();
    EXPECT_EQ(k.guns[0]->BulletDamage(), 5);
    // Each press is charged at the damage it leads to: 4 x m for going from 3 to 4, then 5 x m for
    // 4 to 5.
    EXPECT_EQ(k.Stats().Money(), 1000 - 4 * m - 5 * m);
}

TEST(WeaponUpgrades, AWeaponWithoutAGunHasNoRowAndItsPurchaseDoesNothing) {
    Kit k;
    k.record->unlockedWeapons.Add(Weapons::Flamethrower);
    k.record->unlockedWeapons.Add(Weapons::Kalashnikov);
    k.Stats().SetMoney(500);
    // The flamethrower's entry has no gun; the rifle has no entry at all.
    Destroy(k.guns[2]);
    k.equipper->weaponList.pop_back();
    // The entries are in the order of Weapons, so the first removal takes the katana and this one
    // the rifle.
    k.equipper->weaponList.pop_back();
    k.w.Step();
    k.Open();
    EXPECT_FALSE(k.Shown(Weapons::Flamethrower));
    EXPECT_FALSE(k.Shown(Weapons::Kalashnikov));
    // A refused purchase returns false before any money is taken, even when the window is asked
    // directly and not through a row.
    EXPECT_FALSE(k.window->UpgradeWeapon(Weapons::Flamethrower, 10));
    EXPECT_FALSE(k.window->UpgradeWeapon(Weapons::Kalashnikov, 10));
    EXPECT_EQ(k.Stats().Money(), 500);
    EXPECT_TRUE(k.Shown(Weapons::Minigun));
}

TEST(WeaponUpgrades, TheKeysReachEveryShownRowAndCloseTheWindow) {
    Kit k;
    k.record->unlockedWeapons.Add(Weapons::Katana);
    k.Stats().SetMoney(1000);
    k.Open();
    FocusNavigator& nav = FocusNavigator::Current();
    std::vector<Selectable*> candidates = nav.Candidates();
    EXPECT_EQ(candidates.size(), 3u) << "two shown rows' buttons and close";
    nav.SetFocus(k.Row(Weapons::Katana)->UpgradeButton());
    nav.Submit();
    // The katana starts with damage 5 in the kit, so one purchase gives 6.
    EXPECT_EQ(k.guns[4]->BulletDamage(), 6);
    EXPECT_TRUE(nav.Back());
    EXPECT_FALSE(k.hub->weaponLevelUpWindow->ActiveSelf());
}

}  // namespace
}  // namespace gn::game
