// A general rewarded-video offer window: a description of what the video gives and the
// offer's button. The confirmation appears only once the video has been watched to the
// end; a skipped or failed video closes the window without it.
#pragma once
#include <string>

#include "game/frame/Enumerations.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Text;
}

namespace gn::game {

class RewardedButtonClick;

class RewardedAdWindowMultiController : public Behaviour {
    GN_COMPONENT(RewardedAdWindowMultiController, Behaviour)
public:
    static void Fields(FieldList& f);

    // description is already translated by the caller.
    void SetupWindow(AdRewards reward, const std::string& text);
    void DisplaySuccessfulRewardClaim(AdRewards reward);
    void ClaimRewardCloseWindow();
    bool AwaitingVideo() const { return awaitingVideo_; }

    void OnEnable() override;
    void OnDisable() override;

    Ref<RewardedButtonClick> button;
    Ref<Text> description;
    Ref<GameObject> rewardConfirmationWindow;
    Ref<Button> claimRewardButton;
    Ref<Button> closeWindowButton;

private:
    void VideoEnded(VideoResult result);
    EventConnection claim_, close_, pressed_, ended_;
    bool awaitingVideo_ = false;
};

}  // namespace gn::game
