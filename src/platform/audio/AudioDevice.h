// The process's one OpenAL output: the system's sound card, or, headless and on machines
// without one, an OpenAL loopback device that the frame loop mixes into memory (so every
// sound still plays, ends and can be captured to a wave file, with no hardware at all).
// Holds the device copies of clips and a fixed pool of voices (OpenAL sources).
#pragma once
#include <string>
#include <vector>

namespace gn {

class AudioClip;

class AudioDevice {
public:
    static constexpr int MaxVoices = 64;
    static constexpr int OutputRate = 44100;

    // Opens the device on first use: loopback when headless or when no card opens.
    static AudioDevice& Get();
    // Starts opening the device on a worker thread while the game loads; the first Get()
    // takes it over (waiting if it is not ready yet) and Current() stays null until then.
    // Opening a sound card (or even the loopback mixer) takes milliseconds that the first
    // frame would otherwise spend.
    static void OpenInBackground();
    static AudioDevice* Current();
    ~AudioDevice();

    bool IsLoopback() const { return loopback_; }
    const std::string& Description() const { return description_; }

    // The clip's device buffer, uploaded on first use.
    unsigned BufferOf(const AudioClip& clip);
    // Stops voices that play the buffer, then frees it.
    void ReleaseBuffer(unsigned buffer);

    // A free voice (its OpenAL source, reset), or -1 when all are busy.
    int AcquireVoice();
    void ReleaseVoice(int voice);
    unsigned SourceOf(int voice) const { return sources_[static_cast<size_t>(voice)]; }
    int FreeVoices() const { return static_cast<int>(free_.size()); }

    void SetListenerGain(float gain);
    // Pauses all output (window focus lost, listener paused).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // Loopback only: mixes the next stretch of output; kept when capturing, else dropped.
    void Advance(float seconds);
    // Loopback only: mixes frames of interleaved stereo into out.
    void Render(float* out, int frames);
    void BeginCapture();
    std::vector<float> EndCapture();  // interleaved stereo at kOutputRate
    bool Capturing() const { return capturing_; }

private:
    AudioDevice();
    void* device_ = nullptr;
    void* context_ = nullptr;
    bool loopback_ = false;
    bool paused_ = false;
    bool capturing_ = false;
    double pendingFrames_ = 0.0;
    std::string description_;
    std::vector<unsigned> sources_;
    std::vector<int> free_;
    std::vector<float> scratch_;
    std::vector<float> captured_;
    std::vector<unsigned> buffers_;
    static inline AudioDevice* instance_ = nullptr;
};

}  // namespace gn
