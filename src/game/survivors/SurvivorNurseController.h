// The nurse at the base: every few nights she has a med kit ready, which goes into the
// player's inventory even when it is full. The count of nights starts again only when
// a kit is taken.
#pragma once
#include <string>

#include "game/survivors/SurvivorController.h"

namespace gn::game {

class MiscItem;

class SurvivorNurseController : public SurvivorController {
    GN_COMPONENT(SurvivorNurseController, SurvivorController)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void PrepareMedKit();
    void OnEnable() override;

    int CurrentlyPassedDays() const { return currentlyPassedDays; }
    bool HasClaimedMedKitToday() const { return hasClaimedMedKitToday; }

    int daysToProduceMeds = 3;
    int currentlyPassedDays = 0;
    std::string claimMedkitString;
    std::string claimedMedkitString;
    const MiscItem* medKitItem = nullptr;
    bool hasClaimedMedKitToday = true;

protected:
    bool RenewsDaily() const override { return true; }
    void NightEnded() override { PrepareMedKit(); }
};

}  // namespace gn::game
