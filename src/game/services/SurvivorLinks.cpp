/*
 * Plugs two stateless adapters into the slots of SurvivorServices, so that survivor code can ask
 * for a voice or a rewarded offer without including the sound player or the HUD. Install hands
 * over ownership of both; they keep no scene pointers between calls.
 */
#include "game/services/SurvivorLinks.h"

#include <memory>

#include "game/arena/CanvasController.h"
#include "game/audio/MiscSounds.h"
#include "game/services/RewardedAdWindowMultiController.h"
#include "game/survivors/SurvivorServices.h"
#include "platform/core/GameObject.h"

namespace gn::game::SurvivorLinks {

namespace {

class Voice : public ISurvivorVoice {
public:
    void PlayPeopleSound(PeopleSounds sound, float pitch) override {
        if (MiscSounds* sounds = MiscSounds::Instance()) sounds->PlayPeopleSound(sound, pitch);
    }
};

class OfferWindow : public IRewardedOfferWindow {
public:
    // Returns false when the hub, its window or the window's component is absent, so true means
    // the offer was passed on.
    bool SetupWindow(AdRewards reward, const std::string& description) override {
        CanvasController* hub = CanvasController::Instance();
        GameObject* window = hub ? hub->RewardedAdsController() : nullptr;
        auto* offer = window ? window->GetComponent<RewardedAdWindowMultiController>() : nullptr;
        if (!offer) return false;
        offer->SetupWindow(reward, description);
        return true;
    }
};

}  // namespace

void Install() {
    SurvivorServices::voice.Install(std::make_unique<Voice>());
    SurvivorServices::rewardedOffer.Install(std::make_unique<OfferWindow>());
}

}  // namespace gn::game::SurvivorLinks
