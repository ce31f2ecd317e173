// Sound data: mono samples synthesized at load from assets/sounds/<name>.json or
// assets/music/<name>.json, once per process, and shared by every source that plays them.
// Authored fields name a clip by its asset name ("sounds/shot_minigun"); see AudioClipTraits.h.
#pragma once
#include <string>
#include <vector>

namespace gn {

class AudioClip {
public:
    // "sounds/<name>" or "music/<name>". Throws AssetError for a missing or bad definition.
    static const AudioClip& Load(const std::string& name);
    // Already loaded or created clip, or null.
    static const AudioClip* Find(const std::string& name);
    // Loads every definition in assets/<folder>/ ("sounds", "music"), sorted by name.
    static std::vector<const AudioClip*> LoadFolder(const std::string& folder);
    // A clip from samples made in code (tests, tools); replaces nothing that exists.
    static const AudioClip& Create(const std::string& name, std::vector<float> samples, int frequency);
    static std::string PathOf(const std::string& name);
    // Forgets every clip; clips still playing are stopped first.
    static void UnloadAllForTests();

    const std::string& Name() const { return name_; }
    float Length() const { return frequency_ > 0 ? static_cast<float>(data_.size()) / static_cast<float>(frequency_) : 0.0f; }
    int Samples() const { return static_cast<int>(data_.size()); }
    int Frequency() const { return frequency_; }
    int Channels() const { return 1; }
    const std::vector<float>& Data() const { return data_; }
    // Seconds it took to synthesize (0 for clips made from samples).
    double SynthesisSeconds() const { return synthesisSeconds_; }

    // The output device's copy of the samples (0 until first played).
    mutable unsigned deviceBuffer = 0;

    AudioClip(std::string name, std::vector<float> samples, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    std::string name_;
    std::vector<float> data_;
    int frequency_;
    double synthesisSeconds_ = 0.0;
};

}  // namespace gn
