// A survivor who offers a rewarded video once a night. The offer counts as taken only by
// a video watched to the end: a skipped or failed one gives the night's offer back.
#pragma once
#include <string>

#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorRewardedAdBonus : public SurvivorController {
    GN_COMPONENT(SurvivorRewardedAdBonus, SurvivorController)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void OnEnable() override;
    bool HasReceivedBonusToday() const { return hasReceivedBonusToday; }
    // Whether the offer window is open and its video not yet over.
    bool IsAwaitingVideo() const { return awaiting_; }

    AdRewards rewardType = AdRewards::ExpMultiplierIncrease;
    std::string rewardDescription;
    bool hasReceivedBonusToday = false;

protected:
    bool RenewsDaily() const override { return true; }
    void NightEnded() override;

private:
    void StopAwaiting();
    EventConnection pressed_, ended_;
    bool awaiting_ = false;
    bool videoAsked_ = false;
};

}  // namespace gn::game
