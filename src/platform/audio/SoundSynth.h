// Turns sound definitions into mono samples. Deterministic: the same definition always
// gives the same samples (noise is seeded per voice).
#pragma once
#include <vector>

#include "platform/audio/SoundDefinition.h"

namespace gn {

class SoundSynth {
public:
    static constexpr int SampleRate = 44100;

    struct Options {
        int sampleRate = SampleRate;
        // Every oscillator frequency is multiplied by this (instruments play notes this way:
        // an instrument is authored at A4 = 440 Hz).
        float pitchRatio = 1.0f;
        // >= 0: each voice holds its sustain until this many seconds after it starts (a
        // held note), replacing the authored hold.
        float gate = -1.0f;
    };

    static std::vector<float> Render(const SoundDefinition& definition, const Options& options);
    static std::vector<float> Render(const SoundDefinition& definition) { return Render(definition, Options{}); }
    // Seconds the definition lasts with these options.
    static float Length(const SoundDefinition& definition, const Options& options);
};

}  // namespace gn
