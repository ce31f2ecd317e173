/*
 * Puts the process-wide clock and its settings back to their starting values, including a
 * timeScale or targetFrameRate that game code has changed.
 */
#include "platform/core/Time.h"

namespace gn {

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0;
    unscaledTime = 0.0;
    realtimeSinceStartup = 0.0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    fixedUnscaledDeltaTime = 0.02f;
    fixedTime = 0.0;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
    inFixedTimeStep = false;
    targetFrameRate = -1;
}

}  // namespace gn
