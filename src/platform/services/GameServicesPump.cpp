/*
 * Hands over answers finished in the background once per frame.
 */
#include "platform/services/GameServicesPump.h"

#include "platform/services/GameServices.h"

namespace gn {

void GameServicesPump::FrameStart() { GameServices::Current().Poll(); }

}  // namespace gn
