/*
 * Looks for the night controller at Start and then once a frame until it is found, and from there
 * redraws the clock whenever the time left is reported.
 */
#include "game/adventure/TimeUpdater.h"

#include <string>

#include "game/adventure/RPGameController.h"
#include "platform/core/Registration.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(TimeUpdater)

void TimeUpdater::Fields(FieldList& f) {
    f.Add("minutes", &TimeUpdater::minutes).Add("seconds", &TimeUpdater::seconds).Add("nightCount", &TimeUpdater::nightCount);
}

void TimeUpdater::Start() { TryListening(); }

// A HUD brought into the scene before its night controller listens once that one is there.
void TimeUpdater::Update() {
    if (!listening_) TryListening();
}

void TimeUpdater::TryListening() {
    if (RPGameController* night = RPGameController::Instance()) {
        timeLeft_ = Connect(night->OnTimeLeftUpdated, [this](int left) { UpdateTimer(left); });
        listening_ = true;
    }
}

void TimeUpdater::OnDestroy() { timeLeft_.Disconnect(); }

// With 125 left the minutes read 2 and the seconds 05; minutes are not wrapped into hours, so 3700
// reads 61 and 40.
void TimeUpdater::UpdateTimer(int secondsLeft) {
    if (secondsLeft < 0) secondsLeft = 0;
    // Stored before OptionalZero is called, because that reads this field to choose the padding.
    tempSeconds = secondsLeft % 60;
    if (Text* t = minutes.Get()) t->SetText(std::to_string(secondsLeft / 60));
    if (Text* t = seconds.Get()) t->SetText(OptionalZero() + std::to_string(tempSeconds));
    if (Text* t = nightCount.Get())
        if (RPGameController* night = RPGameController::Instance()) t->SetText(std::to_string(night->CurrentNight()));
}

}  // namespace gn::game
