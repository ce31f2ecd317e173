// Sound and music synthesis: authored sounds have the length and loudness they are meant
// to, oscillators, slides, envelopes and filters do what they say, and broken definitions
// name their file and field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/Files.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLevels.h"
#include "platform/audio/MusicDefinition.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/WaveFile.h"
#include "platform/core/AssetError.h"
#include "platform/core/FieldList.h"
#include "support/TestAssets.h"

namespace gn {
namespace {

// Tests turn seconds into sample indexes with this rate, so their window times hold whatever rate
// the synthesizer runs at.
constexpr int kRate = SoundSynth::SampleRate;

// Parses a sound definition given as text and renders it, without touching the disk. The file name
// in the context just labels errors. Malformed JSON or a bad definition throws, which fails the
// calling test.
std::vector<float> Synth(const char* json, SoundSynth::Options o = {}) {
    LoadContext ctx;
    ctx.file = "inline.json";
    return SoundSynth::Render(SoundDefinition::Parse(nlohmann::json::parse(json), ctx), o);
}

// Measures the stretch of samples from one time up to, but not including, another, both in
// seconds. Times are cut down to whole sample indexes.
AudioLevels Window(const std::vector<float>& s, float from, float to) {
    // The end is clamped to the sound's length, so a window may reach past it. If nothing is left
    // between start and end, the count is passed as 0 rather than wrapping round, as an unsigned
    // subtraction would.
    size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), static_cast<size_t>(to * kRate));
    return AudioLevels::Measure(s.data() + a, b > a ? b - a : 0, kRate);
}

// ------------------------------------------------------------ authored sounds

struct Authored {
    // Serves as the key to load by. Its last part also names the preview file and the test case.
    const char* name;
    // Both limits are inclusive.
    float minLength, maxLength;  // seconds
    float minRms;                // loud enough to hear at full volume
};

// Holds no state of its own. A row of the table below reaches the test body through GetParam.
class AuthoredSounds : public ::testing::TestWithParam<Authored> {};

// Rendered through a wave file, so the preview files in the build folder are what was checked.
TEST_P(AuthoredSounds, RenderToAWaveFileOfTheirLengthAndLoudness) {
    const Authored& a = GetParam();
    const AudioClip& clip = AudioClip::Load(a.name);
    // The folder is relative to the working directory of the test run. An existing folder is not
    // an error.
    std::filesystem::create_directories("audio-previews");
    // Only the last part of the name is kept, so "music/menu" becomes "audio-previews/menu.wav". A
    // sound and a song sharing that last part would overwrite each other's preview.
    std::string file = "audio-previews/" + std::filesystem::path(a.name).filename().string() + ".wav";
    WaveFile out{1, clip.Frequency(), clip.Data()};
    std::string error;
    // Must stop the test on failure: going on could read back a file left by an earlier run and
    // pass on old samples.
    ASSERT_TRUE(out.Write(file, &error)) << error;

    auto back = WaveFile::Read(file, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->channels, 1);
    EXPECT_EQ(back->sampleRate, kRate);
    // No frame may be lost or added on the way through the file.
    EXPECT_EQ(back->Frames(), clip.Samples());
    EXPECT_GE(back->Length(), a.minLength) << a.name;
    EXPECT_LE(back->Length(), a.maxLength) << a.name;
    // Levels are taken from the samples read back, so the conversion to and from the wave file is
    // covered as well as the synthesis.
    AudioLevels l = AudioLevels::Measure(back->samples, back->sampleRate);
    EXPECT_GE(l.rms, a.minRms) << a.name;
    EXPECT_GT(l.peak, 0.2f) << a.name;
    EXPECT_LE(l.peak, 1.0f) << a.name;
    // Nothing authored is a wall of noise, or runs into the ceiling.
    EXPECT_LT(l.rms, 0.5f) << a.name;
    // Counted on the clip in memory, before the wave file's conversion. Samples within 0.001 of
    // full scale count as clipped, on either side of zero.
    size_t clipped = std::count_if(clip.Data().begin(), clip.Data().end(), [](float v) { return std::fabs(v) >= 0.999f; });
    // Allows one clipped sample in 2000, rounded down: 60000 samples may have 30, while a sound
    // shorter than 2000 samples may have none.
    EXPECT_LE(clipped, clip.Data().size() / 2000) << a.name << " clips";
    // Sounds end in silence rather than a click (loops are cut where they join up instead).
    if (std::string(a.name).find("loop") == std::string::npos && std::string(a.name).rfind("music/", 0) != 0) {
        // The last sample must be below a thousandth of full scale, about -60 dB. The condition
        // above exempts names containing "loop" and names that start with "music/".
        EXPECT_LT(std::fabs(clip.Data().back()), 1e-3f) << a.name;
    }
}

