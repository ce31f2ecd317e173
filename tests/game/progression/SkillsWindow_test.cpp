/*
 * Drives the skills window, the stats window inside it and the autoplay bot that uses both the
 * window and its rows. Each test writes the player record or the stats, opens or reopens the
 * window so that the rows read the new values, presses buttons, and then compares the record with
 * the texts shown. Skills are read from the record, while health, money and bombs come from the
 * player's stats. A change made behind an open window shows only after a reload, which is why many
 * tests reopen it before pressing anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AutoplayProgression.h"
#include "game/crafting/EquipmentWindowController.h"
#include "game/progression/LevelUpWindowController.h"
#include "game/progression/ProgressionKit.h"
#include "game/progression/SkillLevelUpManager.h"
#include "game/progression/StartingSkills.h"
#include "game/progression/StatsWindowController.h"
#include "game/zombies/ZombieGameLinks.h"
#include "platform/ui/FocusNavigator.h"

namespace gn::game {
namespace {

using test::ProgressionWorld;

// Starts with the skills window open. The component is looked up after a step, once the opened
// window has had a frame to set itself up.
struct Kit : ProgressionWorld {
    LevelUpWindowController* window = nullptr;

    Kit() {
        hub->OpenLevelUpWindow();
        w.Step();
        window = hub->levelUpWindow->GetComponent<LevelUpWindowController>();
    }
    // Finds the row by the skill it represents, so tests do not depend on the order of the rows;
    // null when there is none.
    SkillLevelUpManager* Row(Skills skill) {
        for (auto& row : window->skills)
            if (row && row->RepresentedSkill() == skill) return row.Get();
        return nullptr;
    }
    // Closes the window first, because the rows take their values and lock state from the record
    // when it opens. Needed after a test changes the record directly.
    void Reopen() {
        hub->levelUpWindow->SetActive(false);
        hub->OpenLevelUpWindow();
        w.Step();
    }
};

TEST(SkillsWindow, FourRowsShowTheRecordAndTheirPhrases) {
    Kit k;
    ASSERT_NE(k.window, nullptr);
    ASSERT_EQ(k.window->skills.size(), 4u);
    struct Case {
        Skills skill;
        const char* value;
        const char* name;
    } cases[] = {{Skills::Strength, "3", "Strength"}, {Skills::Agility, "4", "Agility"}, {Skills::Luck, "0", "Luck"},
                 {Skills::Endurance, "4", "Endurance"}};
    for (const Case& c : cases) {
        SkillLevelUpManager* row = k.Row(c.skill);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(ProgressionWorld::TextOf(row->currentSkillLevel), c.value);
        EXPECT_EQ(ProgressionWorld::TextOf(row->skillName), c.name);
        EXPECT_FALSE(ProgressionWorld::TextOf(row->skillDescription).empty());
        EXPECT_GT(row->LevelCap(), SkillLevelUpManager::SkillValue(k.record, c.skill)) << "room to grow";
        // Both phrases must exist and have a Polish text; a translation that merely returns the
        // key counts as missing.
        for (const std::string& key : {row->skillNamePhrase, row->skillDescriptionString})
            EXPECT_TRUE(Localisation::HasKey(key) && Localisation::Translate(key, "Polish") != key) << key;
    }
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->availableSP), "0");
    // The inventory window has a slot for every item the highest strength can carry.
    auto* inventory = k.hub->inventoryWindow->GetComponent<EquipmentWindowController>();
    // Strength carries two items per point, so the slots must cover twice the highest strength
    // that can be bought.
    EXPECT_GE(static_cast<int>(inventory->ownedItemsList.size()), 2 * k.Row(Skills::Strength)->LevelCap());
}

TEST(SkillsWindow, RaisingSpendsOnePointUpToTheCapThenTheButtonLocks) {
    Kit k;
    SkillLevelUpManager* luck = k.Row(Skills::Luck);
    int cap = luck->LevelCap();
    // Luck starts at 0, so reaching the cap costs exactly cap points. The two left over show that
    // it is the cap, not a lack of points, that locks the button.
    k.record->trainingPoints = cap + 2;
    k.Reopen();
    for (int i = 0; i < cap; ++i) {
        EXPECT_TRUE(luck->LevelUpButton()->IsInteractable()) << i;
        luck->LevelUpButton()->Press();
    }
    EXPECT_EQ(k.record->luck, cap);
    EXPECT_EQ(k.record->trainingPoints, 2);
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->availableSP), "2");
    EXPECT_EQ(ProgressionWorld::TextOf(luck->currentSkillLevel), std::to_string(cap));
    EXPECT_FALSE(luck->LevelUpButton()->IsInteractable());
    luck->IncreaseSkill();  // even called in code, a row at its cap spends nothing
    EXPECT_EQ(k.record->luck, cap);
    EXPECT_EQ(k.record->trainingPoints, 2);
}

TEST(SkillsWindow, WithoutPointsARaiseChangesNothingButTheButtonStaysPressable) {
    Kit k;
    SkillLevelUpManager* strength = k.Row(Skills::Strength);
    k.record->strength = 5;  // changed behind the window: the row reloads on the press
    strength->LevelUpButton()->Press();
    EXPECT_EQ(k.record->strength, 5);
    EXPECT_EQ(k.record->trainingPoints, 0);
    EXPECT_EQ(ProgressionWorld::TextOf(strength->currentSkillLevel), "5");
    // Only the cap locks a row. With no points the button still takes presses, and each one
    // reloads the row without spending anything.
    EXPECT_TRUE(strength->LevelUpButton()->IsInteractable());
}

TEST(SkillsWindow, ResetGivesEveryPointBackAndReturnsToTheStartingValues) {
    Kit k;
    k.record->level = 5;
    // Level 5 has earned 5 - 1 = 4 points, one for each of the four skills raised below.
    k.record->trainingPoints = 4;
    k.Reopen();
    for (Skills s : {Skills::Strength, Skills::Agility, Skills::Luck, Skills::Endurance}) k.Row(s)->IncreaseSkill();
    EXPECT_EQ(k.record->trainingPoints, 0);
    // Luck at its cap: the reset lowers it and the button unlocks again.
    k.record->luck = k.Row(Skills::Luck)->LevelCap();
    k.Row(Skills::Luck)->LoadSkillInformation();
    // The record was changed in code, so the row is told to reread it and then to check its cap;
    // the assertion below makes sure the button really is locked before the reset.
    k.Row(Skills::Luck)->TryLockingLevelUpButton();
    ASSERT_FALSE(k.Row(Skills::Luck)->LevelUpButton()->IsInteractable());
    // Taken after the endurance raise above, so the comparison at the end sees only what the reset
    // does.
    int health = k.Stats().GetPlayerHealth(), maximum = k.Stats().MaxPlayerHealth();
    k.window->resetSPButton->Press();
    // All 4 points come back, and the luck written straight into the record adds nothing to them.
    EXPECT_EQ(k.record->trainingPoints, 4);
    EXPECT_EQ(k.record->strength, StartingSkills::Strength);
    EXPECT_EQ(k.record->agility, StartingSkills::Agility);
    EXPECT_EQ(k.record->luck, 0);
    EXPECT_EQ(k.record->endurance, StartingSkills::Endurance);
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->availableSP), "4");
    EXPECT_EQ(ProgressionWorld::TextOf(k.Row(Skills::Luck)->currentSkillLevel), "0");
    EXPECT_TRUE(k.Row(Skills::Luck)->LevelUpButton()->IsInteractable());
    // The reset leaves the health as it is; the lower endurance counts from the next scene.
    EXPECT_EQ(k.Stats().GetPlayerHealth(), health);
    EXPECT_EQ(k.Stats().MaxPlayerHealth(), maximum);
}

TEST(SkillsWindow, EnduranceRaisesTheMaximumByOneAndHealsThirty) {
    struct Case {
        int health, maximum, limit;
        int expectHealth, expectMaximum;
    } cases[] = {
        {20, 20, 30, 21, 21},  // full health below the limit
        {5, 20, 30, 21, 21},   // 35 capped at the new maximum
        {1, 30, 30, 30, 30},   // at the player's upper limit the maximum stays
        {1, 4, 30, 5, 5},
    };
    for (const Case& c : cases) {
        // A new world for each case, so endurance starts at 4 again and ends at 5.
        Kit k;
        k.Stats().maxHealthPoints = c.limit;
        // The limit, the maximum and the health are set from the outside in, so that each value
        // fits under the one before it.
        k.Stats().SetMaxPlayerHealth(c.maximum);
        k.Stats().SetPlayerHealth(c.health);
        k.record->trainingPoints = 1;
        k.Row(Skills::Endurance)->LevelUpButton()->Press();
        EXPECT_EQ(k.record->endurance, 5);
        EXPECT_EQ(k.Stats().MaxPlayerHealth(), c.expectMaximum) << c.health << "/" << c.maximum;
        // The maximum rises first and the heal is capped by it: 5 + 30 = 35 becomes 21, and 1 + 30
        // = 31 becomes 5 when the maximum goes from 4 to 5.
        EXPECT_EQ(k.Stats().GetPlayerHealth(), c.expectHealth) << c.health << "/" << c.maximum;
    }
}

// Changes the record and reads the effect at once, with no step or window in between, so capacity
// and luck have to be worked out from the record at each call.
TEST(SkillsWindow, EachSkillReachesWhatItChanges) {
    Kit k;
    struct Case {
        Skills skill;
        int value;
    } cases[] = {{Skills::Strength, 3}, {Skills::Strength, 4}, {Skills::Luck, 0}, {Skills::Luck, 7}};
    for (const Case& c : cases) {
        if (c.skill == Skills::Strength) {
            k.record->strength = c.value;
            // Capacity is twice the strength: room for one more until it is full.
            k.Stats().Items().assign(2 * c.value - 1, ProgressionWorld::Item("CannedFood"));
            // With strength 3 the capacity is 6: five items leave room for one more, and the sixth
            // fills it.
            EXPECT_TRUE(k.Stats().CanPickupItem());
            k.Stats().Items().push_back(ProgressionWorld::Item("CannedFood"));
            EXPECT_FALSE(k.Stats().CanPickupItem()) << c.value;
            EXPECT_EQ(EquipmentWindowController::Capacity(), 2 * c.value);
        } else {
            k.record->luck = c.value;
            EXPECT_EQ(ZombieGameLinks::AdventureLuck(), c.value) << "what critical hits and loot read";
        }
    }
    k.Stats().Items().clear();
}

TEST(SkillsWindow, CloseAndTheKeysWorkTheWindow) {
    Kit k;
    k.record->trainingPoints = 1;
    k.Reopen();
    FocusNavigator& nav = FocusNavigator::Current();
    std::vector<Selectable*> candidates = nav.Candidates();
    // Four raise buttons, reset, stats and close; nothing behind the window.
    EXPECT_EQ(candidates.size(), 7u);
    nav.SetFocus(k.Row(Skills::Strength)->LevelUpButton());
    // Submit acts on the focused control like a press, so it spends the one point on strength,
    // from 3 to 4.
    nav.Submit();
    EXPECT_EQ(k.record->strength, 4);
    EXPECT_TRUE(nav.Back());
    EXPECT_FALSE(k.hub->levelUpWindow->ActiveSelf()) << "Escape or B closes the window";
}

TEST(StatsWindow, TheStatsButtonOpensItAndItClosesWithTheWindowBeneath) {
    Kit k;
    // The stats window is still inactive here, so the search has to include inactive objects.
    auto* stats = k.hub->levelUpWindow->GetComponentInChildren<StatsWindowController>(true);
    ASSERT_NE(stats, nullptr);
    EXPECT_FALSE(stats->GetGameObject()->ActiveSelf());
    k.hub->levelUpWindow->GetTransform()->Find("Panel/Stats")->GetGameObject()->GetComponent<Button>()->Press();
    k.w.Step();
    EXPECT_TRUE(stats->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(ProgressionWorld::TextOf(stats->charName), "Gerald");
    // Closing the window around it must also close the stats window, or it would still be showing
    // at the next opening.
    k.Reopen();
    EXPECT_FALSE(stats->GetGameObject()->ActiveSelf());
}

TEST(StatsWindow, ShowsThePlayersFiguresOncePerOpening) {
    Kit k;
    k.Stats().SetMoney(125);
    k.Stats().SetBombs(2);
    k.Stats().SetMaxPlayerHealth(10);
    k.Stats().SetPlayerHealth(7);
    k.guns[0]->SetBulletDamage(3);
    auto* stats = FindObjectOfType<StatsWindowController>(true);
    ASSERT_NE(stats, nullptr);
    // The figures are written once on opening, so everything above has to be set before this call.
    stats->Open();
    k.w.Step();
    EXPECT_EQ(ProgressionWorld::TextOf(stats->charName), "Gerald");
    EXPECT_EQ(ProgressionWorld::TextOf(stats->currentHP), "7/10");
    EXPECT_EQ(ProgressionWorld::TextOf(stats->currentDMG), "3");
    EXPECT_EQ(ProgressionWorld::TextOf(stats->currentMoney), "125");
    EXPECT_EQ(ProgressionWorld::TextOf(stats->currentBombs), "2");
    EXPECT_EQ(ProgressionWorld::TextOf(stats->currentSpd), StatsWindowController::FormatFloat(k.Stats().MovementSpeed()));
    k.Stats().SetMoney(5);
    k.w.Step();
    EXPECT_EQ(ProgressionWorld::TextOf(stats->currentMoney), "125") << "not refreshed while open";
    // Whole numbers lose their decimal part; other values keep it.
    EXPECT_EQ(StatsWindowController::FormatFloat(2.5f), "2.5");
    EXPECT_EQ(StatsWindowController::FormatFloat(4.0f), "4");
}

TEST(SkillsWindow, TheBotSpendsItsPointsInTurnsThroughTheWindowAndClosesIt) {
    Kit k;
    // The kit has opened the window already; it is closed here to show that the bot does not open
    // it by itself.
    k.hub->levelUpWindow->SetActive(false);
    k.record->trainingPoints = 6;
    app::AutoplayProgression bot;
    EXPECT_EQ(bot.SpendTrainingPoints(), 0) << "only in the window the trainer opens";
    EXPECT_EQ(k.record->trainingPoints, 6);
    k.hub->OpenLevelUpWindow();  // what the trainer does
    EXPECT_EQ(bot.SpendTrainingPoints(), 6);
    EXPECT_EQ(k.record->trainingPoints, 0);
    // Six points over four skills: each gets one, and endurance and agility take the remaining
    // two, so 4, 4, 3 and 0 become 6, 6, 4 and 1.
    EXPECT_EQ(k.record->endurance, 6);
    EXPECT_EQ(k.record->agility, 6);
    EXPECT_EQ(k.record->strength, 4);
    EXPECT_EQ(k.record->luck, 1);
    EXPECT_FALSE(k.hub->levelUpWindow->ActiveSelf());
    // With every skill at its cap the points stay.
    k.record->strength = k.record->agility = 100;
    k.record->luck = k.record->endurance = 100;
    k.record->trainingPoints = 3;
    k.Reopen();  // the rows read the capped values and lock
    EXPECT_EQ(bot.SpendTrainingPoints(), 0);
    EXPECT_EQ(k.record->trainingPoints, 3);
    // The bot's total counts only points really spent, so the visit with every row locked leaves
    // it at 6.
    EXPECT_EQ(bot.Spent(), 6);
}

}  // namespace
}  // namespace gn::game
