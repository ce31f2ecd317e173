// Sound data: mono samples synthesized at load from assets/sounds/<name>.json or
// assets/music/<name>.json, once per process, and shared by every source that plays them.
// Authored fields name a clip by its asset name ("sounds/shot_minigun"); see AudioClipTraits.h.
// A definition is checked at once (a bad one still fails the load) and rendered on a worker
// thread of a small pool: a sound from the moment it is loaded, a song, which takes long,
// when it is first wanted (Prepare, which playing it calls). A clip is not Ready() until
// then, and a source asked to play it starts when it is. Songs no one plays cost nothing.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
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
    // Known before the samples are (from the definition).
    float Length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
    int Samples() const { return static_cast<int>(samples_); }
    int Frequency() const { return frequency_; }
    int Channels() const { return 1; }
    // The samples are there (not yet while a worker synthesizes them).
    bool Ready() const;
    // Starts synthesizing on a worker thread if that has not begun; a sound (short) is
    // finished before this returns.
    void Prepare() const;
    // Waits for the samples if they are still being synthesized. Music keeps only its
    // 16-bit samples; this makes floats of them on first use (tools, tests).
    const std::vector<float>& Data() const;
    // The samples as 16-bit PCM for the output device (made beside them for music).
    const std::vector<int16_t>& Pcm16() const;
    // Seconds it took to synthesize (0 for clips made from samples); waits like Data().
    double SynthesisSeconds() const;

    // The output device's copy of the samples (0 until first played).
    mutable unsigned deviceBuffer = 0;

    AudioClip(std::string name, std::vector<float> samples, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip of `samples` samples whose data `render` makes on a worker thread once
    // prepared; render is told to give up (return anything) when `cancel` becomes true.
    AudioClip(std::string name, size_t samples, int frequency, std::function<std::vector<float>(const std::atomic<bool>&)> render);

private:
    struct Job;
    // Queues the synthesis for a worker if that has not happened.
    void Start() const;
    // Has the samples made: runs the job here unless a worker has begun it, then waits.
    void Finish() const;
    std::string name_;
    mutable std::vector<float> data_;
    mutable std::vector<int16_t> pcm_;
    size_t samples_ = 0;
    int frequency_;
    mutable double synthesisSeconds_ = 0.0;
    mutable std::function<std::vector<float>(const std::atomic<bool>&)> render_;
    mutable std::shared_ptr<Job> job_;
    mutable std::future<void> pending_;
    mutable std::atomic<bool> ready_{true};
    bool keepFloats_ = false;  // sounds keep their samples; music only the 16-bit copy
    std::atomic<bool> cancel_{false};
};

}  // namespace gn
