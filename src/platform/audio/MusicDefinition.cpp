/*
 * Turns a piece of music written as JSON into mono samples. Parse reads the fields, resolves
 * instrument and section names to indices and expands each pattern into notes; the length, timing
 * and rendering methods rely on that having been done. Samples and Render walk the form in the
 * same nested order of entry, pass, track, pattern repeat and note, so a change to one walk has to
 * be made in the other. Render then runs the echo over the whole mix and finishes with a soft
 * limiter.
 */
#include "platform/audio/MusicDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/audio/SoundSynth.h"
#include "platform/core/FieldTraits.h"

namespace gn {

void MusicTrack::Fields(FieldList& f) {
    f.Add("instrument", &MusicTrack::instrument)
        .Add("pattern", &MusicTrack::pattern)
        .Add("volume", &MusicTrack::volume)
        .Add("transpose", &MusicTrack::transpose);
}

void MusicEcho::Fields(FieldList& f) {
    f.Add("delaySteps", &MusicEcho::delaySteps)
        .Add("feedback", &MusicEcho::feedback)
        .Add("mix", &MusicEcho::mix)
        .Add("lowpass", &MusicEcho::lowpass);
}

// The keys "instruments", "sections" and "form" are not bound here: Parse reads them by hand and
// passes their names to ReadFields separately.
void MusicDefinition::Fields(FieldList& f) {
    f.Add("comment", &MusicDefinition::comment)
        .Add("tempo", &MusicDefinition::tempo)
        .Add("stepsPerBeat", &MusicDefinition::stepsPerBeat)
        .Add("volume", &MusicDefinition::volume)
        .Add("loop", &MusicDefinition::loop)
        .Add("tracks", &MusicDefinition::tracks)
        .Add("echo", &MusicDefinition::echo);
}

// The longest track sets the length; a section without tracks has 0 steps.
int MusicSection::Steps() const {
    int steps = 0;
    for (auto& t : tracks) steps = std::max(steps, t.steps);
    return steps;
}

int MusicDefinition::Steps() const {
    int steps = 0;
    // Repeats count in full: a 16-step section once and a 32-step one twice make 80 steps.
    for (auto& e : form) steps += sections[static_cast<size_t>(e.section)].Steps() * e.repeat;
    return steps;
}

size_t MusicDefinition::Samples(int sampleRate) const {
    // Kept as a fractional double, and positions are rounded from the whole step count, so errors
    // do not add up. At 120 beats per minute, 4 steps per beat and 44100 Hz a step is 5512.5
    // samples: step 1 lands on 5513 and step 2 on 11025, not 11026.
    const double stepSamples = static_cast<double>(StepSeconds()) * sampleRate;
    size_t total = static_cast<size_t>(std::llround(Steps() * stepSamples));
    // In a loop the tails wrap into the start, so they add no length.
    if (loop) return total;
    // A piece that does not loop runs on until its last note has rung out.
    int sectionStart = 0;
    for (const MusicFormEntry& entry : form) {
        const MusicSection& section = sections[static_cast<size_t>(entry.section)];
        const int sectionSteps = section.Steps();
        for (int pass = 0; pass < entry.repeat; ++pass, sectionStart += sectionSteps)
            for (const MusicTrack& t : section.tracks)
                for (int repeat = 0; repeat * t.steps < sectionSteps; ++repeat)
                    for (const MusicNote& n : t.notes) {
                        int within = repeat * t.steps + n.step;
                        // Cuts a pattern at the end of its section: 6 steps in a 16-step section
                        // start at 0, 6 and 12, and the third turn plays only its first 4 steps.
                        // Breaking out is enough because ParsePattern stores notes in step order.
                        if (within >= sectionSteps) break;
                        SoundSynth::Options o;
                        o.sampleRate = sampleRate;
                        o.gate = static_cast<float>(n.lengthSteps * StepSeconds());
                        float tail = SoundSynth::Length(instruments[static_cast<size_t>(t.instrumentIndex)], o);
                        size_t end = static_cast<size_t>(std::llround((sectionStart + within) * stepSamples)) +
                                     static_cast<size_t>(std::lround(tail * static_cast<float>(sampleRate)));
                        // The total starts at the full length of the form, so closing rests are
                        // kept even when the last note ends before them.
                        total = std::max(total, end);
                    }
    }
    return total;
}

// Gives one start per form entry, not per repeat. With steps of 0.125 s, a 16-step section played
// twice puts the next entry at 4 s.
std::vector<float> MusicDefinition::EntryStarts() const {
    std::vector<float> starts;
    int step = 0;
    for (auto& e : form) {
        starts.push_back(static_cast<float>(step) * StepSeconds());
        step += sections[static_cast<size_t>(e.section)].Steps() * e.repeat;
    }
    return starts;
}

float MusicDefinition::NoteRatio(const std::string& name) {
    // Semitones above the C that begins the octave, which is why A and B come out highest.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    // Accidentals may leave 0..11, and the sum below carries them over: "B#3" gives 12 and lands
    // on the same number as "C4".
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit must remain. "C#" runs out of characters and "C10" has one too
    // many, so both give 0.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0f;
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    // A4 is MIDI note 69, so it gives 1. "Bb4" is 12 * 5 + 10 = 70, one semitone higher, or about
    // 1.0595.
    return std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

namespace {

constexpr float kMaxMusicSeconds = 180.0f;

// Splits the pattern at whitespace and appends the notes in step order. "A1 - . A1" becomes a note
// at step 0 lasting 2 steps and one at step 3 lasting 1, with 4 steps in all.
void ParsePattern(MusicTrack& track, LoadContext& ctx) {
    std::istringstream in(track.pattern);
    std::string token;
    int step = 0;
    // Indices rather than pointers, because track.notes may reallocate as it grows.
    std::vector<size_t> lastNotes;  // indices of the notes a "-" extends
    float transpose = std::exp2(static_cast<float>(track.transpose) / 12.0f);
    while (in >> token) {
        // Skips the step count too, so bar marks take no time.
        if (token == "|") continue;
        if (token == ".") {
            // A rest ends the held notes, so a "-" right after it is an error.
            lastNotes.clear();
        } else if (token == "-") {
            if (lastNotes.empty()) ctx.Fail(fmt::format("step {}: \"-\" holds no note", step + 1));
            // The list is kept, so several "-" in a row go on lengthening the same notes, and a
            // chord is held as a whole.
            for (size_t n : lastNotes) track.notes[n].lengthSteps++;
        } else {
            lastNotes.clear();
            float level = 1.0f;
            // The level belongs to the whole token: in "A2+C3:0.5" both notes get 0.5.
            if (size_t colon = token.find(':'); colon != std::string::npos) {
                std::string value = token.substr(colon + 1);
                char* end = nullptr;
                level = std::strtof(value.c_str(), &end);
                // The end pointer catches trailing characters such as "0.5z", and the negated
                // range test also turns away NaN, which fails both comparisons.
                if (value.empty() || *end != '\0' || !(level >= 0.0f && level <= 2.0f))
                    ctx.Fail(fmt::format("step {}: \"{}\" is not a level 0..2", step + 1, value));
                token.resize(colon);
            }
            size_t begin = 0;
            // The bound includes the size so that a trailing "+" yields an empty last part, which
            // is then reported as not a note.
            while (begin <= token.size()) {
                size_t end = token.find('+', begin);
                if (end == std::string::npos) end = token.size();
                std::string part = token.substr(begin, end - begin);
                float ratio = part == "x" ? 1.0f : MusicDefinition::NoteRatio(part);
                if (ratio <= 0.0f) ctx.Fail(fmt::format("step {}: \"{}\" is not a note, \"x\", \".\" or \"-\"", step + 1, part));
                lastNotes.push_back(track.notes.size());
                // Track transposition goes into notes only. A hit keeps ratio 1 and is marked
                // untuned, so Render leaves it out of the section's shift as well.
                track.notes.push_back({step, 1, part == "x" ? 1.0f : ratio * transpose, level, part != "x"});
                begin = end + 1;
            }
        }
        ++step;
    }
    // A pattern of bar marks alone gets here with no steps. The repeat loops in Samples and Render
    // advance by t.steps and would not end at 0.
    if (step == 0) ctx.Fail("the pattern has no steps");
    track.steps = step;
}

// The knee of the limiter that keeps the mix under full scale without a hard edge.
inline float Limit(float x) {
    // Up to the knee the signal is unchanged; beyond it the curve starts with the same slope and
    // approaches 1 without reaching it. An input of 1.0 gives 0.925, and 2.35 gives about 0.986.
    constexpr float kKnee = 0.85f;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    // Rational, not tanh: even a heavy overload stays audibly under full scale.
    float over = (a - kKnee) / (1.0f - kKnee);
    return std::copysign(kKnee + (1.0f - kKnee) * over / (1.0f + over), x);
}

}  // namespace

// Checks run in order of dependence, and code after a Fail uses the checked value as valid. Names
// are resolved and patterns parsed last, once plain tracks and sections share one form.
MusicDefinition MusicDefinition::Parse(const nlohmann::json& j, LoadContext& ctx) {
    MusicDefinition m;
    if (!j.is_object()) ctx.Fail("expected an object");
    std::string saved = ctx.fieldPath;
    ReadFields(FieldTraits<MusicDefinition>::List(), j, &m, ctx, {"instruments", "sections", "form"});
    // Points the context at the field being checked so an error names it; the caller's path is put
    // back before the last check.
    auto at = [&](const std::string& path) { ctx.fieldPath = saved.empty() ? path : saved + "." + path; };
    if (!j.contains("instruments") || !j["instruments"].is_object() || j["instruments"].empty()) {
        at("instruments");
        ctx.Fail("expected an object of named instruments");
    }
    for (auto it = j["instruments"].begin(); it != j["instruments"].end(); ++it) {
        at("instruments." + it.key());
        // Names and instruments are filled in step, so an index found in one is valid in the
        // other.
        m.instrumentNames.push_back(it.key());
        m.instruments.push_back(SoundDefinition::Parse(it.value(), ctx));
    }
    // StepSeconds divides by tempo and stepsPerBeat, so both have to be above zero before a length
    // is computed.
    if (m.tempo < 20.0f || m.tempo > 400.0f) {
        at("tempo");
        ctx.Fail("expected 20..400 beats per minute");
    }
    if (m.stepsPerBeat < 1 || m.stepsPerBeat > 16) {
        at("stepsPerBeat");
        ctx.Fail("expected 1..16 steps per beat");
    }
    if (m.volume < 0.0f || m.volume > 4.0f) {
        at("volume");
        ctx.Fail("expected 0..4");
    }
    if (m.echo.delaySteps < 0 || m.echo.delaySteps > 64) {
        at("echo.delaySteps");
        ctx.Fail("expected 0..64 steps");
    }
    // Feedback below 1 makes each echo weaker than the one before, so the repeats die away.
    if (m.echo.feedback < 0.0f || m.echo.feedback > 0.9f) {
        at("echo.feedback");
        ctx.Fail("expected 0..0.9");
    }
    if (m.echo.mix < 0.0f || m.echo.mix > 1.0f) {
        at("echo.mix");
        ctx.Fail("expected 0..1");
    }
    const bool hasSections = j.contains("sections");
    // True when both are given or neither is, the two cases to refuse.
    if (hasSections == !m.tracks.empty()) {
        at(hasSections ? "tracks" : "sections");
        ctx.Fail(hasSections ? "give either tracks or sections with a form, not both" : "music needs tracks, or sections with a form");
    }
    if (hasSections) {
        if (!j["sections"].is_object() || j["sections"].empty()) {
            at("sections");
            ctx.Fail("expected an object of named sections, each a list of tracks");
        }
        for (auto it = j["sections"].begin(); it != j["sections"].end(); ++it) {
            at("sections." + it.key());
            MusicSection section;
            section.name = it.key();
            FieldTraits<std::vector<MusicTrack>>::Read(it.value(), section.tracks, ctx);
            if (section.tracks.empty()) ctx.Fail("a section needs at least one track");
            m.sections.push_back(std::move(section));
        }
        at("form");
        if (!j.contains("form") || !j["form"].is_array() || j["form"].empty()) ctx.Fail("expected a list of the sections to play");
        const nlohmann::json& form = j["form"];
        for (size_t i = 0; i < form.size(); ++i) {
            at("form[" + std::to_string(i) + "]");
            const nlohmann::json& e = form[i];
            std::string name;
            MusicFormEntry entry;
            if (e.is_string()) {
                name = e.get<std::string>();
            } else if (e.is_object() && e.contains("section") && e["section"].is_string()) {
                name = e["section"].get<std::string>();
                // Keys are checked before the values are read, because value() would quietly use
                // its default for a misspelt "repeat".
                for (auto k = e.begin(); k != e.end(); ++k) {
                    if (k.key() == "section") continue;
                    if ((k.key() != "repeat" && k.key() != "transpose") || !k.value().is_number_integer())
                        ctx.Fail("\"" + k.key() + "\" is not a whole-number \"repeat\" or \"transpose\"");
                }
                entry.repeat = e.value("repeat", 1);
                entry.transpose = e.value("transpose", 0);
                if (entry.repeat < 1 || entry.repeat > 64) ctx.Fail("repeat: expected 1..64");
                if (entry.transpose < -24 || entry.transpose > 24) ctx.Fail("transpose: expected -24..24 semitones");
            } else {
                ctx.Fail("expected a section name or {\"section\": name, \"repeat\": n, \"transpose\": semitones}");
            }
            auto found = std::find_if(m.sections.begin(), m.sections.end(), [&](const MusicSection& s) { return s.name == name; });
            if (found == m.sections.end()) ctx.Fail("unknown section \"" + name + "\"");
            // Entries refer to sections by index, so m.sections must keep its order from here on.
            entry.section = static_cast<int>(found - m.sections.begin());
            m.form.push_back(entry);
        }
    } else {
        // Plain tracks become one section and a default entry: section 0, played once, not
        // transposed. The later steps then have a single layout to handle.
        m.sections.push_back({"tracks", std::move(m.tracks)});
        m.tracks.clear();
        m.form.push_back({});
    }
    for (MusicSection& section : m.sections) {
        for (size_t i = 0; i < section.tracks.size(); ++i) {
            MusicTrack& t = section.tracks[i];
            // Builds the path as the author wrote it, such as "sections.theme[1]" or "tracks[1]".
            std::string base = (hasSections ? "sections." + section.name : std::string("tracks")) + "[" + std::to_string(i) + "]";
            auto found = std::find(m.instrumentNames.begin(), m.instrumentNames.end(), t.instrument);
            if (found == m.instrumentNames.end()) {
                at(base + ".instrument");
                ctx.Fail("unknown instrument \"" + t.instrument + "\"");
            }
            t.instrumentIndex = static_cast<int>(found - m.instrumentNames.begin());
            if (t.volume < 0.0f || t.volume > 4.0f) {
                at(base + ".volume");
                ctx.Fail("expected 0..4");
            }
            if (t.transpose < -48 || t.transpose > 48) {
                at(base + ".transpose");
                ctx.Fail("expected -48..48 semitones");
            }
            at(base + ".pattern");
            ParsePattern(t, ctx);
        }
    }
    ctx.fieldPath = saved;
    // Possible only now, since the length in steps comes from the parsed patterns.
    if (m.Length() > kMaxMusicSeconds) ctx.Fail(fmt::format("the music lasts {:.0f} s, more than {:.0f} s", m.Length(), kMaxMusicSeconds));
    return m;
}

std::vector<float> MusicDefinition::Render(int sampleRate, const std::atomic<bool>* cancel) const {
    const double stepSamples = static_cast<double>(StepSeconds()) * sampleRate;
    const size_t total = Samples(sampleRate);
    // Equals total for a loop; a piece that does not loop may have a longer total to hold its last
    // tails.
    const size_t loopLength = static_cast<size_t>(std::llround(Steps() * stepSamples));
    std::vector<float> mix(total, 0.0f);
    // Also protects the modulo below from a zero loop length.
    if (total == 0 || loopLength == 0) return mix;
    // Patterns repeat the same notes a lot; each distinct one is synthesized once.
    std::map<std::tuple<int, float, int>, std::vector<float>> rendered;
    int sectionStart = 0;
    for (const MusicFormEntry& entry : form) {
        const MusicSection& section = sections[static_cast<size_t>(entry.section)];
        const int sectionSteps = section.Steps();
        const float shift = std::exp2(static_cast<float>(entry.transpose) / 12.0f);
        for (int pass = 0; pass < entry.repeat; ++pass, sectionStart += sectionSteps) {
            // A cancelled render returns the notes mixed so far, without echo or limiter.
            if (cancel && *cancel) return mix;
            for (const MusicTrack& t : section.tracks) {
                if (cancel && *cancel) return mix;
                const SoundDefinition& instrument = instruments[static_cast<size_t>(t.instrumentIndex)];
                for (int repeat = 0; repeat * t.steps < sectionSteps; ++repeat) {
                    for (const MusicNote& n : t.notes) {
                        int within = repeat * t.steps + n.step;
                        if (within >= sectionSteps) break;
                        int step = sectionStart + within;
                        // Hits ("x") are not transposed with the section.
                        const float pitch = n.tuned ? n.pitchRatio * shift : n.pitchRatio;
                        // Level and track volume are left out of the key because they only scale
                        // the samples, so an accent and a ghost note share one rendering.
                        auto key = std::make_tuple(t.instrumentIndex, pitch, n.lengthSteps);
                        auto found = rendered.find(key);
                        if (found == rendered.end()) {
                            SoundSynth::Options o;
                            o.sampleRate = sampleRate;
                            o.pitchRatio = pitch;
                            o.gate = static_cast<float>(n.lengthSteps * StepSeconds());
                            found = rendered.emplace(key, SoundSynth::Render(instrument, o)).first;
                        }
                        const std::vector<float>& samples = found->second;
                        const float gain = t.volume * volume * n.level;
                        size_t at = static_cast<size_t>(std::llround(step * stepSamples));
                        for (size_t i = 0; i < samples.size(); ++i) {
                            size_t k = at + i;
                            // The modulo also handles a tail longer than the whole loop, which
                            // wraps more than once. Without looping, samples between loopLength
                            // and total are still written, and the rest is dropped.
                            if (k >= loopLength) {
                                if (loop) {
                                    k %= loopLength;  // the tail rings on into the start of the next pass
                                } else if (k >= total) {
                                    break;
                                }
                            }
                            mix[k] += samples[i] * gain;
                        }
                    }
                }
            }
        }
    }
    if (echo.delaySteps > 0 && echo.mix > 0.0f) {
        // At least one sample, because feed reads line[pos] before anything else and needs a line
        // that is not empty.
        const size_t delay = std::max<size_t>(1, static_cast<size_t>(std::llround(echo.delaySteps * stepSamples)));
        std::vector<float> line(delay, 0.0f);
        // One-pole lowpass on the repeats: each echo a little darker than the last.
        const float k = 1.0f - std::exp(-6.2831853f * std::clamp(echo.lowpass, 50.0f, sampleRate * 0.45f) / sampleRate);
        float state = 0.0f;
        size_t pos = 0;
        auto feed = [&](float x) {
            // The slot still holds what was written one delay ago, so it must be read before the
            // next line replaces it.
            state += k * (line[pos] - state);
            // The filtered echo is fed back, so each trip round the line is lowpassed again. An
            // input of 1 returns after one delay as k times the mix level, then fades by the
            // feedback.
            line[pos] = x + echo.feedback * state;
            if (++pos == delay) pos = 0;
            return x + echo.mix * state;
        };
        const size_t length = mix.size();
        if (loop) {
            // The echoes of the end sound in the start: run the end through first, long
            // enough for its repeats to have died away.
            const size_t prime = std::min(length, delay * 32);
            // The output is thrown away; only the delay line and filter state matter. This has to
            // come before the loop below overwrites the dry end of the mix. Over 32 delays even a
            // feedback of 0.9 falls to about 0.03.
            for (size_t i = length - prime; i < length; ++i) feed(mix[i]);
        }
        for (size_t i = 0; i < length; ++i) {
            // Looks at the cancel flag once every 65536 samples, which keeps the check out of most
            // iterations.
            if ((i & 0xFFFF) == 0 && cancel && *cancel) return mix;
            mix[i] = feed(mix[i]);
        }
    }
    // Comes last because overlapping notes and added echoes can both push the sum past full scale.
    for (float& s : mix) s = Limit(s);
    return mix;
}

}  // namespace gn
