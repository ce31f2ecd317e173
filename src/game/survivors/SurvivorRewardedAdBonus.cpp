/*
 * Opens a rewarded-video offer and follows its outcome through two events. The night's offer is
 * marked as used once the window opens; a button press for this reward then links the next video
 * end to this survivor. StopAwaiting() drops both connections after that video or at the night's
 * end.
 */
#include "game/survivors/SurvivorRewardedAdBonus.h"

#include "game/arena/ArenaServices.h"
#include "game/survivors/SurvivorServices.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/localisation/Localisation.h"

namespace gn::game {

GN_REGISTER(SurvivorRewardedAdBonus)

void SurvivorRewardedAdBonus::Fields(FieldList& f) {
    f.Add("rewardType", &SurvivorRewardedAdBonus::rewardType)
        .Add("rewardDescription", &SurvivorRewardedAdBonus::rewardDescription);
}

void SurvivorRewardedAdBonus::OnEnable() {
    hasReceivedBonusToday = false;
    SurvivorController::OnEnable();
}

void SurvivorRewardedAdBonus::Interact() {
    PlayNPCSound();
    if (hasReceivedBonusToday) {
        SurvivorController::Interact();
        return;
    }
    IRewardedOfferWindow* window = SurvivorServices::rewardedOffer.Get();
    if (!window || !window->SetupWindow(rewardType, Localisation::Translate(rewardDescription))) {
        // No offer window here: say something rather than take the night's offer for nothing.
        SurvivorController::Interact();
        return;
    }
    // Set only after SetupWindow() has returned true, so a window that fails to open costs
    // nothing.
    hasReceivedBonusToday = true;
    // The window's own button asks for the video; its end decides whether the offer was used.
    awaiting_ = true;
    videoAsked_ = false;
    // The event carries presses for other rewards too, so the type is compared before the video
    // counts as this survivor's.
    pressed_ = Connect(ArenaServices::OnRewardedButtonClicked, [this](AdRewards r) {
        if (awaiting_ && r == rewardType) videoAsked_ = true;
    });
    ended_ = Connect(RewardedVideos::Get().OnVideoEnded, [this](const std::string&, VideoResult result) {
        // A video that ends without a press for this reward came from elsewhere and must not
        // change the offer.
        if (!awaiting_ || !videoAsked_) return;
        if (result != VideoResult::Finished) hasReceivedBonusToday = false;
        StopAwaiting();
    });
}

void SurvivorRewardedAdBonus::NightEnded() {
    hasReceivedBonusToday = false;
    // Disconnecting keeps a late result of the old video from touching the new night's offer.
    StopAwaiting();
}

void SurvivorRewardedAdBonus::StopAwaiting() {
    awaiting_ = false;
    videoAsked_ = false;
    pressed_.Disconnect();
    ended_.Disconnect();
}

}  // namespace gn::game
