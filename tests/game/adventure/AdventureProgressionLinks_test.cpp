/*
 * Checks that AdventureProgressionLinks::Install joins the adventure scene to the progression code
 * through static hooks for the nights count, the trip to the base and the starting skills, and
 * that spawned zombies get an ExperienceGiver where they should. The answers follow the scene:
 * once the night controller or the save is destroyed, the same hooks fall back to the player
 * record or to defaults. The hooks are static and outlive a test's world, so each test installs
 * them first and resets them at its end.
 */
#include <gtest/gtest.h>

#include "game/adventure/AdventureKit.h"
#include "game/adventure/AdventureProgressionLinks.h"
#include "game/crafting/EquipmentWindowController.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceGiver.h"
#include "game/progression/LevelUpWindowController.h"
#include "game/progression/StartingSkills.h"
#include "game/spawning/ZombieSpawner.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieHealth.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::AdventureKit;

TEST(AdventureProgressionLinks, TheNightControllersCountBonusAndTripReachTheProgression) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets);
    AdventureProgressionLinks::Install();
    a.night->SetNightsPassed(3);
    ASSERT_NE(ExperienceController::nights.Get(), nullptr);
    EXPECT_EQ(ExperienceController::nights.Get()->NightsPassed(), 3);

    GameObject* o = w.Create("Experience");
    auto* experience = o->AddComponent<ExperienceController>();
    experience->baseZombieExperience = 2;
    w.Step();
    // The base of 2 plus the 3 nights passed gives 5; the launched bonus then doubles the whole
    // sum to 10, not just the base.
    EXPECT_EQ(experience->ExperiencePerKill(), 5);
    a.night->OnExpMultiplierLaunched();
    EXPECT_EQ(GlobalVariables::experienceMultiplier, 2);
    EXPECT_EQ(experience->ExperiencePerKill(), 10);
    // The multiplier is global, so it goes back to 1 before another test counts experience.
    GlobalVariables::experienceMultiplier = 1;

    a.rig.object->GetTransform()->SetPosition({60.0f, 0.0f, -40.0f});
    EquipmentWindowController::travel.Get()->MovePlayerToBaseWithFade();
    // The trip runs behind a fade, so the position is read only after time for it to finish.
    w.StepSeconds(2.5f);
    Vector3 at = a.rig.object->GetTransform()->Position();
    EXPECT_NEAR(at.x, a.night->respawnBasePosition.x, 0.01f);
    EXPECT_NEAR(at.z, a.night->respawnBasePosition.z, 0.01f);

    // Without a night controller the calls do nothing and the record's count serves.
    Destroy(a.night);
    w.Step();
    EquipmentWindowController::travel.Get()->MovePlayerToBaseWithFade();
    if (RPGPlayerData* record = RPGPlayerData::Instance()) {
        record->nightsPassed = 1;
        EXPECT_EQ(ExperienceController::nights.Get()->NightsPassed(), 1);
    }
    LevelUpWindowController::startingSkills.Reset();
    ExperienceController::nights.Reset();
    EquipmentWindowController::travel.Reset();
}

TEST(AdventureProgressionLinks, ASkillResetReturnsToTheAdventureSavesStartingValues) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets);
    AdventureProgressionLinks::Install();
    // Three different values, so a mix-up between two skills would show.
    a.save->startingStrengthValue = 2;
    a.save->startingAgilityValue = 5;
    a.save->startingEnduranceValue = 3;
    RPGPlayerData* record = RPGPlayerData::Instance();
    ASSERT_NE(record, nullptr);
    record->level = 3;
    // None of the values expected below is 7, so a skill that the reset left alone fails its
    // check.
    record->strength = record->agility = record->endurance = record->luck = 7;
    auto* skills = w.Create("SkillsWindow")->AddComponent<LevelUpWindowController>();
    skills->ResetSkills();
    EXPECT_EQ(record->strength, 2);
    EXPECT_EQ(record->agility, 5);
    EXPECT_EQ(record->endurance, 3);
    EXPECT_EQ(record->luck, 0);
    // At level 3 the reset hands back 2 points, one for each level after the first. Luck has no
    // starting value set here and drops to 0.
    EXPECT_EQ(record->trainingPoints, 2);
    // Without an adventure save in the scene the defaults serve.
    Destroy(a.save);
    w.Step();
    skills->ResetSkills();
    EXPECT_EQ(record->agility, StartingSkills::Agility);
    LevelUpWindowController::startingSkills.Reset();
    ExperienceController::nights.Reset();
    EquipmentWindowController::travel.Reset();
}

TEST(AdventureProgressionLinks, AdventureSpawnersZombiesGetAGiverArenaOnesDoNot) {
    HeadlessWorld w;
    GameMode before = GlobalVariables::GameMode;
    AdventureProgressionLinks::Install();
    // In adventure mode a moving zombie gets a giver and a standing one does not; in the arena
    // even a moving one goes without.
    struct Case {
        GameMode mode;
        bool stationary;
        bool expectGiver;
    } cases[] = {{GameMode::Adventure, false, true}, {GameMode::Adventure, true, false}, {GameMode::Arena, false, false}};
    for (const Case& c : cases) {
        GlobalVariables::GameMode = c.mode;
        GameObject* zombie = w.Create("Zombie");
        // Kept inactive while it is built, so isStationary is already set when the zombie wakes.
        zombie->SetActive(false);
        zombie->AddComponent<ZombieHealth>();
        zombie->AddComponent<BaseZombieController>()->isStationary = c.stationary;
        zombie->SetActive(true);
        // The spawn event is raised by hand, so no spawner is needed in the world.
        ZombieSpawner::OnZombieSpawned(zombie);
        EXPECT_EQ(zombie->GetComponent<ExperienceGiver>() != nullptr, c.expectGiver)
            << EnumName(c.mode) << (c.stationary ? " standing" : " moving");
    }
    GlobalVariables::GameMode = before;
    LevelUpWindowController::startingSkills.Reset();
    ExperienceController::nights.Reset();
    EquipmentWindowController::travel.Reset();
}

}  // namespace
}  // namespace gn::game
