/*
 * Renders a sound definition into a buffer of mono samples. AddVoice adds each voice to a shared
 * mix in blocks of 32 samples: pitch, tremolo and filter sweeps are set at the start of a block,
 * then the samples pass through oscillator, filters, drive and envelope. Phase, noise state and
 * filter memory carry over between blocks, so blocks must run in order. Render then filters,
 * drives and scales the whole mix, and finally either blends the tail into the head for a loop or
 * fades the end. Value ranges are not checked here; the formulas count on
 * SoundDefinition::Validate having done so.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace gn {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Pitch, modulation and filter sweeps are recomputed once per block; cheap and smooth enough.
constexpr int kBlock = 32;

// Resonant two-pole filter (the usual cookbook forms), transposed direct form II.
class Biquad {
public:
    // Replaces the coefficients but keeps the filter memory, so a sweep can call this for each
    // block without a jump in the output.
    void Set(FilterType type, float cutoff, float q, float rate) {
        // The cutoff has to stay below half the sample rate, where alpha would turn negative and
        // the filter unstable. At 44100 Hz the limit is 19845, so an authored 20000 is lowered.
        cutoff = std::clamp(cutoff, 10.0f, rate * 0.45f);
        float w0 = kTwoPi * cutoff / rate;
        float cw = std::cos(w0), alpha = std::sin(w0) / (2.0f * q);
        // Dividing every coefficient by a0 up front saves Process a division per sample.
        float a0 = 1.0f + alpha;
        switch (type) {
            case FilterType::Lowpass:
                b0_ = b2_ = (1.0f - cw) * 0.5f / a0;
                b1_ = (1.0f - cw) / a0;
                break;
            case FilterType::Highpass:
                b0_ = b2_ = (1.0f + cw) * 0.5f / a0;
                b1_ = -(1.0f + cw) / a0;
                break;
            case FilterType::Bandpass:
                // This form peaks at gain 1 whatever q is; a higher q only narrows the band.
                b0_ = alpha / a0;
                b1_ = 0.0f;
                b2_ = -alpha / a0;
                break;
        }
        a1_ = -2.0f * cw / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float Process(float x) {
        float y = b0_ * x + z1_;
        // z1_ needs the previous z2_, so it must be updated first.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Points into the definition being rendered, which must outlive this state.
struct FilterState {
    const SoundFilter* def;
    Biquad biquad;
    float CutoffAt(float u) const {
        if (def->frequencyEnd <= 0.0f) return def->frequency;
        // Sweeps by equal ratios, which sounds even to the ear: 200 to 3200 Hz passes 800 Hz
        // halfway.
        return def->frequency * std::pow(def->frequencyEnd / def->frequency, std::clamp(u, 0.0f, 1.0f));
    }
};

class Noise {
public:
    // A state of 0 would stay 0 under the shifts and xors below, so seed 0 becomes 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float White() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Scales the 32-bit state to -1..1; 2147483648 gives 0.
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }
    // Three leaky integrators approximate a -3 dB/octave slope.
    float Pink() {
        float w = White();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.22f;
    }

private:
    uint32_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

// Softens the step at each wrap of a naive saw or square (fewer audible aliasing tones).
inline float PolyBlep(float t, float dt) {
    // t is the phase and dt its step per sample, so only the samples within one step of the wrap
    // are changed. With dt 0.01, phase 0.995 gives 0.25 and phase 0.005 gives -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One cycle of a sine, looked up with linear interpolation (far cheaper than std::sin and
// within 1e-6 of it).
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // The extra entry at kSize lets At read i + 1 for the last slot without wrapping.
        for (int i = 0; i <= kSize; ++i) table_[i] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
    }
    float At(float phase) const {  // phase in [0, 1)
        float x = phase * kSize;
        int i = static_cast<int>(x);
        return table_[i] + (table_[i + 1] - table_[i]) * (x - static_cast<float>(i));
    }

private:
    float table_[kSize + 1];
};
// Filled once during static initialization and only read afterwards, so renders can share it.
const SineTable kSine;

// Dividing by tanh(g) keeps an input of 1 at 1 while quieter input is lifted: with drive 1, g is 5
// and 0.1 becomes about 0.46. Drive 0 returns the input untouched, even beyond 1.
inline float Saturate(float x, float drive) {
    if (drive <= 0.0f) return x;
    float g = 1.0f + drive * 4.0f;
    return std::tanh(g * x) / std::tanh(g);
}

struct EnvelopeShape {
    float attack, decay, sustain, hold, release;
    float Length() const { return attack + decay + hold + release; }
    // Linear attack; decay and release fall fast then slowly, as struck things do.
    float At(float t) const {
        // Each stage is entered only if t is less than its length, so a stage of length 0 is
        // skipped and never divided by.
        if (t < attack) return t / attack;
        t -= attack;
        if (t < decay) {
            float u = 1.0f - t / decay;
            // With sustain 0.4, halfway through the decay u is 0.5 and the level is 0.4 + 0.6 *
            // 0.25 = 0.55.
            return sustain + (1.0f - sustain) * u * u;
        }
        t -= decay;
        if (t < hold) return sustain;
        t -= hold;
        if (t < release) {
            float u = 1.0f - t / release;
            return sustain * u * u;
        }
        return 0.0f;
    }
};

EnvelopeShape ShapeOf(const SoundVoice& v, float gate) {
    const Envelope& e = v.envelope;
    EnvelopeShape s{e.attack, e.decay, e.sustain, e.hold, e.release};
    // The gate counts from the voice's start, so attack and decay are taken off: gate 0.5 with
    // 0.01 and 0.1 holds for 0.39 s. A gate shorter than both gives hold 0, and the release still
    // waits for the decay to finish.
    if (gate >= 0.0f) s.hold = std::max(0.0f, gate - e.attack - e.decay);
    // Without a decay the attack lands straight on the sustain level.
    if (s.decay <= 0.0f) s.decay = 0.0f;
    return s;
}

}  // namespace

float SoundSynth::Length(const SoundDefinition& d, const Options& o) {
    // With a gate the authored duration is ignored and the sound lasts until the last release
    // ends.
    if (o.gate < 0.0f) return d.Length();
    float end = 0.0f;
    for (auto& v : d.voices) end = std::max(end, v.start + ShapeOf(v, o.gate).Length());
    return end;
}

namespace {

void AddVoice(const SoundVoice& v, size_t index, const SoundSynth::Options& o, std::vector<float>& mix) {
    const float rate = static_cast<float>(o.sampleRate);
    const EnvelopeShape env = ShapeOf(v, o.gate);
    const size_t first = static_cast<size_t>(std::lround(v.start * rate));
    // A voice can start after an authored duration has ended. Leaving here also keeps the
    // subtraction below from wrapping around.
    if (first >= mix.size()) return;
    const size_t count = std::min(static_cast<size_t>(std::lround(env.Length() * rate)), mix.size() - first);
    // Used as a divisor for slides and sweeps, so it must not be 0.
    const float length = std::max(env.Length(), 1e-4f);
    const float slideTime = v.slideTime > 0.0f ? v.slideTime : length;
    const bool noise = v.wave == Waveform::Noise || v.wave == Waveform::PinkNoise;
    const bool sampleAndHold = noise && v.frequency > 0.0f;

    std::vector<FilterState> filters;
    filters.reserve(v.filters.size());
    for (auto& f : v.filters) filters.push_back({&f, {}});
    // Voices without a seed get one from their position, so two noise voices differ. Reordering
    // such voices changes how they sound.
    Noise rng(v.seed ? v.seed : 0x9E3779B9u * static_cast<uint32_t>(index + 1));

    float phase = 0.0f, held = 0.0f;
    bool firstHold = true;
    float* out = mix.data() + first;
    for (size_t blockStart = 0; blockStart < count; blockStart += kBlock) {
        const float t = static_cast<float>(blockStart) / rate;
        float freq = v.frequency;
        if (v.frequencyEnd > 0.0f && freq > 0.0f) {
            // Stops at 1, so the voice stays on frequencyEnd once the slide is over. Halfway from
            // 220 to 110 Hz the exponential curve gives about 155.6 and the linear one 165.
            float u = std::min(t / slideTime, 1.0f);
            freq = v.slideCurve == SlideCurve::Exponential ? freq * std::pow(v.frequencyEnd / freq, u)
                                                           : freq + (v.frequencyEnd - freq) * u;
        }
        if (v.vibrato.depth > 0.0f && v.vibrato.rate > 0.0f)
            freq *= std::exp2(v.vibrato.depth * std::sin(kTwoPi * v.vibrato.rate * t) / 12.0f);
        // Scales the hold rate of noise as well, but not the filter cutoffs.
        freq *= o.pitchRatio;
        // At most half a cycle per sample, so one subtraction is enough to bring the phase back
        // below 1, as the sine table requires.
        const float dt = std::min(freq / rate, 0.5f);
        // Tremolo only lowers the level: it starts at 1 and dips to 1 - depth.
        float trem = 1.0f;
        if (v.tremolo.depth > 0.0f && v.tremolo.rate > 0.0f)
            trem = 1.0f - v.tremolo.depth * 0.5f * (1.0f - std::cos(kTwoPi * v.tremolo.rate * t));
        for (auto& f : filters)
            if (f.def->frequencyEnd > 0.0f || blockStart == 0) f.biquad.Set(f.def->type, f.CutoffAt(t / length), f.def->q, rate);
        const float gain = v.volume * trem;

        const size_t blockEnd = std::min(count, blockStart + kBlock);
        // The envelope is exact at block edges and straight in between.
        float level = env.At(t);
        // Divides by the real block size, since the last block may be short: 100 samples end in a
        // block of 4.
        const float levelStep = (env.At(static_cast<float>(blockEnd) / rate) - level) / static_cast<float>(blockEnd - blockStart);
        // One block at a time, stage by stage: tight loops the compiler can keep in registers.
        const size_t n = blockEnd - blockStart;
        float block[kBlock];
        switch (v.wave) {
            case Waveform::Sine:
                for (size_t i = 0; i < n; ++i) {
                    block[i] = kSine.At(phase);
                    if ((phase += dt) >= 1.0f) phase -= 1.0f;
                }
                break;
            case Waveform::Square:
                for (size_t i = 0; i < n; ++i) {
                    // A second phase that wraps where the square falls: with duty 0.25 it reaches
                    // 0 at phase 0.25. The rising edge adds its correction and the falling edge
                    // subtracts it.
                    float other = phase + 1.0f - v.duty;
                    if (other >= 1.0f) other -= 1.0f;
                    block[i] = (phase < v.duty ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(other, dt);
                    if ((phase += dt) >= 1.0f) phase -= 1.0f;
                }
                break;
            case Waveform::Saw:
                for (size_t i = 0; i < n; ++i) {
                    block[i] = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
                    if ((phase += dt) >= 1.0f) phase -= 1.0f;
                }
                break;
            case Waveform::Triangle:
                for (size_t i = 0; i < n; ++i) {
                    // Runs from -1 at phase 0 to 1 at 0.5 and back. It has no jump, so it needs no
                    // PolyBlep.
                    block[i] = 1.0f - 4.0f * std::fabs(phase - 0.5f);
                    if ((phase += dt) >= 1.0f) phase -= 1.0f;
                }
                break;
            case Waveform::Noise:
            case Waveform::PinkNoise: {
                const bool pink = v.wave == Waveform::PinkNoise;
                if (!sampleAndHold) {
                    for (size_t i = 0; i < n; ++i) block[i] = pink ? rng.Pink() : rng.White();
                    break;
                }
                for (size_t i = 0; i < n; ++i) {
                    // A new value is drawn after each phase wrap: 4410 Hz at a 44100 Hz sample
                    // rate holds each one for about ten samples.
                    if (firstHold) {
                        held = pink ? rng.Pink() : rng.White();
                        firstHold = false;
                    }
                    block[i] = held;
                    if ((phase += dt) >= 1.0f) {
                        phase -= 1.0f;
                        firstHold = true;
                    }
                }
                break;
            }
        }
        for (auto& f : filters)
            for (size_t i = 0; i < n; ++i) block[i] = f.biquad.Process(block[i]);
        // Drive follows the filters, so the overtones it adds are not filtered by the voice. The
        // envelope comes after both, so the amount of saturation does not change as the voice
        // fades.
        if (v.drive > 0.0f)
            for (size_t i = 0; i < n; ++i) block[i] = Saturate(block[i], v.drive);
        float* to = out + blockStart;
        for (size_t i = 0; i < n; ++i) {
            to[i] += block[i] * gain * level;
            level += levelStep;
        }
    }
}

}  // namespace

std::vector<float> SoundSynth::Render(const SoundDefinition& d, const Options& o) {
    const float rate = static_cast<float>(o.sampleRate);
    const float length = Length(d, o);
    const size_t loopSamples = static_cast<size_t>(std::lround(length * rate));
    const size_t crossfade = static_cast<size_t>(std::lround(d.loopCrossfade * rate));
    // The extra samples past the loop end let the voices ring on; they are the material for the
    // crossfade.
    std::vector<float> mix(loopSamples + crossfade, 0.0f);
    for (size_t i = 0; i < d.voices.size(); ++i) AddVoice(d.voices[i], i, o, mix);

    if (!d.filters.empty()) {
        std::vector<FilterState> filters;
        for (auto& f : d.filters) filters.push_back({&f, {}});
        for (size_t b = 0; b < mix.size(); b += kBlock) {
            // Measured over the whole buffer, crossfade tail included, so a looped sound reaches
            // its loop point shortly before the sweep ends.
            float u = static_cast<float>(b) / std::max<float>(1.0f, static_cast<float>(mix.size()));
            for (auto& f : filters)
                if (f.def->frequencyEnd > 0.0f || b == 0) f.biquad.Set(f.def->type, f.CutoffAt(u), f.def->q, rate);
            size_t end = std::min(mix.size(), b + kBlock);
            for (size_t i = b; i < end; ++i)
                for (auto& f : filters) mix[i] = f.biquad.Process(mix[i]);
        }
    }
    for (float& s : mix) s = std::clamp(Saturate(s, d.drive) * d.volume, -1.0f, 1.0f);

    if (crossfade > 0) {
        // The head takes over from the tail's continuation, so the loop point is seamless.
        for (size_t i = 0; i < crossfade; ++i) {
            // Sine and cosine weights keep the power steady across the blend. At i = 0 the result
            // is exactly the sample that follows the loop's last one. The sum of both parts can
            // exceed 1, hence the clamp.
            float w = static_cast<float>(i) / static_cast<float>(crossfade) * (kTwoPi * 0.25f);
            mix[i] = std::clamp(mix[i] * std::sin(w) + mix[loopSamples + i] * std::cos(w), -1.0f, 1.0f);
        }
        mix.resize(loopSamples);
    } else {
        // A cut-off tail would click.
        size_t fade = std::min<size_t>(mix.size(), static_cast<size_t>(rate * 0.002f));
        for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return mix;
}

}  // namespace gn
