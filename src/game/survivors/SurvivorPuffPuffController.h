// The survivor with the pipe at the base: a puff in the dark (the screen fades out and
// back) and the player is 30 health better, up to the maximum.
#pragma once
#include "game/survivors/SurvivorController.h"
#include "platform/core/Routine.h"

namespace gn::game {

class SurvivorPuffPuffController : public SurvivorController {
    GN_COMPONENT(SurvivorPuffPuffController, SurvivorController)
public:
    static constexpr int HealthGiven = 30;
    static constexpr float DarkSeconds = 1.1f;

    void Interact() override;
    // Switched off in the dark (its routine stops with it): the screen is lit again.
    void OnDisable() override;
    bool IsPuffing() const { return puffing_; }

private:
    Routine PuffPuffRoutine();
    RoutineHandle puff_;
    bool puffing_ = false;
};

}  // namespace gn::game
