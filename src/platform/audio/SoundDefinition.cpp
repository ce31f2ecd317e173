/*
 * Binds JSON keys to the sound structs and rejects definitions whose values fall outside the
 * supported ranges. Parse fills a default-constructed definition through the Fields bindings and
 * the enum name tables, then hands it to Validate. Validate walks the voices with their envelopes,
 * modulation and filters, then the filters on the whole mix, and leaves the checks that depend on
 * total length for last. Its Checker helpers share the LoadContext: the field path is changed only
 * at the moment of failure and put back when the Checker goes out of scope.
 */
#include "platform/audio/SoundDefinition.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/FieldTraits.h"

namespace gn {

// The strings in these tables are the spellings used in asset files, so changing one breaks
// existing sounds. The specializations stand ahead of the Fields functions because a
// specialization has to be declared before its first use.
template <>
struct EnumTraits<Waveform> {
    static const std::vector<std::pair<std::string, Waveform>>& Values() {
        static const std::vector<std::pair<std::string, Waveform>> v = {
            {"sine", Waveform::Sine},         {"square", Waveform::Square}, {"saw", Waveform::Saw},
            {"triangle", Waveform::Triangle}, {"noise", Waveform::Noise},   {"pink", Waveform::PinkNoise}};
        return v;
    }
};
template <>
struct EnumTraits<FilterType> {
    static const std::vector<std::pair<std::string, FilterType>>& Values() {
        static const std::vector<std::pair<std::string, FilterType>> v = {
            {"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}};
        return v;
    }
};
template <>
struct EnumTraits<SlideCurve> {
    static const std::vector<std::pair<std::string, SlideCurve>>& Values() {
        static const std::vector<std::pair<std::string, SlideCurve>> v = {{"exponential", SlideCurve::Exponential},
                                                                          {"linear", SlideCurve::Linear}};
        return v;
    }
};

void Envelope::Fields(FieldList& f) {
    f.Add("attack", &Envelope::attack)
        .Add("decay", &Envelope::decay)
        .Add("sustain", &Envelope::sustain)
        .Add("hold", &Envelope::hold)
        .Add("release", &Envelope::release);
}

void Modulation::Fields(FieldList& f) { f.Add("rate", &Modulation::rate).Add("depth", &Modulation::depth); }

void SoundFilter::Fields(FieldList& f) {
    f.Add("type", &SoundFilter::type)
        .Add("frequency", &SoundFilter::frequency)
        .Add("frequencyEnd", &SoundFilter::frequencyEnd)
        .Add("q", &SoundFilter::q);
}

void SoundVoice::Fields(FieldList& f) {
    f.Add("wave", &SoundVoice::wave)
        .Add("frequency", &SoundVoice::frequency)
        .Add("frequencyEnd", &SoundVoice::frequencyEnd)
        .Add("slideTime", &SoundVoice::slideTime)
        .Add("slideCurve", &SoundVoice::slideCurve)
        .Add("duty", &SoundVoice::duty)
        .Add("start", &SoundVoice::start)
        .Add("volume", &SoundVoice::volume)
        .Add("drive", &SoundVoice::drive)
        .Add("envelope", &SoundVoice::envelope)
        .Add("vibrato", &SoundVoice::vibrato)
        .Add("tremolo", &SoundVoice::tremolo)
        .Add("filters", &SoundVoice::filters)
        .Add("seed", &SoundVoice::seed);
}

void SoundDefinition::Fields(FieldList& f) {
    f.Add("comment", &SoundDefinition::comment)
        .Add("volume", &SoundDefinition::volume)
        .Add("duration", &SoundDefinition::duration)
        .Add("loopCrossfade", &SoundDefinition::loopCrossfade)
        .Add("drive", &SoundDefinition::drive)
        .Add("voices", &SoundDefinition::voices)
        .Add("filters", &SoundDefinition::filters);
}

float SoundDefinition::Length() const {
    // An authored duration wins even when voices run longer. With duration 0, voices ending at
    // 0.35 and 0.1 + 0.3 seconds give 0.4; no voices give 0.
    if (duration > 0.0f) return duration;
    float end = 0.0f;
    for (auto& v : voices) end = std::max(end, v.start + v.Length());
    return end;
}

SoundDefinition SoundDefinition::Parse(const nlohmann::json& j, LoadContext& ctx) {
    SoundDefinition d;
    // Reading comes first because several checks compare fields with each other. A failed check
    // throws, so the caller receives only definitions that passed.
    FieldTraits<SoundDefinition>::Read(j, d, ctx);
    d.Validate(ctx);
    return d;
}

namespace {

// Longest sound we synthesize; longer ones are authoring mistakes that would stall loading.
constexpr float kMaxSeconds = 30.0f;
// Also the upper bound for filter cutoffs and for the hold rate of noise.
constexpr float kMaxFrequency = 20000.0f;

class Checker {
public:
    // Remembers the path the context had on entry. Nested checkers all see that same path, since
    // nothing writes to it before a failure, so base must be the full path from the definition,
    // such as "voices[0].envelope".
    Checker(LoadContext& ctx, std::string base) : ctx_(ctx), saved_(ctx.fieldPath), base_(std::move(base)) {}
    // Runs during unwinding too, so the context gets its old path back after a failure.
    ~Checker() { ctx_.fieldPath = saved_; }
    // Both ends are allowed values.
    void Range(const char* field, float v, float lo, float hi) {
        if (v < lo || v > hi) Fail(field, fmt::format("{} is out of range {}..{}", v, lo, hi));
    }
    [[noreturn]] void Fail(const char* field, const std::string& problem) {
        std::string path = saved_;
        auto add = [&](const std::string& part) {
            // Joins with a dot, except at the very start or before an index: "voices[1]" and
            // "frequency" become "voices[1].frequency". Empty parts are skipped, so a caller can
            // pass "" to blame the whole object.
            if (!part.empty()) path += (path.empty() || part.front() == '[' ? "" : ".") + part;
        };
        add(base_);
        add(field);
        ctx_.fieldPath = path;
        ctx_.Fail(problem);
    }

private:
    LoadContext& ctx_;
    std::string saved_, base_;
};

void CheckFilter(const SoundFilter& f, LoadContext& ctx, const std::string& at) {
    Checker c(ctx, at);
    c.Range("frequency", f.frequency, 10.0f, kMaxFrequency);
    // Zero means no sweep and skips the range, which would otherwise reject it.
    if (f.frequencyEnd != 0.0f) c.Range("frequencyEnd", f.frequencyEnd, 10.0f, kMaxFrequency);
    // The lower bound stays above 0 because the synthesizer divides by q.
    c.Range("q", f.q, 0.1f, 30.0f);
}

}  // namespace

void SoundDefinition::Validate(LoadContext& ctx) const {
    Checker top(ctx, "");
    if (voices.empty()) top.Fail("voices", "a sound needs at least one voice");
    top.Range("volume", volume, 0.0f, 4.0f);
    top.Range("duration", duration, 0.0f, kMaxSeconds);
    top.Range("drive", drive, 0.0f, 10.0f);
    for (size_t i = 0; i < voices.size(); ++i) {
        const SoundVoice& v = voices[i];
        std::string at = "voices[" + std::to_string(i) + "]";
        Checker c(ctx, at);
        bool noise = v.wave == Waveform::Noise || v.wave == Waveform::PinkNoise;
        if (!noise && v.frequency <= 0.0f) c.Fail("frequency", "an oscillator needs a frequency above 0");
        // Noise may leave the frequency at 0 to get plain noise; any other hold rate must be at
        // least 1 Hz. So 0.5 is refused for noise but accepted for a sine.
        if (v.frequency != 0.0f || !noise) c.Range("frequency", v.frequency, noise ? 1.0f : 0.01f, kMaxFrequency);
        if (v.frequencyEnd != 0.0f) {
            // Only noise can arrive here with frequency 0, as oscillators have already failed
            // above. The exponential slide divides by the starting frequency.
            if (v.frequency == 0.0f) c.Fail("frequencyEnd", "a slide needs a starting frequency");
            c.Range("frequencyEnd", v.frequencyEnd, 0.01f, kMaxFrequency);
        }
        c.Range("slideTime", v.slideTime, 0.0f, kMaxSeconds);
        // Keeps both halves of the square wave present.
        c.Range("duty", v.duty, 0.01f, 0.99f);
        c.Range("start", v.start, 0.0f, kMaxSeconds);
        c.Range("volume", v.volume, 0.0f, 4.0f);
        c.Range("drive", v.drive, 0.0f, 10.0f);
        {
            Checker e(ctx, at + ".envelope");
            e.Range("attack", v.envelope.attack, 0.0f, kMaxSeconds);
            e.Range("decay", v.envelope.decay, 0.0f, kMaxSeconds);
            e.Range("sustain", v.envelope.sustain, 0.0f, 1.0f);
            e.Range("hold", v.envelope.hold, 0.0f, kMaxSeconds);
            e.Range("release", v.envelope.release, 0.0f, kMaxSeconds);
            // Each part may be 0 on its own, but not all together. The empty field name makes the
            // error point at the envelope itself.
            if (v.envelope.Length() <= 0.0f) e.Fail("", "the envelope has no length");
        }
        {
            Checker m(ctx, at + ".vibrato");
            m.Range("rate", v.vibrato.rate, 0.0f, 100.0f);
            // 24 semitones is two octaves, a pitch factor of 4 at the peak.
            m.Range("depth", v.vibrato.depth, 0.0f, 24.0f);
        }
        {
            Checker m(ctx, at + ".tremolo");
            m.Range("rate", v.tremolo.rate, 0.0f, 100.0f);
            m.Range("depth", v.tremolo.depth, 0.0f, 1.0f);
        }
        for (size_t k = 0; k < v.filters.size(); ++k) CheckFilter(v.filters[k], ctx, at + ".filters[" + std::to_string(k) + "]");
    }
    for (size_t k = 0; k < filters.size(); ++k) CheckFilter(filters[k], ctx, "filters[" + std::to_string(k) + "]");
    // Parts that pass one by one can still add up: a start of 20 s and a hold of 15 s make 35 s.
    if (Length() > kMaxSeconds) top.Fail("", fmt::format("the sound lasts {:.1f} s, more than {} s", Length(), kMaxSeconds));
    // Comes last because the limit depends on the total length. A 2 s loop allows at most 1 s, so
    // the blended head never covers more than half the clip.
    top.Range("loopCrossfade", loopCrossfade, 0.0f, Length() * 0.5f);
}

}  // namespace gn
