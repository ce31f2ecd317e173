// The authored form of a synthesized sound (assets/sounds/<name>.json): a few voices,
// each an oscillator or noise with an envelope, pitch slide, modulation and filters,
// mixed and optionally filtered and driven as a whole. Music instruments use the same form.
//
// {"volume": 0.8, "duration": 0.4, "voices": [{"wave": "saw", "frequency": 220,
//   "frequencyEnd": 110, "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.4,
//   "hold": 0.1, "release": 0.2}, "filters": [{"type": "lowpass", "frequency": 2000}]}]}
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace gn {

class FieldList;
class LoadContext;

enum class Waveform { Sine, Square, Saw, Triangle, Noise, PinkNoise };
enum class FilterType { Lowpass, Highpass, Bandpass };
enum class SlideCurve { Exponential, Linear };

// Attack to full level, decay to the sustain level, hold there, release to silence.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float hold = 0.0f;
    float release = 0.05f;
    static void Fields(FieldList& f);
    float Length() const { return attack + decay + hold + release; }
};

// A periodic wobble: vibrato depth in semitones, tremolo depth as a fraction of level.
struct Modulation {
    float rate = 0.0f;
    float depth = 0.0f;
    static void Fields(FieldList& f);
};

// A resonant filter; the cutoff sweeps to frequencyEnd over its voice (or the whole sound).
struct SoundFilter {
    FilterType type = FilterType::Lowpass;
    float frequency = 1000.0f;
    float frequencyEnd = 0.0f;  // 0: no sweep
    float q = 0.707f;
    static void Fields(FieldList& f);
};

struct SoundVoice {
    Waveform wave = Waveform::Sine;
    // Oscillator pitch in Hz; for noise the sample-and-hold rate (0: plain noise).
    float frequency = 0.0f;
    float frequencyEnd = 0.0f;  // 0: no slide
    float slideTime = 0.0f;     // 0: the slide lasts the whole voice
    SlideCurve slideCurve = SlideCurve::Exponential;
    float duty = 0.5f;          // square waves only
    float start = 0.0f;         // seconds from the start of the sound
    float volume = 1.0f;
    float drive = 0.0f;         // soft saturation, 0 = clean
    Envelope envelope;
    Modulation vibrato;
    Modulation tremolo;
    std::vector<SoundFilter> filters;
    uint32_t seed = 0;          // noise seed; 0 picks one from the voice's index
    static void Fields(FieldList& f);
    float Length() const { return envelope.Length(); }
};

struct SoundDefinition {
    std::string comment;
    float volume = 1.0f;
    float duration = 0.0f;       // 0: as long as the longest voice
    float loopCrossfade = 0.0f;  // >0: the tail is blended into the head so the clip loops seamlessly
    float drive = 0.0f;
    std::vector<SoundVoice> voices;
    std::vector<SoundFilter> filters;  // on the whole mix
    static void Fields(FieldList& f);

    // Seconds of sound the definition produces.
    float Length() const;
    // Reads and checks a definition; problems throw AssetError naming ctx.file and the field.
    static SoundDefinition Parse(const nlohmann::json& j, LoadContext& ctx);
    // Checks value ranges of an already read definition.
    void Validate(LoadContext& ctx) const;
};

}  // namespace gn
