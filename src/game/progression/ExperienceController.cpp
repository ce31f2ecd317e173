/*
 * Adds experience to the adventure record for each announcement on the givers' shared event and
 * turns full gates into levels. The gain is added first, then levels are taken while the
 * experience reaches the gate, and only then is the controller's own event raised, so its
 * listeners read a settled record. A gain without a record is dropped and not announced.
 */
#include "game/progression/ExperienceController.h"

#include <algorithm>

#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerData.h"
#include "game/progression/ExperienceGiver.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ExperienceController)

void ExperienceController::Fields(FieldList& f) {
    f.Add("levelUpDifficulty", &ExperienceController::levelUpDifficulty)
        .Add("baseZombieExperience", &ExperienceController::baseZombieExperience);
}

void ExperienceController::OnValidate() {
    // A difficulty below 1 would make every gate after the first one 0.
    if (levelUpDifficulty < 1) {
        Log::Warn("ExperienceController: levelUpDifficulty {} raised to 1", levelUpDifficulty);
        levelUpDifficulty = 1;
    }
    baseZombieExperience = std::max(baseZombieExperience, 0);
}

void ExperienceController::Awake() {
    instance.Claim(this);
    gainConnection_ = Connect(ExperienceGiver::OnExperienceGained, [this] { HandleExperienceGain(); });
}

void ExperienceController::Start() {
    if (RPGPlayerData* record = Save()) ClampExpGate(*record);
    if (IAdventureNights* n = nights.Get())
        bonusConnection_ = Connect(n->ExpMultiplierLaunchedEvent(), [this] { LaunchExperienceBonus(); });
}

void ExperienceController::OnDestroy() { instance.Release(this); }

RPGPlayerData* ExperienceController::Save() const { return RPGPlayerData::Instance(); }

int ExperienceController::ExperiencePerKill() const {
    // The night controller counts the nights; the record's copy serves until it exists.
    RPGPlayerData* record = Save();
    int passed = 0;
    if (IAdventureNights* n = nights.Get()) passed = n->NightsPassed();
    else if (record) passed = record->NightsPassed();
    passed = std::max(passed, 0);
    // With 3 nights passed, a base of 2 and a multiplier of 2, a kill is worth 2 * (3 + 2) = 10.
    return GlobalVariables::experienceMultiplier * (passed + baseZombieExperience);
}

void ExperienceController::ClampExpGate(RPGPlayerData& record) {
    if (record.ExpGate() < 1) record.SetExpGate(1);
}

void ExperienceController::HandleExperienceGain() {
    RPGPlayerData* record = Save();
    if (!record) return;
    record->SetCurrentExp(record->CurrentExp() + ExperiencePerKill());
    CheckForLvlUp();
    OnExperienceGained();
}

void ExperienceController::CheckForLvlUp() {
    RPGPlayerData* record = Save();
    if (!record) return;
    // Without this a gate of 0 would count as reached at 0 experience and give a free level.
    ClampExpGate(*record);
    while (record->CurrentExp() >= record->ExpGate()) LevelUp();
}

// Takes one level without asking whether the gate is reached; CheckForLvlUp asks, and repeats the
// call while the surplus covers the next gate.
void ExperienceController::LevelUp() {
    RPGPlayerData* record = Save();
    if (!record) return;
    ClampExpGate(*record);
    record->SetLevel(record->Level() + 1);
    record->SetTrainingPoints(record->TrainingPoints() + 1);
    // The old gate is paid before the new one replaces it, and the surplus carries over: 30
    // experience at a gate of 24 leaves 6.
    record->SetCurrentExp(record->CurrentExp() - record->ExpGate());
    // Widened first, because the product can outgrow an int at high levels. Reaching level 2 at
    // difficulty 4 sets the gate to 2 * 3 * 4 = 24.
    long long gate = static_cast<long long>(record->Level()) * (record->Level() + 1) * std::max(levelUpDifficulty, 1);
    record->SetExpGate(static_cast<int32_t>(std::clamp<long long>(gate, 1, 1'000'000'000)));
}

// Sets the multiplier instead of multiplying it, so two launches still give 2, not 4.
void ExperienceController::LaunchExperienceBonus() { GlobalVariables::experienceMultiplier = 2; }

}  // namespace gn::game