// A new definition gets the length and loudness checks only once it has a row here. The columns
// are name, shortest and longest length in seconds, and lowest RMS level.
INSTANTIATE_TEST_SUITE_P(
    Starter, AuthoredSounds,
    ::testing::Values(Authored{"sounds/shot_minigun", 0.06f, 0.2f, 0.05f},
                      Authored{"sounds/shot_shotgun", 0.3f, 0.8f, 0.05f},
                      Authored{"sounds/shot_kalashnikov", 0.1f, 0.3f, 0.05f},
                      Authored{"sounds/flamethrower_loop", 1.0f, 2.0f, 0.05f},
                      Authored{"sounds/reload", 0.3f, 0.6f, 0.02f},
                      Authored{"sounds/empty_click", 0.01f, 0.06f, 0.02f},
                      Authored{"sounds/explosion", 1.0f, 2.5f, 0.05f},
                      Authored{"sounds/zombie_groan_1", 0.8f, 2.0f, 0.04f},
                      Authored{"sounds/zombie_groan_2", 0.8f, 2.0f, 0.04f},
                      Authored{"sounds/zombie_groan_3", 0.8f, 2.0f, 0.04f},
                      Authored{"sounds/zombie_hit", 0.08f, 0.25f, 0.04f},
                      Authored{"sounds/zombie_death", 0.8f, 1.5f, 0.04f},
                      Authored{"sounds/player_hurt", 0.15f, 0.4f, 0.04f},
                      Authored{"sounds/pickup_coin", 0.2f, 0.6f, 0.04f},
                      Authored{"sounds/ui_click", 0.02f, 0.08f, 0.03f},
                      Authored{"sounds/wave_start", 0.8f, 2.0f, 0.04f},
                      Authored{"sounds/ui_cancel", 0.03f, 0.1f, 0.03f},
                      Authored{"sounds/ammo_pickup", 0.2f, 0.5f, 0.02f},
                      Authored{"sounds/fail_pickup", 0.2f, 0.5f, 0.03f},
                      Authored{"sounds/fanfare_trumpet", 1.0f, 2.0f, 0.04f},
                      Authored{"sounds/bear_trap_close", 0.2f, 0.6f, 0.03f},
                      Authored{"sounds/anvil_hits", 0.8f, 1.6f, 0.03f},
                      Authored{"sounds/entrance_door", 0.5f, 1.0f, 0.03f},
                      Authored{"sounds/entrance_ladder", 0.5f, 1.0f, 0.02f},
                      Authored{"sounds/ui_confirm", 0.05f, 0.25f, 0.03f},
                      Authored{"sounds/reward_pickup", 0.3f, 0.7f, 0.03f},
                      Authored{"sounds/female_cough", 0.3f, 0.7f, 0.03f},
                      Authored{"sounds/female_interested", 0.4f, 0.8f, 0.03f},
                      Authored{"sounds/male_laugh", 0.5f, 0.9f, 0.03f},
                      Authored{"sounds/male_angry", 0.3f, 0.7f, 0.03f},
                      // Songs play for a whole wave before they repeat.
                      Authored{"music/menu", 90.0f, 180.0f, 0.04f},
                      Authored{"music/fight", 90.0f, 180.0f, 0.04f},
                      Authored{"music/boss", 90.0f, 180.0f, 0.04f},
                      Authored{"music/graveyard", 90.0f, 180.0f, 0.02f}),
    [](const ::testing::TestParamInfo<Authored>& info) {
        // Test names may hold only letters, digits and underscores, so the folder and its slash
        // are dropped. Names must also be unique, so two rows may not end in the same last part.
        return std::filesystem::path(info.param.name).filename().string();
    });

// Shares its suite name with the parameterized tests above without a clash, because those are
// registered under the "Starter/" prefix. The timing is printed for the reader and has no limit
// that could fail on a slow machine.
TEST(AuthoredSounds, EveryDefinitionLoadsOnceAndQuickly) {
    auto started = std::chrono::steady_clock::now();
    auto sounds = AudioClip::LoadFolder("sounds");
    auto music = AudioClip::LoadFolder("music");
    // Wall time of the two folder loads alone. Clips that earlier tests have already cached cost
    // little here, which is why the clips' own synthesis times are added up separately below.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Lower bounds, so adding definitions does not break the test.
    EXPECT_GE(sounds.size(), 16u);
    EXPECT_GE(music.size(), 2u);
    // Compares addresses, not samples: both calls must hand out the same clip object.
    EXPECT_EQ(&AudioClip::Load("sounds/ui_click"), AudioClip::Find("sounds/ui_click")) << "cached, not synthesized again";
    double synth = 0;
    for (auto* c : sounds) synth += c->SynthesisSeconds();
    for (auto* c : music) synth += c->SynthesisSeconds();
    std::printf("synthesis of %zu sounds and %zu music loops: %.1f ms (this call %.1f ms)\n", sounds.size(), music.size(),
                synth * 1000, seconds * 1000);
}

// When a loop repeats, its first sample follows its last. That step is heard as a click if it is
// larger than the steps within the sound.
TEST(AuthoredSounds, LoopsJoinWithoutAJump) {
    for (const char* name : {"sounds/flamethrower_loop", "music/menu", "music/fight", "music/boss", "music/graveyard"}) {
        const auto& s = AudioClip::Load(name).Data();
        float biggestStep = 0;
        // Finds the largest difference between neighbours, the yardstick for the seam. Starting at
        // 1 gives each sample a predecessor.
        for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
        // If the largest inner step is 0.10, a seam of 0.08 passes and one of 0.12 fails.
        EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep) << name;
    }
}

