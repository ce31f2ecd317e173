#include "game/services/RewardedAdsButton.h"

#include "game/adventure/RPGameController.h"
#include "game/arena/GameController.h"
#include "game/frame/GlobalVariables.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"

namespace gn::game {

GN_REGISTER(RewardedAdsButton)

void RewardedAdsButton::Fields(FieldList&) {}

void RewardedAdsButton::Start() {
    RewardedVideos& videos = RewardedVideos::Get();
    ready_ = Connect(videos.OnVideoReady, [this](const std::string& p) { VideoReady(p); });
    ended_ = Connect(videos.OnVideoEnded, [this](const std::string& p, VideoResult r) { VideoEnded(p, r); });
    videos.Initialize(gameId, false);
    myButton.Reset(GetComponent<Button>());
    if (Button* b = myButton.Get()) {
        b->SetInteractable(videos.IsReady(myPlacementId));
        click_ = Connect(b->onClick, [this] { ShowRewardedVideo(); });
    }
}

void RewardedAdsButton::OnDestroy() {
    // The service outlives the scene: it must not call a button that is gone.
    click_.Disconnect();
    ready_.Disconnect();
    ended_.Disconnect();
}

void RewardedAdsButton::ShowRewardedVideo() {
    shownHere_ = true;
    RewardedVideos::Get().Show(myPlacementId);
}

void RewardedAdsButton::VideoReady(const std::string& placement) {
    if (placement != myPlacementId) return;
    if (Button* b = myButton.Get()) b->SetInteractable(true);
    OnAdReady();
}

void RewardedAdsButton::VideoEnded(const std::string&, VideoResult result) {
    // The video just shown is spent; the button waits for the next one.
    if (Button* b = myButton.Get()) b->SetInteractable(RewardedVideos::Get().IsReady(myPlacementId));
    bool mine = shownHere_;
    shownHere_ = false;
    if (result == VideoResult::Failed) {
        // Said once, by the button that asked for the video.
        if (mine) Log::Warn("The ad did not finish due to an error.");
        return;
    }
    if (result != VideoResult::Finished) return;
    // Every live button hears the end; the first one pays, the others find it taken.
    if (!RewardedVideos::Get().TakeReward()) return;
    if (GlobalVariables::GameMode == GameMode::Arena) {
        if (GameController* game = GameController::Instance()) game->ConsumeReward();
    } else if (RPGameController* night = RPGameController::Instance()) {
        night->ConsumeReward();
    } else {
        Log::Debug("a watched video has no adventure controller to hand its reward to");
    }
}

}  // namespace gn::game
