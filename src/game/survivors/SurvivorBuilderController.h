// The builder at the base: opens the crafting window, as often as asked.
#pragma once
#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorBuilderController : public SurvivorController {
    GN_COMPONENT(SurvivorBuilderController, SurvivorController)
public:
    void Interact() override;
};

}  // namespace gn::game
