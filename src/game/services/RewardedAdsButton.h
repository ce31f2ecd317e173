// Put on a rewarded-video offer's button beside RewardedButtonClick: the button is
// pressable while a video is ready, a press shows the video, and a video watched to the
// end has the current mode's controller hand out the reward it keeps. However many such
// buttons are live, a watched video is paid once.
#pragma once
#include <string>

#include "platform/ads/RewardedVideos.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
}

namespace gn::game {

class RewardedAdsButton : public Behaviour {
    GN_COMPONENT(RewardedAdsButton, Behaviour)
public:
    static void Fields(FieldList& f);
    static inline const std::string GameId = "gravenight-local";

    Event<> OnAdReady;

    void ShowRewardedVideo();

    // After the press has reached RewardedButtonClick, which listens from OnEnable.
    void Start() override;
    void OnDestroy() override;

    std::string gameId = GameId;
    Ref<Button> myButton;
    std::string myPlacementId = RewardedVideos::DefaultPlacement;

private:
    void VideoReady(const std::string& placement);
    void VideoEnded(const std::string& placement, VideoResult result);
    EventConnection click_, ready_, ended_;
    bool shownHere_ = false;
};

}  // namespace gn::game
