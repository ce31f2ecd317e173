// The player's preferences from the settings store, read defensively: the file is the
// user's to edit, so values outside what the options window offers are clamped, and a
// value of the wrong kind gives the default. The options window offers these ranges.
#pragma once

namespace gn::game {

class PlayerPrefs {
public:
    static constexpr int MinCameraSensitivity = 1, MaxCameraSensitivity = 10;
    static constexpr int MinMovementKnobOffset = 100, MaxMovementKnobOffset = 400;
    static constexpr int MinCameraFov = 30, MaxCameraFov = 80;
    static constexpr int DefaultMovementKnobOffset = 200;
    static constexpr int DefaultCameraFov = 40;

    static constexpr float MinCameraThreshold = 0.05f, MaxCameraThreshold = 1.0f;

    static int CameraSensitivity(int defaultValue);
    // The stored sensitivity with its decimals, and the stored threshold; clamped.
    static float CameraSensitivityValue(float defaultValue);
    static float CameraThreshold(float defaultValue);
    static int MovementKnobOffset();
    static int CameraFov();
};

}  // namespace gn::game
