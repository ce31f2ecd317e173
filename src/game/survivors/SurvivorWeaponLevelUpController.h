// The gunsmith at the base: opens the weapon-upgrade window, as often as asked.
#pragma once
#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorWeaponLevelUpController : public SurvivorController {
    GN_COMPONENT(SurvivorWeaponLevelUpController, SurvivorController)
public:
    void Interact() override;
};

}  // namespace gn::game