// The songs' loop points: the last moments run on into the first without a gap or a jump
// in loudness, and no stretch of a song falls silent for long (a broken section would).
TEST(AuthoredSounds, SongsKeepGoingAcrossTheirLoopPoint) {
    for (const char* name : {"music/menu", "music/fight", "music/boss", "music/graveyard"}) {
        const auto& s = AudioClip::Load(name).Data();
        // Guards what follows: the half-second windows at both ends must fit, and the four-second
        // windows further down must be able to run at least once.
        ASSERT_GT(s.size(), static_cast<size_t>(4 * kRate)) << name;
        // Half a second of samples, long enough for an RMS level that does not hang on a single
        // wave cycle.
        const size_t w = kRate / 2;
        float end = AudioLevels::Measure(s.data() + s.size() - w, w, kRate).rms;
        float start = AudioLevels::Measure(s.data(), w, kRate).rms;
        // 0.003 is about -50 dB below full scale, so quiet intros and endings pass but real
        // silence does not.
        EXPECT_GT(end, 0.003f) << name << " ends in silence, so the loop would gap";
        EXPECT_GT(start, 0.003f) << name << " starts in silence, so the loop would gap";
        // Dividing the louder by the quieter makes the check work in both directions. A factor of
        // 4 is about 12 dB.
        EXPECT_LT(std::max(start, end) / std::min(start, end), 4.0f) << name << " jumps in loudness at the loop point";
        // Across the seam the samples move no more than they do anywhere else.
        float biggestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
        // Stricter than LoopsJoinWithoutAJump: the seam may use only half of the largest inner
        // step.
        EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep * 0.5f) << name;
        // Four-second windows start every two seconds, so they overlap by half. A silence of six
        // seconds or more is certain to fill one of them, while a shorter one may slip between two
        // windows. Adding the window length on the left keeps the unsigned comparison from
        // wrapping.
        for (size_t at = 0; at + 4 * kRate <= s.size(); at += 2 * kRate)
            EXPECT_GT(AudioLevels::Measure(s.data() + at, 4 * kRate, kRate).rms, 0.003f) << name << " falls silent at " << at / kRate << " s";
    }
}

// Works on the definition instead of the rendered clip, since sections and form cannot be told
// from samples.
TEST(AuthoredSounds, SongsHaveSectionsThatDevelop) {
    for (const char* name : {"music/menu", "music/fight", "music/boss", "music/graveyard"}) {
        LoadContext ctx;
        // The path is used twice: to read the text, and to name the file if parsing fails.
        ctx.file = AudioClip::PathOf(name);
        auto m = MusicDefinition::Parse(nlohmann::json::parse(Files::ReadAllText(ctx.file).value()), ctx);
        EXPECT_GE(m.Length(), 90.0f) << name;
        EXPECT_GE(m.sections.size(), 5u) << name << ": an intro, themes and a bridge";
        // Collects section indexes. A section that the form uses several times counts once, so the
        // set matches the number of sections only if none is left out.
        std::set<int> played;
        for (auto& e : m.form) played.insert(e.section);
        EXPECT_EQ(played.size(), m.sections.size()) << name << " has a section it never plays";
        // No one section takes up most of the song.
        auto starts = m.EntryStarts();
        // EntryStarts gives beginnings only. Adding the song's length closes the last entry, so
        // starts of 0, 2 and 4 with a length of 6 give three spans of 2 seconds.
        starts.push_back(m.Length());
        // A span covers an entry with its repeats, so repeating one section many times also counts
        // against the 40 percent limit.
        for (size_t i = 0; i + 1 < starts.size(); ++i) EXPECT_LT(starts[i + 1] - starts[i], m.Length() * 0.4f) << name;
    }
}

// ------------------------------------------------------------ oscillators and shapes

struct Pitch {
    // Pasted into the JSON as it stands, so it must be a wave name the parser knows.
    const char* wave;
    float frequency;
};
class Oscillators : public ::testing::TestWithParam<Pitch> {};

// The crossing measure counts once per cycle, not once per change of sign, so its reading can be
// compared directly with the frequency in Hz.
TEST_P(Oscillators, CrossZeroOncePerCycle) {
    // Doubled braces are how fmt writes a literal brace; the single pairs take the wave and the
    // frequency. With no attack or release, hold alone sets the length to one second.
    std::string json = fmt::format(R"({{"voices": [{{"wave": "{}", "frequency": {},
        "envelope": {{"attack": 0, "hold": 1, "release": 0}}}}]}})", GetParam().wave, GetParam().frequency);
    auto s = Synth(json.c_str());
    // Exact on purpose: a stage left out of the envelope, here the decay, must not add time.
    EXPECT_EQ(s.size(), static_cast<size_t>(kRate));
    EXPECT_NEAR(AudioLevels::Measure(s, kRate).crossingsPerSecond, GetParam().frequency, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Waves, Oscillators,
                         ::testing::Values(Pitch{"sine", 440}, Pitch{"sine", 55}, Pitch{"square", 220},
                                           Pitch{"saw", 330}, Pitch{"triangle", 1000}),
                         [](const ::testing::TestParamInfo<Pitch>& i) {
                             // The cast to int drops the decimals, because the point in
                             // "440.000000" is not allowed in a test name. Two rows with the same
                             // wave and whole frequency would clash.
                             return std::string(i.param.wave) + std::to_string(static_cast<int>(i.param.frequency));
                         });

TEST(Synth, SineLevelsMatchItsAmplitude) {
    auto s = Synth(R"({"volume": 0.5, "voices": [{"wave": "sine", "frequency": 440,
        "envelope": {"attack": 0, "hold": 1, "release": 0}}]})");
    // Leaves out the first and last tenth of a second, so edges cannot disturb the reading.
    AudioLevels l = Window(s, 0.1f, 0.9f);
    EXPECT_NEAR(l.peak, 0.5f, 0.01f);
    // The RMS of a sine is its amplitude divided by the square root of 2: 0.5 gives about 0.354.
    EXPECT_NEAR(l.rms, 0.5f / std::sqrt(2.0f), 0.01f);
}

struct Slide {
    const char* curve;
    // An exponential slide covers equal ratios in equal times, so its middle is the geometric
    // mean, sqrt(880 * 220) = 440. A linear slide passes the plain average, (880 + 220) / 2 = 550.
    float midFrequency;  // half-way through 880 -> 220 Hz
};
class PitchSlides : public ::testing::TestWithParam<Slide> {};

