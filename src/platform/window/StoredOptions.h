// The player's display, sound and control options as the settings store keeps them, and
// putting them into effect: at start-up (after the settings are read) and whenever the
// options window saves. Each value is clamped to what the options window offers.
#pragma once
#include <string>

namespace gn {

class StoredOptions {
public:
    static inline const std::string MasterVolumeKey = "MasterVolume";    // float 0..1
    static inline const std::string MusicVolumeKey = "MusicVolume";      // float 0..1
    static inline const std::string EffectsVolumeKey = "EffectsVolume";  // float 0..1
    static inline const std::string MuteWhenUnfocusedKey = "MuteWhenUnfocused";    // int 0/1
    static inline const std::string PauseWhenUnfocusedKey = "PauseWhenUnfocused";  // int 0/1
    static inline const std::string FullscreenKey = "Fullscreen";        // int 0 windowed, 1 borderless
    static inline const std::string VSyncKey = "VSync";                  // int 0/1
    static inline const std::string FrameRateCapKey = "FrameRateCap";    // int, 0: none
    static inline const std::string InterfaceScaleKey = "InterfaceScale";  // float
    static inline const std::string ControllerDeadZoneKey = "ControllerDeadZone";  // float

    static constexpr float MinDeadZone = 0.05f, MaxDeadZone = 0.5f, DefaultDeadZone = 0.2f;
    static constexpr int MaxFrameRateCap = 240, MinFrameRateCap = 30;

    static float MasterVolume();
    static float MusicVolume();
    static float EffectsVolume();
    static bool MuteWhenUnfocused();
    static bool PauseWhenUnfocused();
    static bool Fullscreen();
    static bool VSync();
    static int FrameRateCap();  // 0: none
    static float InterfaceScale();
    static float ControllerDeadZone();

    // Puts every stored option into effect (the window's mode and vsync only when it is open).
    static void Apply();
    // The window gained or lost the focus: stops game time while away, when the player asked.
    static void FocusChanged(bool focused);

private:
    static inline float timeScaleBeforeFocusLoss_ = -1.0f;
};

}  // namespace gn
