/*
 * Draws the adventure record's level and its share of the experience gate on a slider and a text.
 * The first draw waits for the end of the first frame. After that the bar redraws whenever the
 * experience controller announces a gain, which it does after any level-ups, so the level and gate
 * read here are already the new ones.
 */
#include "game/progression/ExperienceBarController.h"

#include <algorithm>
#include <string>

#include "game/frame/RPGPlayerData.h"
#include "game/progression/ExperienceController.h"
#include "platform/core/Registration.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(ExperienceBarController)

void ExperienceBarController::Fields(FieldList& f) {
    f.Add("expBar", &ExperienceBarController::expBar)
        .Add("levelDigit", &ExperienceBarController::levelDigit)
        .Add("expController", &ExperienceBarController::expController);
}

void ExperienceBarController::Start() { StartRoutine(FirstDrawRoutine()); }

Routine ExperienceBarController::FirstDrawRoutine() {
    // The adventure save publishes the record during the first frame.
    co_await WaitEndOfFrame{};
    // A controller set in the fields wins; the scene's instance only fills a gap.
    if (!expController) expController = ExperienceController::Instance();
    UpdateBar();
    if (ExperienceController* controller = expController.Get())
        gainConnection_ = Connect(controller->OnExperienceGained, [this] { UpdateBar(); });
}

void ExperienceBarController::OnDestroy() { gainConnection_.Disconnect(); }

void ExperienceBarController::UpdateBar() {
    RPGPlayerData* record = RPGPlayerData::Instance();
    int level = record ? record->Level() : 1;
    float value = 0.0f;
    if (record) {
        // The gate is the divisor, so it is held at 1 or more; 6 experience at a gate of 24 fills
        // the bar to 0.25.
        int gate = std::max(record->ExpGate(), 1);
        value = static_cast<float>(record->CurrentExp()) / static_cast<float>(gate);
    }
    if (Slider* bar = expBar.Get()) bar->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
    if (Text* label = levelDigit.Get()) label->SetText("lv " + std::to_string(level));
}

}  // namespace gn::game
