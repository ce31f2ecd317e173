// The one door through which anything shakes the view (a bomb's blast, a boss landing).
// The player may switch shaking off in the settings ("CameraShake", on by default); then
// every shake asked for is dropped and the view stays still. Shakes are a decaying
// wobble computed from game time, so they draw nothing from the seeded random generator.
#pragma once
#include "platform/Math.h"

namespace gn::game {

class CameraShake {
public:
    static constexpr const char* SettingsKey = "CameraShake";

    // Whether shaking is allowed: the setting, 1 (the default) or 0.
    static bool Enabled();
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
