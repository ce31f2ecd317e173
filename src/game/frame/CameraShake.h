// Whether the camera may shake (boss entries, explosions): the player can turn shaking
// off in the options, for comfort. Stored in the settings store as "CameraShake" (1 on).
#pragma once
#include <string>

namespace gn::game {

class CameraShake {
public:
    static inline const std::string SettingsKey = "CameraShake";
    static bool Enabled();
    static void SetEnabled(bool value);  // stored, not yet saved to disk
};

}  // namespace gn::game
