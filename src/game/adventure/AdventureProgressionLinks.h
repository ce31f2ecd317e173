// Lets the progression windows reach the adventure's night controller, which sits above
// them: the experience reads its night count and its experience bonus, the inventory's
// skateboard its trip to the base; and every zombie an adventure spawner makes gets its
// experience giver. Installed once at start-up; each call asks for the night controller
// of the running scene and does nothing without one.
#pragma once

namespace gn::game::AdventureProgressionLinks {

void Install();

}  // namespace gn::game::AdventureProgressionLinks
