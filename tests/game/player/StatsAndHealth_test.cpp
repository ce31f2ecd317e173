/*
 * These tests cover the player's numbers: limits and ammunition in EasyStats, damage and death in
 * PlayerHealth, and the hearts PlayerLifeController draws from them. Tests write public fields
 * directly to reach states the setters would refuse, then call a method and check what it makes of
 * them. Health starts with a short invulnerability, so a test that wants a hit to count first
 * steps past it. Several parts rest on shared state, such as the registered display, the game mode
 * and the RPG record, which tests put back when they are done.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/PlayerLifeController.h"
#include "game/player/StatsDisplay.h"
#include "platform/core/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTextures.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::PlayerRig;

TEST(EasyStats, SettersKeepTheAuthoredLimits) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    EasyStats& s = *rig.stats;
    s.minimumMovementSpeed = 2;
    s.maximumMovementSpeed = 6;
    s.minimumShootingRate = 0.1f;
    s.minimumBulletSpread = 0.5f;
    s.minimumGunDamage = 2;
    struct SpeedCase {
        float set, expected;
    };
    // Values are pulled to the nearest limit: 7 becomes 6 and 1 becomes 2, while 6, exactly on the
    // limit, and 3.5 pass unchanged.
    for (auto c : {SpeedCase{7, 6}, SpeedCase{1, 2}, SpeedCase{6, 6}, SpeedCase{3.5f, 3.5f}}) {
        s.SetMovementSpeed(c.set);
        EXPECT_FLOAT_EQ(s.MovementSpeed(), c.expected) << "speed " << c.set;
    }
    // A shooting rate is a time between shots, so its minimum caps how fast the gun can fire.
    for (auto c : {SpeedCase{0.1f, 0.1f}, SpeedCase{0.05f, 0.1f}, SpeedCase{0.2f, 0.2f}}) {
        s.SetMinigunShootingRate(c.set);
        EXPECT_FLOAT_EQ(s.MinigunShootingRate(), c.expected) << "rate " << c.set;
    }
    for (auto c : {SpeedCase{0.2f, 0.5f}, SpeedCase{3, 3}}) {
        s.SetMinigunBulletSpread(c.set);
        EXPECT_FLOAT_EQ(s.MinigunBulletSpread(), c.expected) << "spread " << c.set;
    }
    s.SetMinigunDamage(1);
    EXPECT_EQ(s.MinigunDamage(), 2);
    s.SetMinigunDamage(9);
    EXPECT_EQ(s.MinigunDamage(), 9);

    // Maximum health is capped; current health is capped only at its next write.
    w.Step();
    // Direct writes get past the cap of 10 that the rig sets, which the setters would enforce.
    rig.health->maxHealthPoints = 11;
    rig.health->healthPoints = 11;
    s.SetMaxPlayerHealth(12);
    EXPECT_EQ(s.MaxPlayerHealth(), 10);
    // Lowering the maximum to 10 leaves the current 11 alone; the next write of 11 is what brings
    // it down.
    EXPECT_EQ(s.GetPlayerHealth(), 11);
    s.SetPlayerHealth(11);
    EXPECT_EQ(s.GetPlayerHealth(), 10);

    // Money and bombs take whatever they are given, and show on the HUD.
    struct Display : IStatsDisplay {
        // Neither call below writes -99, so a missed update would show.
        int bombs = -99, cash = -99;
        void UpdateBombsDisplay(int b) override { bombs = b; }
        void UpdateCashDisplay(int c) override { cash = c; }
    } hud;
    StatsDisplay::Register(&hud);
    s.SetMoney(-5);
    s.SetBombs(-1);
    EXPECT_EQ(hud.cash, -5);
    EXPECT_EQ(hud.bombs, -1);
    // The display is a local object, so it is unregistered before it goes away; the later 3 must
    // not reach it, and the cash shown stays at -5.
    StatsDisplay::Unregister(&hud);
    s.SetMoney(3);  // no HUD: nothing to tell
    EXPECT_EQ(hud.cash, -5);
}

TEST(EasyStats, AmmunitionIsTakenUpToWhatTheEntryHolds) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    EasyStats& s = *rig.stats;
    // A weapon without an entry counts as empty, and taking from it gives 0 instead of failing.
    EXPECT_EQ(s.CheckAmmoCount(Weapons::Shotgun), 0);
    EXPECT_EQ(s.GetAmmo(Weapons::Shotgun, 5), 0);
    s.AddAmmo(Weapons::Shotgun, 12);
    ASSERT_EQ(s.GetAmmunition().size(), 1u);
    EXPECT_EQ(s.CheckAmmoCount(Weapons::Shotgun), 12);
    EXPECT_TRUE(s.HasAnyAmmo(Weapons::Shotgun));
    // Asking for 30 hands over the 12 that are there and never leaves the entry negative.
    EXPECT_EQ(s.GetAmmo(Weapons::Shotgun, 30), 12);
    EXPECT_EQ(s.CheckAmmoCount(Weapons::Shotgun), 0);
    EXPECT_EQ(s.GetAmmo(Weapons::Shotgun, 30), 0);
    EXPECT_EQ(s.GetAmmunition().size(), 1u) << "an emptied entry stays";
    EXPECT_FALSE(s.HasAnyAmmo(Weapons::Shotgun));
    s.AddAmmo(Weapons::Shotgun, 4);
    s.AddAmmo(Weapons::Minigun, 100);
    // The 4 shells go back into the emptied shotgun entry, so only the minigun adds a new one.
    EXPECT_EQ(s.GetAmmunition().size(), 2u);
    EXPECT_EQ(s.GetAmmo(Weapons::Shotgun, 3), 3);
    EXPECT_EQ(s.CheckAmmoCount(Weapons::Shotgun), 1);
}

TEST(EasyStats, TheBackpackHoldsTwiceTheStrength) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    auto record = std::make_unique<RPGPlayerData>();
    record->SetStrength(3);
    RPGPlayerData::SetInstance(std::move(record));
    // Strength 3 gives room for 6. Five items leave one place and the sixth fills it; empty
    // references count like real items.
    rig.stats->items.assign(5, nullptr);
    EXPECT_FALSE(rig.stats->CanPickupItem()) << "a record left from another game is no backpack in the arena";
    GlobalVariables::GameMode = GameMode::Adventure;
    EXPECT_FALSE(rig.stats->CanPickupItem()) << "the adventure waits for its record to load for this scene";
    auto* publisher = GameObject::Create("AdventureSave");
    RPGPlayerData::PublishLoadedForScene(publisher);
    // All conditions hold only now: adventure mode, a record, and a notice that the record was
    // loaded for this scene.
    EXPECT_TRUE(rig.stats->CanPickupItem());
    rig.stats->items.push_back(nullptr);
    EXPECT_FALSE(rig.stats->CanPickupItem());
    rig.stats->items.pop_back();
    // Destroyed at once and not at the end of a frame, so the check needs no step.
    World::Current()->DestroyImmediate(publisher);
    EXPECT_FALSE(rig.stats->CanPickupItem()) << "the notice ends with the scene that published it";
    GlobalVariables::GameMode = GameMode::Arena;
    // The record and the game mode outlive this world, so both are put back for the tests that
    // follow.
    RPGPlayerData::SetInstance(nullptr);
    EXPECT_FALSE(rig.stats->CanPickupItem()) << "no adventure, no backpack";
}

// A PlayerRig with a model to blink and counters for health changes and deaths.
struct HealthRig {
    PlayerRig<> rig;
    PlayerAnimatorController* animator;
    GameObject* model;
    int changes = 0, deaths = 0;
    // Both handlers capture this rig's address, so it has to stay where it was built; a copy's
    // counters would not move.
    EventConnection c1, c2;
    explicit HealthRig(HeadlessWorld& w) : rig(w) {
        animator = rig.object->AddComponent<PlayerAnimatorController>();
        model = w.Create("Model", rig.object);
        w.Create("Torso", model)->AddComponent<MeshRenderer>();
        animator->currentModel = Ref<GameObject>(model);
        rig.health->playerAnimator = Ref<PlayerAnimatorController>(animator);
        rig.health->playerCollider = Ref<Collider>(rig.object->GetComponent<Collider>());
        // A known starting layer, so tests can tell whether it comes back after invulnerability.
        rig.object->SetLayer(Layers::NameToLayer("Player"));
        c1 = Connect(rig.health->OnHealthChanged, [this] { ++changes; });
        c2 = Connect(rig.health->OnPlayerDeath, [this] { ++deaths; });
    }
};

TEST(PlayerHealth, StartsFullAndInvulnerableThenTakesHitsWithAPause) {
    HeadlessWorld w;
    HealthRig h(w);
    w.Step();
    EXPECT_EQ(h.rig.health->HealthPoints(), 3);
    // The counter was connected after the rig was built, so this one change was raised during the
    // step.
    EXPECT_EQ(h.changes, 1);
    EXPECT_TRUE(h.rig.health->IsInvincible()) << "the start-up hit of 0";
    EXPECT_EQ(h.rig.object->Layer(), Layers::NameToLayer("Invulnerable"));
    // Just past the 1.2 s pause.
    w.StepSeconds(1.25f);
    EXPECT_FALSE(h.rig.health->IsInvincible());
    EXPECT_EQ(h.rig.object->Layer(), Layers::NameToLayer("Player")) << "back on its own layer";

    h.rig.health->ReceiveDamage(1);
    EXPECT_EQ(h.rig.health->HealthPoints(), 2);
    // No time has passed since the last hit, so this one must be ignored.
    h.rig.health->ReceiveDamage(1);
    EXPECT_EQ(h.rig.health->HealthPoints(), 2) << "ignored within 1.2 s";
    w.StepSeconds(1.25f);
    h.rig.health->ReceiveDamage(1);
    EXPECT_EQ(h.rig.health->HealthPoints(), 1);
    EXPECT_EQ(h.deaths, 0);
}

TEST(PlayerHealth, EachLifeEndsWithExactlyOneDeath) {
    HeadlessWorld w;
    HealthRig h(w);
    // Without this wait the start-up invulnerability would swallow the hit below.
    w.StepSeconds(1.3f);
    h.rig.health->healthPoints = 1;
    h.rig.health->ReceiveDamage(5);
    // Damage is not cut at zero: 1 - 5 = -4.
    EXPECT_EQ(h.rig.health->HealthPoints(), -4);
    EXPECT_EQ(h.deaths, 1);
    EXPECT_FALSE(h.rig.health->IsInvincible()) << "no invulnerability after the last hit";
    h.rig.health->ReceiveDamage(1);
    h.rig.health->CheckIfDied();
    h.rig.health->ForceKillPlayer();
    // The forced kill still writes 0 over the -4, but raises no second death.
    EXPECT_EQ(h.rig.health->HealthPoints(), 0);
    EXPECT_EQ(h.deaths, 1) << "the dead are not killed again";
    // Raised again (a new life): the next death counts.
    h.rig.health->SetHealthPoints(3);
    h.rig.health->ReceiveDamage(1);
    // The hit left 2 points, so the player lives and the pause begins; the forced kill next has to
    // get through it.
    EXPECT_TRUE(h.rig.health->IsInvincible());
    h.rig.health->ForceKillPlayer();
    EXPECT_EQ(h.deaths, 2) << "a forced kill works while invulnerable";
}

TEST(PlayerHealth, DisablingRestoresTheLayerAndClearsInvulnerability) {
    HeadlessWorld w;
    HealthRig h(w);
    w.Step();
    ASSERT_TRUE(h.rig.health->IsInvincible());
    // Switching off in the middle of the pause must not leave the object stuck on the invulnerable
    // layer.
    h.rig.object->SetActive(false);
    EXPECT_FALSE(h.rig.health->IsInvincible());
    EXPECT_EQ(h.rig.object->Layer(), Layers::NameToLayer("Player"));
}

TEST(PlayerHealth, AHitBlinksTheModelFiveTimesAndEndsVisible) {
    // Frames of 0.01 s are fine enough to see each 0.1 s wait of the blink; the 150 frames below
    // cover 1.5 s.
    HeadlessWorld w(0.01f);
    HealthRig h(w);
    w.Step();  // the start-up hit starts the blink
    // The list starts with the state after the first step and grows only when it flips, so it
    // records the order of changes and not their length.
    std::vector<bool> changes{h.animator->IsModelShown()};
    int lastChangeFrame = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        w.Step();
        if (h.animator->IsModelShown() != changes.back()) {
            changes.push_back(h.animator->IsModelShown());
            lastChangeFrame = frame;
        }
    }
    // Ten flips follow the first state: five times hidden and five times shown, at 0.1 s each,
    // which makes about 1 s.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false, true}));
    EXPECT_NEAR(lastChangeFrame * 0.01, 1.0, 0.15) << "visible again after ten waits of 0.1 s";
}

TEST(PlayerLifeController, ShowsFullAndEmptyHeartsUpToTheMaximumAndHidesTheRest) {
    HeadlessWorld w;
    PlayerRig<> rig(w);
    GameObject* row = w.Create("Hearts");
    row->SetActive(false);
    auto* life = row->AddComponent<PlayerLifeController>();
    Sprite full, empty;
    // The two addresses are only markers that tell the sprites apart; no real texture stands
    // behind them.
    full.texture = reinterpret_cast<const UiTexture*>(0x1);
    empty.texture = reinterpret_cast<const UiTexture*>(0x2);
    life->fullHeart = full;
    life->emptyHeart = empty;
    std::vector<Image*> images;
    // Six hearts are fewer than the cap of 10 in the rig's stats, which is what brings up the
    // logged message.
    for (int i = 0; i < 6; ++i) {
        GameObject* heart = w.Create("Heart", row);
        images.push_back(heart->AddComponent<Image>());
        life->lifePoints.emplace_back(heart);
    }
    row->SetActive(true);
    w.Step(2);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("holds 6 hearts, fewer than the health cap 10")) << "a short row is reported";
    rig.health->SetMaxHealthPoints(4);
    // A direct write raises no event, so the row would keep its old picture until the maximum is
    // set again, even to the same value.
    rig.health->healthPoints = 2;
    rig.health->SetMaxHealthPoints(4);  // raises the change
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(images[i]->GetGameObject()->ActiveSelf(), i < 4) << i;
        if (i < 4) {
            // With 2 of 4 points, hearts 0 and 1 are full, 2 and 3 are empty, and the last two are
            // hidden.
            EXPECT_EQ(images[i]->sprite, i < 2 ? full : empty) << i;
        }
    }
    // A maximum beyond the row shows the whole row and no more.
    rig.health->SetMaxHealthPoints(9);
    // Nine points against six images: the loop over the hearts has to stop at the end of the row.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(images[i]->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace gn::game
