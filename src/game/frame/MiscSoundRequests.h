// Asks the scene's effect-sound player for one of the short world sounds (doors, ladders,
// the fanfare) from anywhere below it in the include order: the player of the running
// scene listens; with none (a test world, a scene without one) nothing plays.
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/core/Event.h"

namespace gn::game {

class MiscSoundRequests {
public:
    static inline Event<MiscellanousSounds> OnMiscSoundRequested;
    static void Play(MiscellanousSounds sound) { OnMiscSoundRequested(sound); }
};

}  // namespace gn::game
