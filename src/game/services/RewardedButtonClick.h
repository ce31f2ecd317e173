// Put on a rewarded-video offer's button: a press announces which reward the player has
// asked for, so the mode controller can keep it until the video has been watched.
#pragma once
#include "game/arena/ArenaServices.h"
#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
}

namespace gn::game {

class RewardedButtonClick : public Behaviour {
    GN_COMPONENT(RewardedButtonClick, Behaviour)
public:
    static void Fields(FieldList& f);

    // Raised by every press of any such button; the arena declares it so that its game
    // controller can listen without knowing this layer.
    static inline Event<AdRewards>& OnRewardedButtonClicked = ArenaServices::OnRewardedButtonClicked;

    AdRewards Reward() const { return reward; }
    void SetReward(AdRewards value) { reward = value; }
    void ButtonClicked();

    void OnEnable() override;
    void OnDisable() override;

    AdRewards reward = AdRewards::ShopMoney;
    Ref<Button> button;

private:
    EventConnection click_;
};

}  // namespace gn::game
