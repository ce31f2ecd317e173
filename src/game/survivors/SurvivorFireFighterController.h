// The fire fighter at the base: gives the flamethrower once, unless it is already the
// player's (bought or found). Kept in the adventure record, so it survives saves.
#pragma once
#include <string>

#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorFireFighterController : public SurvivorController {
    GN_COMPONENT(SurvivorFireFighterController, SurvivorController)
public:
    static void Fields(FieldList& f);

    void Interact() override;

    std::string givingFlamethrowerMessage;
    std::string notGivingFlamethrowerMessage;
};

}  // namespace gn::game
