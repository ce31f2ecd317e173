/*
 * Sells damage upgrades for the player's guns. Enabling the window fills the rows and connects
 * their OnWeaponUpgraded events to UpgradeWeapon, which changes gun damage and money and then
 * updates the balance, the bought row and the state of the buttons. Player stats and guns are
 * looked up afresh at each use, so the window itself stores no pointer to them.
 */
#include "game/progression/WeaponLevelUpWindow.h"

#include <string>

#include "game/combat/GunController.h"
#include "game/combat/WeaponEquipper.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/progression/LevelUpWeaponController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(WeaponLevelUpWindow)

void WeaponLevelUpWindow::Fields(FieldList& f) {
    f.Add("closeButton", &WeaponLevelUpWindow::closeButton)
        .Add("buttons", &WeaponLevelUpWindow::buttons)
        .Add("moneyCount", &WeaponLevelUpWindow::moneyCount);
}

namespace {
EasyStats* PlayerStats() {
    Player* p = Player::Instance();
    return p ? p->Stats() : nullptr;
}
}  // namespace

PlayerGun* WeaponLevelUpWindow::GunOf(Weapons weapon) {
    EasyStats* stats = PlayerStats();
    auto* equipper = stats ? dynamic_cast<WeaponEquipper*>(stats->GetWeaponEquipper()) : nullptr;
    if (!equipper) return nullptr;
    for (const WeaponContainer& entry : equipper->WeaponList()) {
        // The first entry for the weapon decides: if it has no model the result is null, and later
        // entries are not tried.
        if (entry.Weapon() != weapon) continue;
        GameObject* model = entry.WeaponModelRef();
        return model ? model->GetComponentInChildren<GunController>(true) : nullptr;
    }
    return nullptr;
}

void WeaponLevelUpWindow::OnEnable() {
    if (Button* b = closeButton.Get()) close_ = Connect(b->onClick, [this] { CloseWindow(); });
    RefreshMoneyCount();
    // Every row gets another look: a row hidden last time (locked, or without a gun) may
    // show now; it hides itself again if it still has to.
    for (const Ref<LevelUpWeaponController>& row : buttons)
        if (LevelUpWeaponController* r = row.Get()) r->GetGameObject()->SetActive(true);
    // A leftover connection would run UpgradeWeapon twice for one purchase and could charge twice.
    rows_.clear();
    for (const Ref<LevelUpWeaponController>& row : buttons) {
        LevelUpWeaponController* r = row.Get();
        // Switching a row on above may have made it hide itself again; such a row is neither
        // filled nor connected.
        if (!r || !r->GetGameObject()->ActiveSelf()) continue;
        RefreshButton(*r);
        rows_.push_back(Connect(r->OnWeaponUpgraded, [this](Weapons w, int cost) { UpgradeWeapon(w, cost); }));
    }
    RefreshAllButtonsInteractability();
}

void WeaponLevelUpWindow::OnDisable() {
    close_.Disconnect();
    rows_.clear();
}

void WeaponLevelUpWindow::CloseWindow() { GetGameObject()->SetActive(false); }

void WeaponLevelUpWindow::RefreshButton(LevelUpWeaponController& row) { row.SetValues(GunOf(row.RepresentedWeapon())); }

void WeaponLevelUpWindow::RefreshAllButtonsInteractability() {
    for (const Ref<LevelUpWeaponController>& row : buttons)
        if (LevelUpWeaponController* r = row.Get()) r->ConsiderButtonInteraction();
}

void WeaponLevelUpWindow::RefreshMoneyCount() {
    EasyStats* stats = PlayerStats();
    if (Text* t = moneyCount.Get()) t->SetText(std::to_string(stats ? stats->Money() : 0));
}

bool WeaponLevelUpWindow::UpgradeWeapon(Weapons weapon, int upgradeCost) {
    EasyStats* stats = PlayerStats();
    PlayerGun* gun = GunOf(weapon);
    // The checks come before the first write, so a refusal leaves both damage and money as they
    // were. A cost equal to the balance is accepted (50 of 50 leaves 0); a negative one is refused
    // because subtracting it would add money.
    if (!stats || !gun || upgradeCost < 0 || stats->Money() < upgradeCost) return false;
    gun->SetBulletDamage(gun->BulletDamage() + 1);
    stats->SetMoney(stats->Money() - upgradeCost);
    RefreshMoneyCount();
    for (const Ref<LevelUpWeaponController>& row : buttons)
        if (LevelUpWeaponController* r = row.Get(); r && r->RepresentedWeapon() == weapon) {
            RefreshButton(*r);
            break;
        }
    // Goes over all rows, since the lower balance can put other weapons' upgrades out of reach
    // too.
    RefreshAllButtonsInteractability();
    return true;
}

}  // namespace gn::game
