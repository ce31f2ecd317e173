// The trainer at the base: says a word and opens the skills window, as often as asked.
#pragma once
#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorTrainerController : public SurvivorController {
    GN_COMPONENT(SurvivorTrainerController, SurvivorController)
public:
    void Interact() override;
};

}  // namespace gn::game
