/*
 * Runs the summary window from its opening to one of its two ways out. OnEnable connects the
 * buttons and the save event, starts the label check and sends the scores; OnDisable drops those
 * connections again. The video connection is held longer, from Awake to OnDestroy. Both exits test
 * leaving_, which GoToMainMenu sets and the next OnEnable clears.
 */
#include "game/adventure/NightSummaryController.h"

#include "game/adventure/AdventurePause.h"
#include "game/adventure/RPGLeaderboardsController.h"
#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/FadeInOutController.h"
#include "game/frame/RPGPlayerData.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(NightSummaryController)

void NightSummaryController::Fields(FieldList& f) {
    f.Add("continueButton", &NightSummaryController::continueButton)
        .Add("quitButton", &NightSummaryController::quitButton)
        .Add("continueButtonText", &NightSummaryController::continueButtonText)
        .Add("adController", &NightSummaryController::adController)
        .Add("summaryShort", &NightSummaryController::summaryShort)
        .Add("loadingButtonPhrase", &NightSummaryController::loadingButtonPhrase)
        .Add("continueButtonPhrase", &NightSummaryController::continueButtonPhrase)
        .Add("saveSuccessString", &NightSummaryController::saveSuccessString)
        .Method("StartNextNight", &NightSummaryController::StartNextNight)
        .Method("GoToMainMenu", &NightSummaryController::GoToMainMenu);
}

// Keeps the first controller found: the night controller's own is preferred, and the scene is
// searched only when there is none. The reference may stay empty, which is why OnEnable calls this
// again.
void NightSummaryController::FindSaveController() {
    if (saveController) return;
    if (RPGameController* night = RPGameController::Instance())
        if (RPGSaveFileController* save = night->SaveController()) {
            saveController.Reset(save);
            return;
        }
    saveController.Reset(FindObjectOfType<RPGSaveFileController>());
}

void NightSummaryController::Awake() {
    FindSaveController();
    // A video that becomes ready is what makes the offer's button pressable (and raise its
    // OnAdReady); the summary sits below the video button's layer, so it hears the service.
    adReady_ = Connect(RewardedVideos::Get().OnVideoReady, [this](const std::string&) { ChangeButtonTitle(); });
}

void NightSummaryController::OnDestroy() { adReady_.Disconnect(); }

void NightSummaryController::OnEnable() {
    // Matched by Closed in OnDisable; a new way of closing the window must still pass through
    // there, or the count of openings and closings no longer agrees.
    AdventurePause::Opened();
    leaving_ = false;
    if (Button* b = continueButton.Get()) {
        // Continue never waits for a video: the next night is always one press away.
        b->SetInteractable(true);
        continueClick_ = Connect(b->onClick, [this] { StartNextNight(); });
    }
    if (Button* b = quitButton.Get()) quitClick_ = Connect(b->onClick, [this] { GoToMainMenu(); });
    // The save controller may have come into the scene after this window was made.
    FindSaveController();
    if (RPGSaveFileController* save = saveController.Get())
        saveSuccess_ = Connect(save->OnSaveSuccess, [this] { DisplaySaveSuccess(); });
    StartRoutine(LabelCheckRoutine());
    ReportAllScores();
}

void NightSummaryController::OnDisable() {
    continueClick_.Disconnect();
    quitClick_.Disconnect();
    saveSuccess_.Disconnect();
    AdventurePause::Closed();
}

void NightSummaryController::SetSummaryShort(const std::string& outcome) {
    if (Text* t = summaryShort.Get()) t->SetText(outcome);
}

// The phrase is added to whatever text is showing, so SetSummaryShort has to come first: called
// afterwards, it replaces the confirmation too. Each further success while the window is open adds
// the phrase once more.
void NightSummaryController::DisplaySaveSuccess() {
    Text* t = summaryShort.Get();
    if (!t) return;
    t->SetText(t->GetText() + Localisation::Translate(saveSuccessString));
}

Routine NightSummaryController::LabelCheckRoutine() {
    // Waiting for the end of the frame lets the label follow changes made to the button after
    // OnEnable. As OnEnable makes the button pressable, the loading phrase shows only if the
    // button is missing or has been made unpressable since.
    co_await WaitEndOfFrame{};
    Button* b = continueButton.Get();
    bool pressable = b && b->IsInteractable();
    if (Text* t = continueButtonText.Get()) t->SetPhraseKey(pressable ? continueButtonPhrase : loadingButtonPhrase);
}

void NightSummaryController::ChangeButtonTitle() {
    if (Text* t = continueButtonText.Get()) t->SetPhraseKey(continueButtonPhrase);
}

void NightSummaryController::ReportAllScores() {
    RPGameController* night = RPGameController::Instance();
    RPGLeaderboardsController* boards = night ? night->LeaderboardsController() : nullptr;
    if (!boards) return;
    // The window opens before the night just ended is counted: after the first night this
    // reports 0 nights.
    boards->ReportScore(night->NightsPassed(), Leaderboards::NightsPassed);
    RPGPlayerData* record = RPGPlayerData::Instance();
    // A missing record is reported as 0 for both the level and the placed items, not skipped; only
    // a missing night or leaderboards controller stops the reports altogether.
    boards->ReportScore(record ? record->Level() : 0, Leaderboards::ExpLevel);
    int64_t placed = record && record->itemsInBase ? record->itemsInBase->Count() : 0;
    boards->ReportScore(placed, Leaderboards::CraftedItems);
}

void NightSummaryController::StartNextNight() {
    if (leaving_) return;
    // The window is switched off before the new night is started. The fade comes last and is
    // optional: without a hub or a fade controller the night starts all the same.
    GetGameObject()->SetActive(false);
    if (RPGameController* night = RPGameController::Instance()) night->StartNewNight();
    if (CanvasController* hub = CanvasController::Instance())
        if (FadeInOutController* fade = hub->FadeInOut()) fade->FadeOut();
}

void NightSummaryController::GoToMainMenu() {
    if (leaving_) return;
    // Set before the leaving begins, because the window is not switched off here and its buttons
    // stay connected: a second press, or a press of continue, then returns at once.
    leaving_ = true;
    RPGameController::PrepareToLeave();
    StartRoutine(RPGameController::LeaveForMainMenuRoutine());
}

}  // namespace gn::game
