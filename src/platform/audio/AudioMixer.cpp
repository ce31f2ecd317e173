/*
 * Passes each new group volume through one check before storing it, so the stored levels stay
 * finite and within 0..1.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace gn {

namespace {

float Checked(float value, const char* what) {
    // Must precede the clamp: NaN compares false with both bounds and would pass through.
    if (!std::isfinite(value)) {
        Log::Warn("{} volume {} is not a number; using 1", what, value);
        return 1.0f;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void AudioMixer::SetMasterVolume(float value) { masterVolume_ = Checked(value, "master"); }
void AudioMixer::SetMusicVolume(float value) { musicVolume_ = Checked(value, "music"); }
void AudioMixer::SetEffectsVolume(float value) { effectsVolume_ = Checked(value, "effects"); }

}  // namespace gn
