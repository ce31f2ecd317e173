// The thief at the base: once a night he shares what he lifted, a sum plus the
// adventure's luck. Ready to pay from the moment he is rescued.
#pragma once
#include <string>

#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorThiefController : public SurvivorController {
    GN_COMPONENT(SurvivorThiefController, SurvivorController)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    bool HasPaidToday() const { return hasPaidToday; }

    std::string payString;
    std::string noPayString;
    int amountToPay = 10;
    bool hasPaidToday = false;

protected:
    bool RenewsDaily() const override { return true; }
    void NightEnded() override { hasPaidToday = false; }
};

}  // namespace gn::game
