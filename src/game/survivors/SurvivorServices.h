// What survivors ask of the layers above them: the people's voices (the sound player)
// and the rewarded-video offer window. Until one is installed here a survivor goes
// without it: it speaks silently, and the ad-bonus survivor only gives its information.
#pragma once
#include <string>

#include "game/frame/Enumerations.h"
#include "game/frame/Installed.h"

namespace gn::game {

class ISurvivorVoice {
public:
    virtual ~ISurvivorVoice() = default;
    virtual void PlayPeopleSound(PeopleSounds sound, float pitch) = 0;
};

class IRewardedOfferWindow {
public:
    virtual ~IRewardedOfferWindow() = default;
    // Opens the offer window for reward with an already translated description; false
    // when there is no window to open.
    virtual bool SetupWindow(AdRewards reward, const std::string& description) = 0;
};

struct SurvivorServices {
    static inline Installed<ISurvivorVoice> voice;
    static inline Installed<IRewardedOfferWindow> rewardedOffer;
};

}  // namespace gn::game
