/*
 * Registers the gun and weapon bases declared in the header.
 */
#include "game/player/PlayerGear.h"

#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(PlayerGun)
GN_REGISTER(PlayerWeapons)

}  // namespace gn::game
