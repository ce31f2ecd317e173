#include "platform/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace gn {

namespace {
ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

// Opening a sound device on a machine without one makes the mixer and the ALSA library
// it loads print a dozen lines of their own; the game's one warning says it all. The
// mixer's own diagnostics come back with ALSOFT_LOGLEVEL set by hand.
void QuietSoundBackends() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The mixer loads this same library by name later and shares this copy of it.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&SilentAlsa);
    }
}

std::unique_ptr<AudioDevice>& Holder() {
    static std::unique_ptr<AudioDevice> holder;
    return holder;
}

std::future<std::unique_ptr<AudioDevice>>& Opening() {
    static std::future<std::unique_ptr<AudioDevice>> opening;
    return opening;
}
}  // namespace

AudioDevice& AudioDevice::Get() {
    if (!instance_) {
        if (Opening().valid())
            Holder() = Opening().get();
        else
            Holder().reset(new AudioDevice());
        instance_ = Holder().get();
    }
    return *instance_;
}

void AudioDevice::OpenInBackground() {
    if (instance_ || Opening().valid()) return;
    Opening() = std::async(std::launch::async, [] { return std::unique_ptr<AudioDevice>(new AudioDevice()); });
}

AudioDevice* AudioDevice::Current() { return instance_; }

// Not made current here: Get() does, so a device opened on a worker thread is not seen
// by the game before it is handed over.
AudioDevice::AudioDevice() {
    ALCdevice* device = nullptr;
    if (!Application::isHeadless) {
        QuietSoundBackends();
        device = alcOpenDevice(nullptr);
        if (!device) Log::Warn("no sound device could be opened; sound is mixed silently");
    }
    if (device) {
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        description_ = name ? name : "sound device";
        context_ = alcCreateContext(device, nullptr);
    } else {
        loopback_ = true;
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        description_ = "loopback";
        if (device) {
            // No spatial filters on the loopback: tests compare plain levels.
            const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY, OutputRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
            context_ = alcCreateContext(device, attrs);
        }
    }
    device_ = device;
    if (!context_ || !alcMakeContextCurrent(static_cast<ALCcontext*>(context_))) {
        Log::Error("the sound mixer could not start; the game runs without sound");
        if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
        if (device_) alcCloseDevice(Dev(device_));
        context_ = device_ = nullptr;
        return;
    }
    // Sources are placed relative to the listener by the audio system and attenuated by it.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    sources_.resize(MaxVoices);
    alGenSources(MaxVoices, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("the sound mixer has no voices; the game runs without sound");
        sources_.clear();
    }
    for (int i = static_cast<int>(sources_.size()) - 1; i >= 0; --i) free_.push_back(i);
    // The silent fallback has already said so in its one warning.
    if (loopback_ && !Application::isHeadless) Log::Debug("sound output: {}", description_);
    else Log::Info("sound output: {}", description_);
}

AudioDevice::~AudioDevice() {
    if (context_) {
        if (!sources_.empty()) {
            alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        }
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
    instance_ = nullptr;
}

unsigned AudioDevice::BufferOf(const AudioClip& clip) {
    if (clip.deviceBuffer || !context_ || !clip.Ready()) return clip.deviceBuffer;
    const std::vector<int16_t>& pcm = clip.Pcm16();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip.Frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("sound \"{}\" could not be handed to the mixer", clip.Name());
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.push_back(buffer);
    clip.deviceBuffer = buffer;
    return buffer;
}

void AudioDevice::ReleaseBuffer(unsigned buffer) {
    if (!context_ || !buffer) return;
    for (ALuint s : sources_) {
        ALint attached = 0;
        alGetSourcei(s, AL_BUFFER, &attached);
        if (static_cast<unsigned>(attached) == buffer) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &buffer);
    std::erase(buffers_, buffer);
}

int AudioDevice::AcquireVoice() {
    if (free_.empty()) return -1;
    int v = free_.back();
    free_.pop_back();
    ALuint s = sources_[static_cast<size_t>(v)];
    alSourceRewind(s);
    alSourcei(s, AL_BUFFER, 0);
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_GAIN, 1.0f);
    alSourcef(s, AL_PITCH, 1.0f);
    return v;
}

void AudioDevice::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= static_cast<int>(sources_.size())) return;
    ALuint s = sources_[static_cast<size_t>(voice)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    free_.push_back(voice);
}

void AudioDevice::SetListenerGain(float gain) {
    if (context_) alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // The loopback simply is not mixed while paused; a sound card is paused as a whole.
    if (!loopback_ && device_) {
        if (paused) {
            alcDevicePauseSOFT(Dev(device_));
        } else {
            alcDeviceResumeSOFT(Dev(device_));
        }
    }
}

void AudioDevice::Render(float* out, int frames) {
    if (!loopback_ || !device_ || frames <= 0) return;
    alcRenderSamplesSOFT(Dev(device_), out, frames);
}

void AudioDevice::Advance(float seconds) {
    if (!loopback_ || !device_ || paused_) return;
    // A long stall is not caught up on (it would only take time and be dropped).
    pendingFrames_ += std::min(seconds, 0.25f) * OutputRate;
    int frames = static_cast<int>(pendingFrames_);
    if (frames <= 0) return;
    pendingFrames_ -= frames;
    scratch_.resize(static_cast<size_t>(frames) * 2);
    Render(scratch_.data(), frames);
    if (capturing_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
}

void AudioDevice::BeginCapture() {
    captured_.clear();
    capturing_ = true;
}

std::vector<float> AudioDevice::EndCapture() {
    capturing_ = false;
    return std::move(captured_);
}

}  // namespace gn
