#include "platform/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Files.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicDefinition.h"
#include "platform/audio/SoundDefinition.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/AssetError.h"
#include "platform/core/AssetJson.h"
#include "platform/core/FieldList.h"

namespace gn {

namespace {

std::map<std::string, std::unique_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>> cache;
    return cache;
}

bool IsMusic(const std::string& name) { return name.rfind("music/", 0) == 0; }
bool IsSound(const std::string& name) { return name.rfind("sounds/", 0) == 0; }

bool SafeName(const std::string& name) {
    return (IsMusic(name) || IsSound(name)) && Files::IsSafeAssetName(name);
}

// A few threads synthesize every clip in turn: a scene names dozens of sounds, and a
// thread each would start them all at once on cores the game itself needs. The workers
// live as long as the process, so a clip forgotten at exit can still wait for its own job.
class SynthesisWorkers {
public:
    static SynthesisWorkers& Get() {
        static auto* workers = new SynthesisWorkers;
        return *workers;
    }
    void Post(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // A thread for each waiting job up to the limit, started when first needed.
        if (idle_ == 0 && threads_ < Limit()) {
            ++threads_;
            std::thread([this] { Work(); }).detach();
        }
        wake_.notify_one();
    }

private:
    static int Limit() {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        return std::clamp(cores - 1, 1, 4);
    }
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            --idle_;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    int threads_ = 0, idle_ = 0;
};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), samples_(data_.size()), frequency_(frequency) {}

AudioClip::AudioClip(std::string name, size_t samples, int frequency,
                     std::function<std::vector<float>(const std::atomic<bool>&)> render)
    : name_(std::move(name)), samples_(samples), frequency_(frequency), render_(std::move(render)), ready_(false) {}

// The pool and a thread that needs the samples now race to claim the job; the loser
// waits for the winner (or, if the pool lost, just drops its copy).
struct AudioClip::Job {
    std::atomic<bool> claimed{false};
    std::packaged_task<void()> task;
    bool Claim() { return !claimed.exchange(true); }
};

void AudioClip::Start() const {
    if (ready_ || job_ || !render_) return;
    job_ = std::make_shared<Job>();
    job_->task = std::packaged_task<void()>([this, render = std::move(render_)] {
        if (cancel_) return;  // forgotten before its turn came
        auto started = std::chrono::steady_clock::now();
        std::vector<float> samples = render(cancel_);
        if (cancel_) return;
        samples.resize(samples_, 0.0f);
        if (keepFloats_) {
            data_ = std::move(samples);
        } else {
            // Only the device's 16-bit copy is kept: a song is minutes of samples.
            std::vector<int16_t> pcm(samples.size());
            for (size_t i = 0; i < pcm.size(); ++i)
                pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
            pcm_ = std::move(pcm);
        }
        synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ready_ = true;
    });
    pending_ = job_->task.get_future();
    SynthesisWorkers::Get().Post([job = job_] {
        if (job->Claim()) job->task();
    });
    render_ = nullptr;
}

void AudioClip::Prepare() const {
    Start();
    // A sound wanted now is short: made at once rather than after the songs and sounds
    // queued before it, so the first shot is heard when it is fired.
    if (keepFloats_ && !ready_) Finish();
}

AudioClip::~AudioClip() {
    cancel_ = true;
    // Not begun by a worker: run here, where it returns at once, so the wait below ends.
    if (job_ && job_->Claim()) job_->task();
    if (pending_.valid()) pending_.wait();
    if (deviceBuffer)
        if (AudioDevice* device = AudioDevice::Current()) device->ReleaseBuffer(deviceBuffer);
}

bool AudioClip::Ready() const { return ready_; }

void AudioClip::Finish() const {
    Start();
    if (job_ && job_->Claim()) job_->task();
    if (pending_.valid()) pending_.get();
}

const std::vector<float>& AudioClip::Data() const {
    Finish();
    if (data_.empty() && !pcm_.empty()) {
        data_.resize(pcm_.size());
        for (size_t i = 0; i < pcm_.size(); ++i) data_[i] = static_cast<float>(pcm_[i]) / 32767.0f;
    }
    return data_;
}

const std::vector<int16_t>& AudioClip::Pcm16() const {
    Finish();
    if (pcm_.empty() && !data_.empty()) {
        pcm_.resize(data_.size());
        for (size_t i = 0; i < pcm_.size(); ++i)
            pcm_[i] = static_cast<int16_t>(std::lround(std::clamp(data_[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm_;
}

double AudioClip::SynthesisSeconds() const {
    Finish();
    return synthesisSeconds_;
}

std::string AudioClip::PathOf(const std::string& name) { return Files::Join(Files::AssetsPath(), name + ".json"); }

const AudioClip* AudioClip::Find(const std::string& name) {
    auto it = Cache().find(name);
    return it == Cache().end() ? nullptr : it->second.get();
}

const AudioClip& AudioClip::Load(const std::string& name) {
    if (const AudioClip* clip = Find(name)) return *clip;
    const std::string path = PathOf(name);
    if (!SafeName(name)) throw AssetError(path, "", "bad sound name \"" + name + "\" (expected sounds/<name> or music/<name>)");
    nlohmann::json j = ReadAssetJson(path, "sound definition");
    LoadContext ctx;
    ctx.file = path;
    if (IsMusic(name)) {
        // Checked here, so a broken piece fails the load; rendered on a worker.
        auto music = std::make_shared<MusicDefinition>(MusicDefinition::Parse(j, ctx));
        const size_t samples = music->Samples(SoundSynth::SampleRate);
        auto clip = std::make_unique<AudioClip>(name, samples, SoundSynth::SampleRate,
                                                [music](const std::atomic<bool>& cancel) {
                                                    return music->Render(SoundSynth::SampleRate, &cancel);
                                                });
        return *(Cache()[name] = std::move(clip));
    }
    // A sound is short: it starts synthesizing on a worker at once, while the scene that
    // named it goes on loading, and is ready long before anything plays it.
    auto sound = std::make_shared<SoundDefinition>(SoundDefinition::Parse(j, ctx));
    const size_t samples =
        static_cast<size_t>(std::lround(SoundSynth::Length(*sound, SoundSynth::Options{}) * SoundSynth::SampleRate));
    auto clip = std::make_unique<AudioClip>(name, samples, SoundSynth::SampleRate,
                                            [sound](const std::atomic<bool>&) { return SoundSynth::Render(*sound); });
    clip->keepFloats_ = true;
    clip->Start();
    return *(Cache()[name] = std::move(clip));
}

std::vector<const AudioClip*> AudioClip::LoadFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path dir = Files::Join(Files::AssetsPath(), folder);
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        auto rel = std::filesystem::relative(entry.path(), Files::AssetsPath(), ec);
        names.push_back(rel.replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    std::vector<const AudioClip*> out;
    for (auto& n : names) out.push_back(&Load(n));
    return out;
}

const AudioClip& AudioClip::Create(const std::string& name, std::vector<float> samples, int frequency) {
    if (const AudioClip* clip = Find(name)) return *clip;
    return *(Cache()[name] = std::make_unique<AudioClip>(name, std::move(samples), frequency));
}

void AudioClip::UnloadAllForTests() { Cache().clear(); }

}  // namespace gn
