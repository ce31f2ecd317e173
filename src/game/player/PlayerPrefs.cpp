#include "game/player/PlayerPrefs.h"

#include <algorithm>

#include "game/frame/GlobalVariables.h"
#include "platform/Settings.h"

namespace gn::game {

namespace {
// Every stored number clamps into the range, whatever its size; only a missing value or
// one of the wrong kind gives the default.
int ReadClamped(const char* key, int defaultValue, int lo, int hi) { return Settings::GetInt(key, defaultValue, lo, hi); }
}  // namespace

int PlayerPrefs::CameraSensitivity(int defaultValue) {
    return ReadClamped(GlobalVariables::CameraSensitivity, defaultValue, MinCameraSensitivity, MaxCameraSensitivity);
}

float PlayerPrefs::CameraSensitivityValue(float defaultValue) {
    float v = Settings::GetFloat(GlobalVariables::CameraSensitivity, defaultValue);
    return std::clamp(v, static_cast<float>(MinCameraSensitivity), static_cast<float>(MaxCameraSensitivity));
}

float PlayerPrefs::CameraThreshold(float defaultValue) {
    return std::clamp(Settings::GetFloat(GlobalVariables::CameraThreshold, defaultValue), MinCameraThreshold,
                      MaxCameraThreshold);
}

int PlayerPrefs::MovementKnobOffset() {
    return ReadClamped(GlobalVariables::MovementKnobOffset, DefaultMovementKnobOffset, MinMovementKnobOffset,
                       MaxMovementKnobOffset);
}

int PlayerPrefs::CameraFov() {
    return ReadClamped(GlobalVariables::CameraFov, DefaultCameraFov, MinCameraFov, MaxCameraFov);
}

}  // namespace gn::game
