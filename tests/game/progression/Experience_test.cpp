/*
 * Checks how kills turn into experience, levels and training points, and how the bar shows them. A
 * kill runs through the zombie's death callback to the giver attached to it, then to the
 * controller, which adds the gain to the current player record and levels up while the gate is
 * reached. Most tests write values straight into the record or the controller first, then trigger
 * one gain and read the record back. The record, the experience multiplier and the installed night
 * controller are shared, so they are set again where a test depends on them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/progression/ExperienceBarController.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceGiver.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieHealth.h"
#include "game/progression/ProgressionKit.h"
#include "platform/ui/Slider.h"

namespace gn::game {
namespace {

using test::ProgressionWorld;

// A night controller standing in for the adventure's: its night count and bonus event.
class Nights : public IAdventureNights {
public:
    // Public so that a test can change the count between two reads through the interface.
    int nightsPassed = 0;
    Event<> launched;
    int NightsPassed() const override { return nightsPassed; }
    Event<>& ExpMultiplierLaunchedEvent() override { return launched; }
};

// The base constructor has already loaded the scene when these members are initialised, so the
// lookups find its objects.
struct Kit : ProgressionWorld {
    ExperienceController* experience = ExperienceController::Instance();
    ExperienceBarController* bar = FindObjectOfType<ExperienceBarController>();

    // The zombie is built while inactive and activated last, so isStationary is already set when
    // the object becomes active.
    GameObject* Zombie(bool stationary = false) {
        GameObject* z = w.Create("Zombie");
        z->SetActive(false);
        z->AddComponent<ZombieHealth>();
        auto* c = z->AddComponent<BaseZombieController>();
        c->isStationary = stationary;
        z->SetActive(true);
        return z;
    }
    // Calls the death callback directly, with no damage dealt, so a test decides exactly when a
    // kill counts.
    void Kill(GameObject* zombie) { zombie->GetComponent<ZombieHealth>()->OnZombieDeath(zombie); }
};

TEST(Experience, AKillIsWorthTheBasePlusTheNightsPassedAndTheBonusDoublesIt) {
    Kit k;
    ASSERT_NE(k.experience, nullptr);
    k.experience->baseZombieExperience = 3;
    auto nights = std::make_unique<Nights>();
    // Ownership moves to the controller on the next line; this raw pointer lets the cases below
    // still change the night count.
    Nights* n = nights.get();
    ExperienceController::nights.Install(std::move(nights));
    k.experience->Start();  // listens to the installed night controller's bonus
    struct Case {
        int nightsPassed;
        bool bonus;
        int expected;
    } cases[] = {{0, false, 3}, {4, false, 7}, {4, true, 14}, {0, true, 6}};
    for (const Case& c : cases) {
        n->nightsPassed = c.nightsPassed;
        // Reset for each case, or a bonus launched by an earlier one would carry over into the
        // next.
        GlobalVariables::experienceMultiplier = 1;
        if (c.bonus) n->launched();
        // The nights are added before doubling: base 3 and 4 nights give 7, and with the bonus (3
        // + 4) x 2 = 14.
        EXPECT_EQ(k.experience->ExperiencePerKill(), c.expected) << c.nightsPassed << " nights, bonus " << c.bonus;
    }
    ExperienceController::nights.Reset();
    // Without a night controller the record's night count serves.
    GlobalVariables::experienceMultiplier = 1;
    k.record->nightsPassed = 2;
    // Base 3 plus the record's 2 nights.
    EXPECT_EQ(k.experience->ExperiencePerKill(), 5);
}

TEST(Experience, OneBigGainChainsSeveralLevelsAndKeepsTheSurplus) {
    Kit k;
    k.experience->levelUpDifficulty = 3;
    k.experience->baseZombieExperience = 25;
    k.record->currentExp = 8;
    GameObject* z = k.Zombie();
    ASSERT_NE(ExperienceGiver::AttachTo(z), nullptr);
    int raised = 0;
    EventConnection c = Connect(k.experience->OnExperienceGained, [&] { ++raised; });
    k.Kill(z);
    // 8 + 25 = 33. The gate of 10 leaves 23 at level 2, whose gate is 2 x 3 x 3 = 18; that leaves
    // 5 at level 3, whose gate is 3 x 4 x 3 = 36, so the chain stops there.
    EXPECT_EQ(k.record->level, 3);
    EXPECT_EQ(k.record->currentExp, 5);
    EXPECT_EQ(k.record->expGate, 36);
    EXPECT_EQ(k.record->trainingPoints, 2);
    EXPECT_EQ(raised, 1) << "once per gain, after the level-ups";
}

TEST(Experience, TheCurveFollowsLevelTimesNextLevelTimesTheDifficulty) {
    Kit k;
    k.experience->levelUpDifficulty = 5;
    int gates[] = {30, 60, 100, 150};
    for (int gate : gates) {
        // Experience exactly equal to the gate is enough to level up, and leaves nothing over.
        k.record->currentExp = k.record->expGate;
        k.experience->CheckForLvlUp();
        // The gate is worked out from the level just reached: level 2 gives 2 x 3 x 5 = 30, level
        // 5 gives 5 x 6 x 5 = 150.
        EXPECT_EQ(k.record->expGate, gate) << "at level " << k.record->level;
        EXPECT_EQ(k.record->currentExp, 0);
    }
    EXPECT_EQ(k.record->level, 5);
    EXPECT_EQ(k.record->trainingPoints, 4);
}

TEST(Experience, AGateOfZeroOrLessNeitherLoopsForeverNorBreaksTheBar) {
    Kit k;
    k.w.Step(2);
    for (int gate : {0, -7}) {
        k.record->expGate = gate;
        k.record->currentExp = 3;
        k.record->level = 1;
        k.experience->HandleExperienceGain();
        EXPECT_GE(k.record->expGate, 1);
        EXPECT_GE(k.record->level, 2);
        EXPECT_LT(k.record->currentExp, k.record->expGate);
        // The gain above has repaired the gate, so the bad value is put back to make the bar
        // divide by it.
        k.record->expGate = gate;
        k.bar->UpdateBar();
        float value = k.bar->expBar->Value();
        EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << value;
    }
    // A difficulty of 0 read from a file would make every later gate 0.
    ExperienceController probe;
    probe.levelUpDifficulty = 0;
    probe.OnValidate();
    EXPECT_EQ(probe.LevelUpDifficulty(), 1);
}

TEST(Experience, TheGainGoesToTheCurrentRecordEvenAfterTheSaveReplacesIt) {
    Kit k;
    auto loaded = std::make_unique<RPGPlayerData>();
    loaded->level = 4;
    loaded->expGate = 80;
    // One short of the gate, so a single kill's gain is enough to level up.
    loaded->currentExp = 79;
    RPGPlayerData* now = loaded.get();
    RPGPlayerData::SetInstance(std::move(loaded));
    k.experience->HandleExperienceGain();
    // Read through the new record's pointer, because k.record still points to the one that was
    // replaced.
    EXPECT_EQ(now->level, 5);
    EXPECT_EQ(now->trainingPoints, 1);
}

TEST(Experience, OnlyKilledMovingZombiesWithAGiverGiveExperience) {
    Kit k;
    GameObject* moving = k.Zombie();
    GameObject* standing = k.Zombie(true);
    GameObject* bare = k.Zombie();
    EXPECT_NE(ExperienceGiver::AttachTo(moving), nullptr);
    EXPECT_EQ(ExperienceGiver::AttachTo(moving), nullptr) << "a second call adds no second giver";
    EXPECT_EQ(ExperienceGiver::AttachTo(standing), nullptr);
    EXPECT_EQ(ExperienceGiver::AttachTo(nullptr), nullptr);
    int gains = 0;
    EventConnection c = Connect(ExperienceGiver::OnExperienceGained, [&] { ++gains; });
    k.Kill(standing);
    k.Kill(bare);
    // A despawn is not a kill: even a zombie that has a giver pays nothing for it.
    moving->GetComponent<ZombieHealth>()->OnZombieDespawned(moving);
    EXPECT_EQ(gains, 0);
    EXPECT_EQ(k.record->currentExp, 0);
    k.Kill(moving);
    EXPECT_EQ(gains, 1);
    EXPECT_EQ(k.record->currentExp, 2);
    // A destroyed giver is not called again.
    GameObject* other = k.Zombie();
    ExperienceGiver* giver = ExperienceGiver::AttachTo(other);
    Destroy(giver);
    // The step lets the destruction take effect before the zombie is killed.
    k.w.Step();
    k.Kill(other);
    EXPECT_EQ(gains, 1);
}

TEST(Experience, TheBarShowsTheProgressAndTheLevel) {
    Kit k;
    k.w.Step(2);
    ASSERT_NE(k.bar, nullptr);
    EXPECT_EQ(ProgressionWorld::TextOf(k.bar->levelDigit), "lv 1");
    EXPECT_FLOAT_EQ(k.bar->expBar->Value(), 0.0f);
    k.record->currentExp = 4;
    k.experience->HandleExperienceGain();  // +2
    // 4 + 2 = 6 out of a gate of 10.
    EXPECT_FLOAT_EQ(k.bar->expBar->Value(), 0.6f);
    k.record->level = 7;
    k.record->currentExp = 0;
    k.record->expGate = 336;
    k.experience->HandleExperienceGain();
    EXPECT_EQ(ProgressionWorld::TextOf(k.bar->levelDigit), "lv 7");
    // The bar divides by the gate of the current level, so the same gain of 2 barely moves it
    // here.
    EXPECT_FLOAT_EQ(k.bar->expBar->Value(), 2.0f / 336.0f);
    EXPECT_FALSE(k.bar->expBar->Interactable()) << "the bar shows, it is not a control";
}

}  // namespace
}  // namespace gn::game
