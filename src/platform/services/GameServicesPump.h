// Polls the installed game-services client at the start of every frame, so answers that
// came in the background reach their callbacks on the main thread. A provider that
// answers later makes sure the current world has one.
#pragma once
#include "platform/core/System.h"

namespace gn {

class GameServicesPump : public System {
public:
    void FrameStart() override;
};

}  // namespace gn