TEST_P(PitchSlides, GlideFromStartToEndFrequency) {
    std::string json = fmt::format(R"({{"voices": [{{"wave": "sine", "frequency": 880, "frequencyEnd": 220,
        "slideCurve": "{}", "envelope": {{"attack": 0, "hold": 1, "release": 0}}}}]}})", GetParam().curve);
    auto s = Synth(json.c_str());
    // The pitch is already moving within the window. At its middle, 0.025 s, the exponential slide
    // is near 850 Hz and the linear one near 864 Hz, and the tolerance takes in both. In 50 ms a
    // single crossing shifts the reading by 20, so tighter limits would not hold.
    EXPECT_NEAR(Window(s, 0.0f, 0.05f).crossingsPerSecond, 860, 40);
    // Centred on half a second, where the two curves lie furthest from being confused: 440 and 550
    // are well apart even with a tolerance of 30.
    EXPECT_NEAR(Window(s, 0.475f, 0.525f).crossingsPerSecond, GetParam().midFrequency, 30);
    // At 0.975 s the slides are near 228 and 236 Hz, not yet at 220.
    EXPECT_NEAR(Window(s, 0.95f, 1.0f).crossingsPerSecond, 225, 30);
}

INSTANTIATE_TEST_SUITE_P(Curves, PitchSlides,
                         ::testing::Values(Slide{"exponential", 440}, Slide{"linear", 550}),
                         [](const ::testing::TestParamInfo<Slide>& i) { return std::string(i.param.curve); });

TEST(Synth, SlideTimeEndsTheGlideEarly) {
    auto s = Synth(R"({"voices": [{"wave": "sine", "frequency": 880, "frequencyEnd": 220, "slideTime": 0.25,
        "envelope": {"attack": 0, "hold": 1, "release": 0}}]})");
    // The glide is over at 0.25 s, so the whole second half must stay at the end frequency. A
    // glide stretched over the full second would still be well above 220 here.
    EXPECT_NEAR(Window(s, 0.5f, 1.0f).crossingsPerSecond, 220, 4);
}

TEST(Synth, EnvelopeShapesTheLevelOverTime) {
    auto s = Synth(R"({"voices": [{"wave": "sine", "frequency": 1000,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "hold": 0.2, "release": 0.1}}]})");
    // The times add up: 0.1 attack, 0.1 decay, 0.2 hold and 0.1 release make 0.5 s. Sustain is a
    // level and adds no time.
    EXPECT_EQ(s.size(), static_cast<size_t>(0.5f * kRate));
    // RMS of a sine at full amplitude, about 0.707, to which the envelope levels below are scaled.
    const float full = 1.0f / std::sqrt(2.0f);
    EXPECT_LT(Window(s, 0.0f, 0.02f).rms, 0.2f * full) << "attack starts from silence";
    EXPECT_GT(Window(s, 0.09f, 0.11f).peak, 0.9f) << "attack reaches full level";
    // The hold lasts from 0.2 to 0.4 s. The window keeps 20 ms clear of decay and release, and
    // expects 0.5 * 0.707, about 0.354.
    EXPECT_NEAR(Window(s, 0.22f, 0.38f).rms, 0.5f * full, 0.02f) << "sustain level holds";
    EXPECT_LT(Window(s, 0.48f, 0.5f).rms, 0.02f) << "release ends in silence";
}

// Covers what music needs from an instrument: one definition played at another length and pitch
// through the options.
TEST(Synth, HeldNotesStretchTheSustain) {
    const char* instrument = R"({"voices": [{"wave": "sine", "frequency": 440,
        "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "hold": 0.1, "release": 0.1}}]})";
    SoundSynth::Options o;
    // The note is held until 0.8 s and then released. Without a gate this envelope would last 0.01
    // + 0.05 + 0.1 + 0.1 = 0.26 s.
    o.gate = 0.8f;
    o.pitchRatio = 0.5f;
    auto s = Synth(instrument, o);
    // The release comes after the gate: 0.8 + 0.1 = 0.9 s.
    EXPECT_NEAR(static_cast<float>(s.size()) / kRate, 0.9f, 0.002f);
    EXPECT_NEAR(Window(s, 0.2f, 0.7f).crossingsPerSecond, 220, 4) << "played an octave down";
    // The sustain level gives an RMS of about 0.354. The window ends before 0.8 s, so the release
    // cannot pull it below the limit.
    EXPECT_GT(Window(s, 0.7f, 0.78f).rms, 0.3f) << "still sustaining near the end of the gate";
}

TEST(Synth, DurationCutsOrPadsTheSound) {
    // The envelope holds for a second, but the stated duration wins and cuts the sound at a
    // quarter of it.
    EXPECT_EQ(Synth(R"({"duration": 0.25, "voices": [{"wave": "sine", "frequency": 100,
        "envelope": {"hold": 1}}]})").size(), static_cast<size_t>(0.25f * kRate));
    auto padded = Synth(R"({"duration": 0.5, "voices": [{"wave": "sine", "frequency": 100,
        "envelope": {"hold": 0.1}}]})");
    EXPECT_EQ(padded.size(), static_cast<size_t>(0.5f * kRate));
    // Exact zero is required: padding has to be true silence, not a faint remainder of the voice.
    EXPECT_EQ(Window(padded, 0.2f, 0.5f).peak, 0.0f);
}

