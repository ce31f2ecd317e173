/*
 * Measures peak, RMS and upward crossings in one pass over every stride-th sample; empty or
 * invalid input gives zeros.
 */
#include "platform/audio/AudioLevels.h"

#include <algorithm>
#include <cmath>

namespace gn {

AudioLevels AudioLevels::Measure(const float* samples, size_t count, int sampleRate, size_t stride) {
    AudioLevels l;
    if (count == 0 || stride == 0 || sampleRate <= 0) return l;
    double sum = 0.0;
    size_t n = 0, crossings = 0;
    int sign = 0;
    const float band = 1e-3f;
    for (size_t i = 0; i < count; i += stride, ++n) {
        float s = samples[i];
        l.peak = std::max(l.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
        // Values within the band leave sign alone, so -0.5, 0.0005, 0.5 counts one crossing, while
        // a first positive sample counts none.
        if (s > band) {
            if (sign < 0) ++crossings;
            sign = 1;
        } else if (s < -band) {
            sign = -1;
        }
    }
    l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
    l.crossingsPerSecond = static_cast<float>(crossings) * static_cast<float>(sampleRate) / static_cast<float>(n);
    return l;
}

}  // namespace gn
