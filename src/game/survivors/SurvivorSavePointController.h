// The survivor who keeps the diary: using her saves the adventure there and then.
#pragma once
#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorSavePointController : public SurvivorController {
    GN_COMPONENT(SurvivorSavePointController, SurvivorController)
public:
    void Interact() override;
};

}  // namespace gn::game
