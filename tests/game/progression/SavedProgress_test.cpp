/*
 * Plays a short stretch of progress through the real windows, encodes the record to bytes, decodes
 * them into a second record and compares the two. Experience comes first because it earns the
 * training points that the skills window spends; money is set before the weapon upgrade, which
 * needs it. The gun's damage has to be in the record before it is encoded.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/adventure/RPGSaveFileController.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/LevelUpWindowController.h"
#include "game/progression/LevelUpWeaponController.h"
#include "game/progression/ProgressionKit.h"
#include "game/progression/WeaponLevelUpWindow.h"

namespace gn::game {
namespace {

// Experience, points spent and a weapon upgrade go through the adventure save's bytes
// and come back as they were.
TEST(SavedProgress, LevelsSkillsAndUpgradesSurviveASaveAndALoad) {
    test::ProgressionWorld k;
    k.record->weaponsLevels = RPGPlayerDataSerializer::DefaultWeaponsLevels();
    ExperienceController* experience = ExperienceController::Instance();
    experience->baseZombieExperience = 20;
    for (int i = 0; i < 3; ++i) experience->HandleExperienceGain();  // 60 experience
    int level = k.record->level, exp = k.record->currentExp, gate = k.record->expGate;
    ASSERT_GE(level, 3);
    k.hub->OpenLevelUpWindow();
    k.w.Step();
    auto* skills = k.hub->levelUpWindow->GetComponent<LevelUpWindowController>();
    skills->LevelUpSkill(Skills::Luck);
    skills->LevelUpSkill(Skills::Strength);
    k.Stats().SetMoney(500);
    k.hub->OpenWeaponLevelUpWindow();
    k.w.Step();
    // The upgrade costs 20 of the 500 and raises the minigun's damage from 1 to 2.
    ASSERT_TRUE(k.hub->weaponLevelUpWindow->GetComponent<WeaponLevelUpWindow>()->UpgradeWeapon(Weapons::Minigun, 20));

    GameObject* saveObject = k.w.Create("AdventureSaveController");
    saveObject->SetActive(false);
    // Must come before Encode, which sees only what the record holds.
    saveObject->AddComponent<RPGSaveFileController>()->SaveWeaponValues();
    std::vector<uint8_t> bytes = RPGPlayerDataSerializer::Encode(*k.record);
    std::string error;
    std::optional<RPGPlayerData> back = RPGPlayerDataSerializer::Decode(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->level, level);
    EXPECT_EQ(back->currentExp, exp);
    EXPECT_EQ(back->expGate, gate);
    // Each level gained gave one point, level - 1 in all, and two were spent on luck and strength.
    EXPECT_EQ(back->trainingPoints, level - 1 - 2);
    EXPECT_EQ(back->luck, 1);
    EXPECT_EQ(back->strength, 4);
    EXPECT_EQ(back->agility, 4);
    EXPECT_EQ(back->endurance, 4);
    ASSERT_GT(back->weaponsLevels.Count(), 0);
    EXPECT_EQ(back->weaponsLevels[0], 2) << "the minigun's upgraded damage";
}

}  // namespace
}  // namespace gn::game
