// The authored form of a piece of music (assets/music/<name>.json): instruments defined
// like sounds (authored at A4 = 440 Hz and transposed to each note), note patterns per
// track, all stepping at the same tempo, grouped into sections that a form plays in order.
//
// {"tempo": 96, "stepsPerBeat": 4, "volume": 0.6, "loop": true,
//  "instruments": {"bass": {"voices": [...]}, "kick": {"voices": [...]}},
//  "sections": {"intro": [{"instrument": "bass", "pattern": "A1 - . A1 | C2 - G1 -"}],
//               "theme": [{"instrument": "kick", "pattern": "x . . . x:0.6 . . ."}, ...]},
//  "form": ["intro", {"section": "theme", "repeat": 2, "transpose": 2}, "theme"],
//  "echo": {"delaySteps": 3, "feedback": 0.3, "mix": 0.25, "lowpass": 3000}}
// A short piece may give one list of "tracks" instead of sections and form.
// A pattern is one token per step: a note ("C3", "F#2", "Bb4"), notes sounding together
// ("A2+C3+E3"), "x" (the instrument as authored), "." (rest) or "-" (hold the previous
// note one step longer); a note or "x" may end in ":level" (0..2, 1 by default) for
// accents and ghost notes; "|" marks bars for the reader and is skipped. Within a section
// shorter patterns repeat to the length of the longest one.
// A looping piece is rendered as one turn of its loop in its steady state: note tails and
// echoes of the end ring on into the start, so the loop point is seamless.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <string>
#include <vector>

#include "platform/audio/SoundDefinition.h"

namespace gn {

struct MusicNote {
    int step = 0;
    int lengthSteps = 1;
    float pitchRatio = 1.0f;  // against A4
    float level = 1.0f;
    bool tuned = true;  // a note, not a hit ("x")
};

struct MusicTrack {
    std::string instrument;
    std::string pattern;
    float volume = 1.0f;
    int transpose = 0;  // semitones
    static void Fields(FieldList& f);
    // Filled by Parse from the pattern.
    int instrumentIndex = -1;
    int steps = 0;
    std::vector<MusicNote> notes;
};

struct MusicSection {
    std::string name;
    std::vector<MusicTrack> tracks;
    int Steps() const;
};

// One entry of the form: a section played `repeat` times, `transpose` semitones up.
struct MusicFormEntry {
    int section = 0;
    int repeat = 1;
    int transpose = 0;
};

// A feedback delay over the whole mix, its repeats darkened by a lowpass.
struct MusicEcho {
    int delaySteps = 0;  // 0: no echo
    float feedback = 0.3f;
    float mix = 0.25f;
    float lowpass = 3000.0f;
    static void Fields(FieldList& f);
};

struct MusicDefinition {
    std::string comment;
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    float volume = 1.0f;
    bool loop = true;  // note tails and echoes wrap around to the start
    std::vector<MusicTrack> tracks;
    MusicEcho echo;
    static void Fields(FieldList& f);

    std::vector<std::string> instrumentNames;
    std::vector<SoundDefinition> instruments;
    // Filled by Parse: the sections and the order they play in ("tracks" become one section).
    std::vector<MusicSection> sections;
    std::vector<MusicFormEntry> form;

    int Steps() const;  // of the whole piece
    float StepSeconds() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
    float Length() const { return static_cast<float>(Steps()) * StepSeconds(); }
    // Samples Render gives at this rate (one pass of a loop).
    size_t Samples(int sampleRate) const;
    // Seconds from the start at which each form entry begins.
    std::vector<float> EntryStarts() const;

    static MusicDefinition Parse(const nlohmann::json& j, LoadContext& ctx);
    // Mono samples of the whole piece (one pass of the loop). Gives up early, returning
    // what it has, once `cancel` is set.
    std::vector<float> Render(int sampleRate, const std::atomic<bool>* cancel = nullptr) const;
    // Frequency ratio of a note name against A4, or 0 if it is not one ("C#3" -> 0.2726).
    static float NoteRatio(const std::string& name);
};

}  // namespace gn