TEST(Synth, VoicesStartAtTheirOffsetAndMix) {
    auto s = Synth(R"({"voices": [
        {"wave": "sine", "frequency": 300, "envelope": {"attack": 0, "hold": 0.2, "release": 0}},
        {"wave": "sine", "start": 0.3, "frequency": 600, "envelope": {"attack": 0, "hold": 0.2, "release": 0}}]})");
    // The sound lasts until its latest voice ends, 0.3 + 0.2 = 0.5 s, not for the sum of the
    // voices' lengths.
    EXPECT_EQ(s.size(), static_cast<size_t>(0.5f * kRate));
    EXPECT_NEAR(Window(s, 0.0f, 0.2f).crossingsPerSecond, 300, 6);
    // The first voice ends at 0.2 s and the second begins at 0.3 s, so the window between them
    // shows that neither spills over.
    EXPECT_LT(Window(s, 0.21f, 0.29f).peak, 1e-6f);
    EXPECT_NEAR(Window(s, 0.3f, 0.49f).crossingsPerSecond, 600, 6);
}

struct FilterCase {
    const char* name;
    // A JSON array as text, put into the voice unchanged; "[]" means no filter at all.
    const char* filters;
    // The range in which the crossings per second of the filtered noise must fall.
    float minCrossings, maxCrossings;
};
class Filters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filters, ShapeTheSpectrumOfNoise) {
    std::string json = fmt::format(R"({{"voices": [{{"wave": "noise", "filters": {},
        "envelope": {{"attack": 0, "hold": 1, "release": 0}}}}]}})", GetParam().filters);
    float crossings = AudioLevels::Measure(Synth(json.c_str()), kRate).crossingsPerSecond;
    EXPECT_GE(crossings, GetParam().minCrossings);
    EXPECT_LE(crossings, GetParam().maxCrossings);
}

// The ranges are wide because noise has no exact crossing rate. Unfiltered white noise changes
// sign at about half of its samples, and with one count per cycle that makes about a quarter of
// the sample rate.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Filters,
    ::testing::Values(FilterCase{"None", "[]", 9000, 16000},
                      FilterCase{"Lowpass", R"([{"type": "lowpass", "frequency": 300}])", 100, 700},
                      FilterCase{"Highpass", R"([{"type": "highpass", "frequency": 8000}])", 10000, 22050},
                      FilterCase{"Bandpass", R"([{"type": "bandpass", "frequency": 1000, "q": 8}])", 850, 1400}),
    [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

// The high q keeps the band narrow, so the crossing rate follows its centre down from 4000 to 250
// Hz. Only the first and last tenth of a second are checked, which leaves the path between them
// open.
TEST(Synth, FilterSweepMovesTheCutoff) {
    auto s = Synth(R"({"voices": [{"wave": "noise", "envelope": {"attack": 0, "hold": 1, "release": 0},
        "filters": [{"type": "bandpass", "frequency": 4000, "frequencyEnd": 250, "q": 8}]}]})");
    EXPECT_GT(Window(s, 0.0f, 0.1f).crossingsPerSecond, 2500);
    EXPECT_LT(Window(s, 0.9f, 1.0f).crossingsPerSecond, 450);
}

TEST(Synth, NoiseIsRepeatableAndSeeded) {
    const char* a = R"({"voices": [{"wave": "pink", "seed": 5, "envelope": {"hold": 0.1}}]})";
    const char* b = R"({"voices": [{"wave": "pink", "seed": 6, "envelope": {"hold": 0.1}}]})";
    // Two separate renders must agree sample for sample, so noise may depend on the definition
    // alone and not on state left by an earlier render.
    EXPECT_EQ(Synth(a), Synth(a));
    // The two definitions differ in nothing but the seed.
    EXPECT_NE(Synth(a), Synth(b));
    EXPECT_LT(AudioLevels::Measure(Synth(a), kRate).crossingsPerSecond,
              AudioLevels::Measure(Synth(R"({"voices": [{"wave": "noise", "envelope": {"hold": 0.1}}]})"), kRate).crossingsPerSecond)
        << "pink noise is darker than white";
}

TEST(Synth, VibratoAndTremoloWobble) {
    auto vib = Synth(R"({"voices": [{"wave": "sine", "frequency": 440, "vibrato": {"rate": 2, "depth": 2},
        "envelope": {"attack": 0, "hold": 1, "release": 0}}]})");
    // Two semitones up at a quarter cycle, down at three quarters.
    EXPECT_NEAR(Window(vib, 0.1f, 0.15f).crossingsPerSecond, 440 * std::exp2(2.0f / 12), 30);
    // Three quarters of the cycle is 0.375 s, where the same ratio lowers 440 to about 392 Hz.
    EXPECT_NEAR(Window(vib, 0.35f, 0.4f).crossingsPerSecond, 440 / std::exp2(2.0f / 12), 30);
    auto trem = Synth(R"({"voices": [{"wave": "sine", "frequency": 440, "tremolo": {"rate": 2, "depth": 1},
        "envelope": {"attack": 0, "hold": 1, "release": 0}}]})");
    // Full level at the start, silent half a cycle later.
    EXPECT_GT(Window(trem, 0.0f, 0.02f).rms, 0.6f);
    // Half a cycle is 0.25 s. At depth 1 the level dips to nothing there, and the short window
    // keeps the louder parts on either side out of the reading.
    EXPECT_LT(Window(trem, 0.24f, 0.26f).rms, 0.05f);
}

// ------------------------------------------------------------ music

