#include "platform/audio/MusicDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/audio/SoundSynth.h"
#include "platform/core/FieldTraits.h"

namespace gn {

void MusicTrack::Fields(FieldList& f) {
    f.Add("instrument", &MusicTrack::instrument)
        .Add("pattern", &MusicTrack::pattern)
        .Add("volume", &MusicTrack::volume)
        .Add("transpose", &MusicTrack::transpose);
}

void MusicDefinition::Fields(FieldList& f) {
    f.Add("comment", &MusicDefinition::comment)
        .Add("tempo", &MusicDefinition::tempo)
        .Add("stepsPerBeat", &MusicDefinition::stepsPerBeat)
        .Add("volume", &MusicDefinition::volume)
        .Add("loop", &MusicDefinition::loop)
        .Add("tracks", &MusicDefinition::tracks);
}

int MusicDefinition::Steps() const {
    int steps = 0;
    for (auto& t : tracks) steps = std::max(steps, t.steps);
    return steps;
}

float MusicDefinition::NoteRatio(const std::string& name) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0f;
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    return std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

namespace {

constexpr float kMaxMusicSeconds = 180.0f;

void ParsePattern(MusicTrack& track, LoadContext& ctx) {
    std::istringstream in(track.pattern);
    std::string token;
    int step = 0;
    std::vector<size_t> lastNotes;  // indices of the notes a "-" extends
    float transpose = std::exp2(static_cast<float>(track.transpose) / 12.0f);
    while (in >> token) {
        if (token == "|") continue;
        if (token == ".") {
            lastNotes.clear();
        } else if (token == "-") {
            if (lastNotes.empty()) ctx.Fail(fmt::format("step {}: \"-\" holds no note", step + 1));
            for (size_t n : lastNotes) track.notes[n].lengthSteps++;
        } else {
            lastNotes.clear();
            size_t begin = 0;
            while (begin <= token.size()) {
                size_t end = token.find('+', begin);
                if (end == std::string::npos) end = token.size();
                std::string part = token.substr(begin, end - begin);
                float ratio = part == "x" ? 1.0f : MusicDefinition::NoteRatio(part);
                if (ratio <= 0.0f) ctx.Fail(fmt::format("step {}: \"{}\" is not a note, \"x\", \".\" or \"-\"", step + 1, part));
                lastNotes.push_back(track.notes.size());
                track.notes.push_back({step, 1, part == "x" ? 1.0f : ratio * transpose});
                begin = end + 1;
            }
        }
        ++step;
    }
    if (step == 0) ctx.Fail("the pattern has no steps");
    track.steps = step;
}

}  // namespace

MusicDefinition MusicDefinition::Parse(const nlohmann::json& j, LoadContext& ctx) {
    MusicDefinition m;
    if (!j.is_object()) ctx.Fail("expected an object");
    std::string saved = ctx.fieldPath;
    ReadFields(FieldTraits<MusicDefinition>::List(), j, &m, ctx, {"instruments"});
    auto at = [&](const std::string& path) { ctx.fieldPath = saved.empty() ? path : saved + "." + path; };
    if (!j.contains("instruments") || !j["instruments"].is_object() || j["instruments"].empty()) {
        at("instruments");
        ctx.Fail("expected an object of named instruments");
    }
    for (auto it = j["instruments"].begin(); it != j["instruments"].end(); ++it) {
        at("instruments." + it.key());
        m.instrumentNames.push_back(it.key());
        m.instruments.push_back(SoundDefinition::Parse(it.value(), ctx));
    }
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
    if (m.tracks.empty()) {
        at("tracks");
        ctx.Fail("music needs at least one track");
    }
    for (size_t i = 0; i < m.tracks.size(); ++i) {
        MusicTrack& t = m.tracks[i];
        std::string base = "tracks[" + std::to_string(i) + "]";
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
    ctx.fieldPath = saved;
    if (m.Length() > kMaxMusicSeconds) ctx.Fail(fmt::format("the music lasts {:.0f} s, more than {:.0f} s", m.Length(), kMaxMusicSeconds));
    return m;
}

std::vector<float> MusicDefinition::Render(int sampleRate) const {
    const double stepSamples = static_cast<double>(StepSeconds()) * sampleRate;
    const size_t total = static_cast<size_t>(std::llround(Steps() * stepSamples));
    std::vector<float> mix(total, 0.0f);
    // Patterns repeat the same notes a lot; each distinct one is synthesized once.
    std::map<std::tuple<int, float, int>, std::vector<float>> rendered;
    for (const MusicTrack& t : tracks) {
        const SoundDefinition& instrument = instruments[static_cast<size_t>(t.instrumentIndex)];
        const float gain = t.volume * volume;
        for (int repeat = 0; repeat * t.steps < Steps(); ++repeat) {
            for (const MusicNote& n : t.notes) {
                int step = repeat * t.steps + n.step;
                if (step >= Steps()) break;
                auto key = std::make_tuple(t.instrumentIndex, n.pitchRatio, n.lengthSteps);
                auto found = rendered.find(key);
                if (found == rendered.end()) {
                    SoundSynth::Options o;
                    o.sampleRate = sampleRate;
                    o.pitchRatio = n.pitchRatio;
                    o.gate = static_cast<float>(n.lengthSteps * StepSeconds());
                    found = rendered.emplace(key, SoundSynth::Render(instrument, o)).first;
                }
                const std::vector<float>& samples = found->second;
                size_t at = static_cast<size_t>(std::llround(step * stepSamples));
                for (size_t i = 0; i < samples.size(); ++i) {
                    size_t k = at + i;
                    if (k >= total) {
                        if (loop) {
                            k %= total;  // the tail rings on into the start of the next pass
                        } else if (k >= mix.size()) {
                            mix.resize(k + 1, 0.0f);
                        }
                    }
                    mix[k] += samples[i] * gain;
                }
            }
        }
    }
    for (float& s : mix) s = std::clamp(s, -1.0f, 1.0f);
    return mix;
}

}  // namespace gn
