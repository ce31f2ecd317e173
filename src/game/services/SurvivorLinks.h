// Gives the survivors their voices (the scene's sound player) and the rewarded-video
// offer window of the HUD. Installed once at start-up; each call asks for the running
// scene's sound player or window and does nothing without one.
#pragma once

namespace gn::game::SurvivorLinks {

void Install();

}  // namespace gn::game::SurvivorLinks