TEST(Music, NoteNamesGiveTheirPitch) {
    struct Case {
        const char* name;
        // Relative to A4, which is 1. C4 lies nine semitones below, so 2^(-9/12) = 0.5946.
        float ratio;
    };
    // C#4 and Db4 are two spellings of one pitch and must give the same ratio. Bb2 and E2 check
    // that the octave number changes at C: they lie 23 and 29 semitones below A4.
    for (Case c : {Case{"A4", 1.0f}, Case{"A3", 0.5f}, Case{"A5", 2.0f}, Case{"C4", 0.5946f}, Case{"C#4", 0.6300f},
                   Case{"Db4", 0.6300f}, Case{"Bb2", 0.2648f}, Case{"E2", 0.1873f}})
        EXPECT_NEAR(MusicDefinition::NoteRatio(c.name), c.ratio, 1e-3f) << c.name;
    // Zero marks text that is not a note, since a real pitch ratio is above zero. The list covers
    // an unknown letter, a missing octave, a two-digit octave, a small letter, a double sharp and
    // empty text.
    for (const char* bad : {"H2", "A", "A10", "a4", "C##4", ""}) EXPECT_EQ(MusicDefinition::NoteRatio(bad), 0.0f) << bad;
}

// Stops after parsing, so tests can check steps, length and entry starts before they render.
MusicDefinition ParseMusic(const char* json) {
    LoadContext ctx;
    ctx.file = "inline.json";
    return MusicDefinition::Parse(nlohmann::json::parse(json), ctx);
}

TEST(Music, PatternsPlayNotesOnTheirSteps) {
    // 120 bpm, one step per beat: each step half a second.
    auto m = ParseMusic(R"({"tempo": 120, "stepsPerBeat": 1, "loop": false,
        "instruments": {"tone": {"voices": [{"wave": "sine", "frequency": 440,
            "envelope": {"attack": 0, "release": 0.001}}]}},
        "tracks": [{"instrument": "tone", "pattern": "A4 - . | A3 . C5+E5"}]})");
    // Notes, holds and rests take one step each, a chord joined by "+" is a single step, and the
    // bar line takes none.
    EXPECT_EQ(m.Steps(), 6);
    EXPECT_FLOAT_EQ(m.Length(), 3.0f);
    auto s = m.Render(kRate);
    // The windows in this test start and end 50 ms inside their steps, so note starts and the 1 ms
    // release do not blur the reading.
    EXPECT_NEAR(Window(s, 0.05f, 0.95f).crossingsPerSecond, 440, 4) << "held for two steps";
    EXPECT_LT(Window(s, 1.05f, 1.45f).peak, 1e-3f) << "a rest";
    // The instrument's 440 Hz stands for A4, and A3 has the ratio 0.5, giving 220 Hz.
    EXPECT_NEAR(Window(s, 1.55f, 1.95f).crossingsPerSecond, 220, 4);
    EXPECT_GT(Window(s, 2.55f, 2.95f).rms, 0.5f) << "a chord sounds two notes";
}

TEST(Music, SectionsPlayInTheOrderOfTheFormWithRepeatsAndTransposition) {
    // 60 bpm, one step per beat: each step a second.
    auto m = ParseMusic(R"({"tempo": 60, "stepsPerBeat": 1, "loop": false,
        "instruments": {"tone": {"voices": [{"wave": "sine", "frequency": 440,
            "envelope": {"attack": 0, "release": 0.001}}]},
                        "hit": {"voices": [{"wave": "sine", "frequency": 1000,
            "envelope": {"attack": 0, "release": 0.001}}]}},
        "sections": {"low": [{"instrument": "tone", "pattern": "A3"}],
                     "high": [{"instrument": "tone", "pattern": "A4 ."}, {"instrument": "hit", "pattern": ". x"}]},
        "form": ["high", {"section": "low", "repeat": 2}, {"section": "high", "transpose": 12}]})");
    // "high" is two steps long, "low" is one step played twice, and "high" comes again with two.
    EXPECT_EQ(m.Steps(), 2 + 2 + 2);
    // There is one start per form entry, not per repeat: "low" begins at 2 s, and its second turn
    // at 3 s is not listed.
    EXPECT_EQ(m.EntryStarts(), (std::vector<float>{0.0f, 2.0f, 4.0f}));
    auto s = m.Render(kRate);
    // Stops the test if the render is too short for the windows below.
    ASSERT_GE(s.size(), static_cast<size_t>(6 * kRate));
    EXPECT_LT(s.size(), static_cast<size_t>(6.1 * kRate)) << "runs on only until the last note has rung out";
    // The length worked out beforehand has to match the render exactly, tail included.
    EXPECT_EQ(s.size(), m.Samples(kRate));
    struct Heard {
        float from, to, crossings;
    };
    // One window for each second of the form. Transposing by 12 semitones doubles A4 to 880 Hz at
    // 4 s, while the "x" at 5 s keeps its instrument's own 1000 Hz.
    for (Heard h : {Heard{0.1f, 0.9f, 440}, Heard{1.1f, 1.9f, 1000}, Heard{2.1f, 2.9f, 220}, Heard{3.1f, 3.9f, 220},
                    Heard{4.1f, 4.9f, 880}, Heard{5.1f, 5.9f, 1000}})
        EXPECT_NEAR(Window(s, h.from, h.to).crossingsPerSecond, h.crossings, 6) << "at " << h.from << " s; hits are not transposed";
}

TEST(Music, LevelsAccentAndSoftenNotes) {
    auto m = ParseMusic(R"({"tempo": 60, "stepsPerBeat": 1, "loop": false, "volume": 0.5,
        "instruments": {"tone": {"voices": [{"wave": "sine", "frequency": 440, "envelope": {"attack": 0, "release": 0.001}}]}},
        "tracks": [{"instrument": "tone", "pattern": "x x:0.5 A5:0.25 x:0"}]})");
    auto s = m.Render(kRate);
    // The later notes are compared with this first one instead of fixed numbers, so the song's
    // volume of 0.5 cancels out.
    float full = Window(s, 0.1f, 0.9f).peak;
    EXPECT_NEAR(Window(s, 1.1f, 1.9f).peak, full * 0.5f, full * 0.02f);
    EXPECT_NEAR(Window(s, 2.1f, 2.9f).peak, full * 0.25f, full * 0.02f);
    EXPECT_NEAR(Window(s, 2.1f, 2.9f).crossingsPerSecond, 880, 6) << "a level on a note keeps its pitch";
    // Level 0 is accepted as a silent note, not refused as a bad level.
    EXPECT_LT(Window(s, 3.1f, 3.9f).peak, 1e-4f);
}

