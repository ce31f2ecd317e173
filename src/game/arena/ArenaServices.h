// What the arena asks of the shop and the rewarded videos. Until one is installed here the
// arena simply goes without it: the shop window opens empty and no reward claim is
// offered. Scores go to the platform's game-services client (platform/services).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/frame/Enumerations.h"
#include "game/frame/Installed.h"
#include "platform/core/Event.h"

namespace gn::game {

class IArenaShop {
public:
    virtual ~IArenaShop() = default;
    virtual void InitiateShopConfiguration() = 0;
    virtual void RerollShop() = 0;
    virtual void EnableRewardClaim() = 0;
};

// The adventure's side of the game-over window.
class IAdventureDeath {
public:
    virtual ~IAdventureDeath() = default;
    virtual bool IsDeathPermanent() const = 0;
    virtual void ForceDeleteSave() = 0;
    virtual void ApplyDeathPenalty() = 0;
};

struct ArenaServices {
    static inline Installed<IAdventureDeath> adventureDeath;
    static inline Installed<IArenaShop> shop;
    // Raised by every rewarded-video button when it is pressed, with its reward.
    static inline Event<AdRewards> OnRewardedButtonClicked;
    // Whether a continue after game over is offered; unset, the rewarded-video service
    // decides (whether it offers videos at all).
    static inline std::function<bool()> rewardedVideoReady;
};

}  // namespace gn::game
