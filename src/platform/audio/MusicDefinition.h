// The authored form of a music loop (assets/music/<name>.json): instruments defined like
// sounds (authored at A4 = 440 Hz and transposed to each note), and one note pattern per
// track, all stepping at the same tempo.
//
// {"tempo": 96, "stepsPerBeat": 4, "volume": 0.6, "loop": true,
//  "instruments": {"bass": {"voices": [...]}, "kick": {"voices": [...]}},
//  "tracks": [{"instrument": "bass", "pattern": "A1 - . A1 | C2 - G1 -"},
//             {"instrument": "kick", "pattern": "x . . . x . . ."}]}
// A pattern is one token per step: a note ("C3", "F#2", "Bb4"), notes sounding together
// ("A2+C3+E3"), "x" (the instrument as authored), "." (rest) or "-" (hold the previous
// note one step longer); "|" marks bars for the reader and is skipped. Shorter patterns
// repeat to the length of the longest one.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "platform/audio/SoundDefinition.h"

namespace gn {

struct MusicNote {
    int step = 0;
    int lengthSteps = 1;
    float pitchRatio = 1.0f;  // against A4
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

struct MusicDefinition {
    std::string comment;
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    float volume = 1.0f;
    bool loop = true;  // note tails wrap around to the start
    std::vector<MusicTrack> tracks;
    static void Fields(FieldList& f);

    std::vector<std::string> instrumentNames;
    std::vector<SoundDefinition> instruments;

    int Steps() const;  // of the whole piece
    float StepSeconds() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
    float Length() const { return static_cast<float>(Steps()) * StepSeconds(); }

    static MusicDefinition Parse(const nlohmann::json& j, LoadContext& ctx);
    // Mono samples of the whole piece (one pass of the loop).
    std::vector<float> Render(int sampleRate) const;
    // Frequency ratio of a note name against A4, or 0 if it is not one ("C#3" -> 0.2726).
    static float NoteRatio(const std::string& name);
};

}  // namespace gn