// Steps last a second, so the click sounds at 3 s and its echo is due at 4 s. That is the end of
// the loop, so the echo lands at 0 s, the next at 1 s and a third at 2 s.
TEST(Music, EchoesOfTheEndRingIntoTheStartOfALoop) {
    // One click at the end; its echoes come round to the start.
    auto m = ParseMusic(R"({"tempo": 60, "stepsPerBeat": 1,
        "echo": {"delaySteps": 1, "feedback": 0.5, "mix": 0.5, "lowpass": 8000},
        "instruments": {"tick": {"voices": [{"wave": "sine", "frequency": 440, "envelope": {"attack": 0, "decay": 0.1, "sustain": 0, "release": 0.01}}]}},
        "tracks": [{"instrument": "tick", "pattern": ". . . x"}]})");
    auto s = m.Render(kRate);
    // A looping song keeps its exact length; the echoes are folded back to the start instead of
    // being added at the end.
    ASSERT_EQ(s.size(), static_cast<size_t>(4 * kRate));
    float dry = Window(s, 3.0f, 3.2f).peak;
    float first = Window(s, 0.0f, 0.2f).peak;
    float second = Window(s, 1.0f, 1.2f).peak;
    EXPECT_GT(first, dry * 0.1f) << "the first echo is heard at the start of the next turn";
    EXPECT_LT(second, first) << "each echo quieter";
    // The third echo sounds from 2.0 s and must have died away before the click returns at 3 s.
    // The small allowance covers the case where both windows are close to silence.
    EXPECT_LT(Window(s, 2.3f, 2.9f).peak, Window(s, 2.0f, 2.2f).peak + 1e-3f);
}

TEST(Music, LoudMixesAreLimitedBelowFullScale) {
    auto m = ParseMusic(R"({"tempo": 60, "stepsPerBeat": 1, "volume": 4, "loop": false,
        "instruments": {"tone": {"voices": [{"wave": "square", "frequency": 440, "envelope": {"attack": 0, "release": 0.001}}]}},
        "tracks": [{"instrument": "tone", "pattern": "A4+C5+E5"}]})");
    auto s = m.Render(kRate);
    float peak = AudioLevels::Measure(s, kRate).peak;
    // Three square waves at volume 4 would go far past full scale if simply added. The peak must
    // stay strictly below 1.
    EXPECT_LT(peak, 1.0f);
    // The limiter may not overdo it either: a loud mix has to stay close to the ceiling.
    EXPECT_GT(peak, 0.85f);
}

TEST(Music, ShortPatternsRepeatAndTailsWrapAroundTheLoop) {
    auto m = ParseMusic(R"({"tempo": 60, "stepsPerBeat": 1,
        "instruments": {"ring": {"voices": [{"wave": "sine", "frequency": 440,
            "envelope": {"attack": 0, "decay": 0, "release": 1.5}}]}},
        "tracks": [{"instrument": "ring", "pattern": ". . . A4"}, {"instrument": "ring", "pattern": ". .", "volume": 0}]})");
    // The longest pattern sets the length. The two-step pattern is played twice to fill it, and
    // its track volume of 0 keeps it out of the sound.
    EXPECT_EQ(m.Steps(), 4);
    auto s = m.Render(kRate);
    // The last note is released at 4 s and rings for 1.5 s more. That tail goes into the opening
    // of the loop and does not lengthen it.
    EXPECT_EQ(s.size(), static_cast<size_t>(4 * kRate));
    EXPECT_GT(Window(s, 0.0f, 0.2f).rms, 0.01f) << "the last note rings on into the start";
}

// ------------------------------------------------------------ broken definitions

struct BadDefinition {
    const char* name;
    // Given as a name for Load, without the ".json" that the test adds when it writes and
    // compares.
    const char* file;  // under the assets folder
    // If this is empty, no file is written and Load meets a missing definition.
    const char* text;
    // Matched as a part of the reported path. An empty text is found in any string, so it leaves
    // the path unchecked.
    const char* path;     // expected in the message
    const char* problem;  // expected in the message
};
class BadDefinitions : public ::testing::TestWithParam<BadDefinition> {};

TEST_P(BadDefinitions, NameTheFileFieldAndProblem) {
    test::TestAssets assets;
    const BadDefinition& c = GetParam();
    if (*c.text) assets.Write(std::string(c.file) + ".json", c.text);
    try {
        // Has to throw an AssetError. Another kind of exception is not caught below, and gtest
        // reports it as a failure.
        AudioClip::Load(c.file);
        FAIL() << "loaded a broken definition";
    } catch (const AssetError& e) {
        EXPECT_NE(e.File().find(std::string(c.file) + ".json"), std::string::npos) << e.what();
        EXPECT_NE(e.ObjectPath().find(c.path), std::string::npos) << e.what();
        EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
    }
    // A failed load must leave nothing in the cache. Many rows reuse the name "sounds/bad", and a
    // clip left behind would be returned for the next row instead of its own text being parsed.
    EXPECT_EQ(AudioClip::Find(c.file), nullptr);
}

