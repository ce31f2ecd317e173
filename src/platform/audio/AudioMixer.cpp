#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/audio/AudioListener.h"

namespace gn {

namespace {

float Checked(float value, const char* what) {
    if (!std::isfinite(value)) {
        Log::Warn("{} volume {} is not a number; using 1", what, value);
        return 1.0f;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

float AudioMixer::MasterVolume() { return AudioListener::volume; }
void AudioMixer::SetMasterVolume(float value) { AudioListener::volume = Checked(value, "master"); }
void AudioMixer::SetMusicVolume(float value) { musicVolume_ = Checked(value, "music"); }
void AudioMixer::SetEffectsVolume(float value) { effectsVolume_ = Checked(value, "effects"); }

}  // namespace gn
