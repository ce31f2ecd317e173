// Whether the camera may shake (boss entries, explosions), and the one door through which
// anything shakes the view. The player can turn shaking off in the options, for comfort;
// stored in the settings store as "CameraShake" (1 on). With it off every shake asked for
// is dropped and the view stays still. Shakes are a decaying wobble computed from game
// time, so they draw nothing from the seeded random generator.
#pragma once
#include <string>

#include "platform/Math.h"

namespace gn::game {

class CameraShake {
public:
    static inline const std::string SettingsKey = "CameraShake";
    static bool Enabled();
    // Stored, not yet saved to disk; switching off also stops a shake under way.
    static void SetEnabled(bool value);

    // Starts (or strengthens) a shake of `strength` units that dies away over `seconds`;
    // nothing when shaking is off.
    static void Shake(float strength, float seconds);
    // The displacement to add to a camera's position this frame; zero when still.
    static Vector3 Offset();
    // Stops any shake at once (a new scene, a test).
    static void Reset();

private:
    static inline float strength_ = 0.0f;
    static inline float startTime_ = 0.0f;
    static inline float duration_ = 0.0f;
};

}  // namespace gn::game