// Paths count array items from 0, but pattern messages count steps from 1 and skip bar lines: in
// "x . | Q4" the bad note is step 3. TooLong adds hold and release, 29 + 2 = 31 s. MisspeltField
// also lacks its pitch, so it shows that the unknown field is reported ahead of the missing
// frequency.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadDefinitions,
    ::testing::Values(
        BadDefinition{"Malformed", "sounds/bad", R"({"voices": [)", "", "malformed JSON"},
        BadDefinition{"NoVoices", "sounds/bad", R"({"voices": []})", "voices", "at least one voice"},
        BadDefinition{"UnknownWave", "sounds/bad", R"({"voices": [{"wave": "sawtooth", "frequency": 1}]})",
                      "voices[0].wave", "unknown value \"sawtooth\""},
        BadDefinition{"MisspeltField", "sounds/bad", R"({"voices": [{"wave": "sine", "frequncy": 440}]})",
                      "voices[0].frequncy", "unknown field"},
        BadDefinition{"OscillatorWithoutPitch", "sounds/bad", R"({"voices": [{"wave": "square"}]})",
                      "voices[0].frequency", "needs a frequency"},
        BadDefinition{"NegativeAttack", "sounds/bad",
                      R"({"voices": [{"wave": "noise"}, {"wave": "noise", "envelope": {"attack": -1}}]})",
                      "voices[1].envelope.attack", "out of range"},
        BadDefinition{"WrongType", "sounds/bad", R"({"voices": [{"wave": "noise", "volume": "loud"}]})",
                      "voices[0].volume", "expected a number"},
        BadDefinition{"FilterQ", "sounds/bad",
                      R"({"voices": [{"wave": "noise", "filters": [{"type": "lowpass", "q": 0}]}]})",
                      "voices[0].filters[0].q", "out of range"},
        BadDefinition{"TooLong", "sounds/bad", R"({"voices": [{"wave": "noise", "envelope": {"hold": 29, "release": 2}}]})",
                      "", "more than 30 s"},
        BadDefinition{"MissingFile", "sounds/absent", "", "", "not found"},
        BadDefinition{"UnknownInstrument", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "tracks": [{"instrument": "a", "pattern": "x"}, {"instrument": "b", "pattern": "x"}]})",
                      "tracks[1].instrument", "unknown instrument \"b\""},
        BadDefinition{"BadNote", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "tracks": [{"instrument": "a", "pattern": "x . | Q4"}]})",
                      "tracks[0].pattern", "step 3: \"Q4\" is not a note"},
        BadDefinition{"HoldWithoutNote", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "tracks": [{"instrument": "a", "pattern": "- x"}]})",
                      "tracks[0].pattern", "holds no note"},
        BadDefinition{"BadInstrument", "music/bad",
                      R"({"instruments": {"lead": {"voices": [{"wave": "sine"}]}},
                          "tracks": [{"instrument": "lead", "pattern": "x"}]})",
                      "instruments.lead.voices[0].frequency", "needs a frequency"},
        BadDefinition{"UnknownSection", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "sections": {"intro": [{"instrument": "a", "pattern": "x"}]}, "form": ["intro", "outro"]})",
                      "form[1]", "unknown section \"outro\""},
        BadDefinition{"TracksAndSections", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}}, "tracks": [{"instrument": "a", "pattern": "x"}],
                          "sections": {"intro": [{"instrument": "a", "pattern": "x"}]}, "form": ["intro"]})",
                      "tracks", "not both"},
        BadDefinition{"NoForm", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "sections": {"intro": [{"instrument": "a", "pattern": "x"}]}})",
                      "form", "list of the sections"},
        BadDefinition{"BadRepeat", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "sections": {"intro": [{"instrument": "a", "pattern": "x"}]}, "form": [{"section": "intro", "repeat": 0}]})",
                      "form[0]", "repeat"},
        BadDefinition{"BadSectionTrack", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "sections": {"intro": [{"instrument": "b", "pattern": "x"}]}, "form": ["intro"]})",
                      "sections.intro[0].instrument", "unknown instrument"},
        BadDefinition{"BadLevel", "music/bad",
                      R"({"instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "tracks": [{"instrument": "a", "pattern": "x x:loud"}]})",
                      "tracks[0].pattern", "step 2: \"loud\" is not a level"},
        BadDefinition{"BadEcho", "music/bad",
                      R"({"echo": {"delaySteps": 2, "feedback": 1.5}, "instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "tracks": [{"instrument": "a", "pattern": "x"}]})",
                      "echo.feedback", "0..0.9"},
        BadDefinition{"BadTempo", "music/bad",
                      R"({"tempo": 0, "instruments": {"a": {"voices": [{"wave": "noise"}]}},
                          "tracks": [{"instrument": "a", "pattern": "x"}]})",
                      "tempo", "beats per minute"}),
    [](const ::testing::TestParamInfo<BadDefinition>& i) { return std::string(i.param.name); });

// Names must point to something inside the sound or music folder. Starting with "sounds/" is not
// enough, as the name with ".." and the one with nothing after the slash show.
TEST(BadDefinitions, NamesOutsideTheSoundFoldersAreRefused) {
    for (const char* name : {"scenes/MainMenu", "sounds/../scenes/MainMenu", "/etc/passwd", "sounds/", ""}) {
        try {
            AudioClip::Load(name);
            // Records the failure and carries on, so the remaining names are still tried; FAIL
            // would leave the test at the first one.
            ADD_FAILURE() << "loaded " << name;
        } catch (const AssetError& e) {
            // Checking the wording tells a refused name apart from a file that merely was not
            // found, which also raises an AssetError.
            EXPECT_NE(std::string(e.what()).find("bad sound name"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace gn
