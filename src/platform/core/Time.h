// Game time, as the frame loop sets it. Game code reads these; only timeScale and
// targetFrameRate are set by game code.
#pragma once

namespace gn {

struct Time {
    static inline float deltaTime = 0.0f;          // scaled, clamped to maximumDeltaTime
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;               // scaled game time since start
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedUnscaledDeltaTime = 0.02f;
    static inline double fixedTime = 0.0;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
    static inline int targetFrameRate = -1;        // -1: as fast as the display allows

    static void Reset();
};

}  // namespace gn
