// Loudness and pitch measurements of a stretch of samples (tests, tools, the benchmark).
#pragma once
#include <cstddef>
#include <vector>

namespace gn {

struct AudioLevels {
    float peak = 0.0f;
    float rms = 0.0f;
    // Upward sign changes per second, with a small dead band so noise near 0 is not counted.
    float crossingsPerSecond = 0.0f;

    // Every stride-th sample from offset (stride 2 reads one channel of interleaved stereo).
    static AudioLevels Measure(const float* samples, size_t count, int sampleRate, size_t stride = 1);
    static AudioLevels Measure(const std::vector<float>& samples, int sampleRate) {
        return Measure(samples.data(), samples.size(), sampleRate);
    }
};

}  // namespace gn
