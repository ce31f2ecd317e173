/*
 * Reads the player's options out of Settings, limits them to usable values and pushes them into
 * the audio, interface, input, timing and window classes. The getters keep no copy, so each call
 * sees the settings as they stand, and Apply runs through them in one pass. FocusChanged works
 * apart from Apply: a focus loss saves the time scale and the next gain puts it back.
 */
#include "platform/window/StoredOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Window.h"

namespace gn {

namespace {
float Unit(const std::string& key) {
    float v = Settings::GetFloat(key, 1.0f);
    // Clamping would let NaN through, so non-finite values become full volume: 1.7 gives 1, -0.2
    // gives 0, NaN gives 1.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

float StoredOptions::MasterVolume() { return Unit(MasterVolumeKey); }
float StoredOptions::MusicVolume() { return Unit(MusicVolumeKey); }
float StoredOptions::EffectsVolume() { return Unit(EffectsVolumeKey); }
bool StoredOptions::MuteWhenUnfocused() { return Settings::GetInt(MuteWhenUnfocusedKey, 1, 0, 1) != 0; }
bool StoredOptions::PauseWhenUnfocused() { return Settings::GetInt(PauseWhenUnfocusedKey, 1, 0, 1) != 0; }
bool StoredOptions::Fullscreen() { return Settings::GetInt(FullscreenKey, 0, 0, 1) != 0; }
bool StoredOptions::VSync() { return Settings::GetInt(VSyncKey, 1, 0, 1) != 0; }

int StoredOptions::FrameRateCap() {
    int v = Settings::GetInt(FrameRateCapKey, 0, 0, MaxFrameRateCap);
    // Zero means no cap and must survive the lower limit; a stored 12 becomes 30.
    return v == 0 ? 0 : std::max(v, MinFrameRateCap);
}

float StoredOptions::InterfaceScale() {
    float v = Settings::GetFloat(InterfaceScaleKey, 1.0f);
    return std::isfinite(v) ? std::clamp(v, Canvas::MinInterfaceScale, Canvas::MaxInterfaceScale) : 1.0f;
}

float StoredOptions::ControllerDeadZone() {
    float v = Settings::GetFloat(ControllerDeadZoneKey, DefaultDeadZone);
    return std::isfinite(v) ? std::clamp(v, MinDeadZone, MaxDeadZone) : DefaultDeadZone;
}

void StoredOptions::Apply() {
    AudioMixer::SetMasterVolume(MasterVolume());
    AudioMixer::SetMusicVolume(MusicVolume());
    AudioMixer::SetEffectsVolume(EffectsVolume());
    AudioListener::muteWhenUnfocused = MuteWhenUnfocused();
    Canvas::interfaceScale = InterfaceScale();
    Input::controllerDeadZone = ControllerDeadZone();
    int cap = FrameRateCap();
    Time::targetFrameRate = cap > 0 ? cap : -1;
    InputBindings::Load();
    if (Window::IsOpen()) {
        bool full = Fullscreen();
        // SetFullScreen also writes and saves the setting, so it is called only when the mode
        // really differs.
        if (Window::IsFullScreen() != full) Window::SetFullScreen(full);
        Window::SetVSync(VSync());
    }
}

void StoredOptions::FocusChanged(bool focused) {
    if (!focused) {
        // A game already at scale 0 saves nothing, so regaining the focus leaves it stopped.
        if (PauseWhenUnfocused() && Time::timeScale > 0.0f) {
            timeScaleBeforeFocusLoss_ = Time::timeScale;
            Time::timeScale = 0.0f;
        }
        return;
    }
    // Resume only what this stopped: a pause window opened meanwhile keeps the game paused.
    if (timeScaleBeforeFocusLoss_ > 0.0f && Time::timeScale == 0.0f) Time::timeScale = timeScaleBeforeFocusLoss_;
    // Cleared even when nothing was restored, so an old scale cannot come back on a later gain.
    timeScaleBeforeFocusLoss_ = -1.0f;
}

}  // namespace gn
