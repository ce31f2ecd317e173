/*
 * Follows one offer from its press to the end of its video. A press sets awaitingVideo_, the next
 * OnVideoEnded clears it, and the result decides between showing the confirmation and closing.
 * Events are connected while the window is enabled, so SetupWindow fills it first and activates it
 * last. The reward is not granted here: RewardedAdsButton sees to that when it hears the same
 * event.
 */
#include "game/services/RewardedAdWindowMultiController.h"

#include "game/services/RewardedButtonClick.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(RewardedAdWindowMultiController)

void RewardedAdWindowMultiController::Fields(FieldList& f) {
    f.Add("button", &RewardedAdWindowMultiController::button)
        .Add("description", &RewardedAdWindowMultiController::description)
        .Add("rewardConfirmationWindow", &RewardedAdWindowMultiController::rewardConfirmationWindow)
        .Add("claimRewardButton", &RewardedAdWindowMultiController::claimRewardButton)
        .Add("closeWindowButton", &RewardedAdWindowMultiController::closeWindowButton)
        .Method("ClaimRewardCloseWindow", &RewardedAdWindowMultiController::ClaimRewardCloseWindow);
}

void RewardedAdWindowMultiController::OnEnable() {
    if (Button* b = claimRewardButton.Get()) claim_ = Connect(b->onClick, [this] { ClaimRewardCloseWindow(); });
    if (Button* b = closeWindowButton.Get()) close_ = Connect(b->onClick, [this] { ClaimRewardCloseWindow(); });
    // The press only asks for the video; what the window says waits for its end.
    // (Its own button only: another offer's video is none of this window's business.)
    if (RewardedButtonClick* offer = button.Get())
        if (Button* b = offer->GetComponent<Button>()) pressed_ = Connect(b->onClick, [this] { awaitingVideo_ = true; });
    // The event is shared by all rewarded videos, so VideoEnded relies on awaitingVideo_ to tell
    // whether this window's offer was pressed.
    ended_ = Connect(RewardedVideos::Get().OnVideoEnded,
                     [this](const std::string&, VideoResult result) { VideoEnded(result); });
}

void RewardedAdWindowMultiController::OnDisable() {
    claim_.Disconnect();
    close_.Disconnect();
    pressed_.Disconnect();
    ended_.Disconnect();
    // Without this reset, a window closed during its video would, once reopened, take the end of
    // another offer's video for its own.
    awaitingVideo_ = false;
}

void RewardedAdWindowMultiController::SetupWindow(AdRewards reward, const std::string& text) {
    if (RewardedButtonClick* b = button.Get()) b->SetReward(reward);
    if (Text* t = description.Get()) t->SetText(text);
    // Hidden before activation, so a confirmation left from an earlier offer does not appear with
    // the new one.
    if (GameObject* confirmation = rewardConfirmationWindow.Get()) confirmation->SetActive(false);
    GetGameObject()->SetActive(true);
}

void RewardedAdWindowMultiController::VideoEnded(VideoResult result) {
    if (!awaitingVideo_) return;
    awaitingVideo_ = false;
    if (result == VideoResult::Finished) {
        DisplaySuccessfulRewardClaim(button ? button->Reward() : AdRewards::ShopMoney);
    } else {
        ClaimRewardCloseWindow();
    }
}

void RewardedAdWindowMultiController::DisplaySuccessfulRewardClaim(AdRewards) {
    if (GameObject* confirmation = rewardConfirmationWindow.Get()) confirmation->SetActive(true);
}

// The claim and close buttons both end here, as does a skipped or failed video. It just hides
// objects, so closing after a finished video withdraws no reward.
void RewardedAdWindowMultiController::ClaimRewardCloseWindow() {
    if (GameObject* confirmation = rewardConfirmationWindow.Get()) confirmation->SetActive(false);
    GetGameObject()->SetActive(false);
}

}  // namespace gn::game
