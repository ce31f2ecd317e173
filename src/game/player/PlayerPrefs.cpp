#include "game/player/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/frame/GlobalVariables.h"
#include "platform/Settings.h"

namespace gn::game {

namespace {
// A sentinel no sane file holds tells "absent or unreadable" apart from a stored value.
constexpr int kUnread = std::numeric_limits<int>::min();

int ReadClamped(const char* key, int defaultValue, int lo, int hi) {
    int v = Settings::HasKey(key) ? Settings::GetInt(key, kUnread) : kUnread;
    if (v == kUnread) return defaultValue;
    return std::clamp(v, lo, hi);
}
}  // namespace

int PlayerPrefs::CameraSensitivity(int defaultValue) {
    return ReadClamped(GlobalVariables::CameraSensitivity, defaultValue, MinCameraSensitivity, MaxCameraSensitivity);
}

int PlayerPrefs::MovementKnobOffset() {
    return ReadClamped(GlobalVariables::MovementKnobOffset, DefaultMovementKnobOffset, MinMovementKnobOffset,
                       MaxMovementKnobOffset);
}

int PlayerPrefs::CameraFov() {
    return ReadClamped(GlobalVariables::CameraFov, DefaultCameraFov, MinCameraFov, MaxCameraFov);
}

}  // namespace gn::game
