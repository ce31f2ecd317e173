/*
 * Turns play requests into device voices and keeps track of them in three places: the main voice,
 * the one-shots and the voices fading out. StartMain is the common path for the main clip; a clip
 * without samples only sets pendingPlay_, and AdvanceFades, called repeatedly, starts it later and
 * retires finished fades. Voices come from the audio system's StartVoice and go back through
 * ReleaseVoice, so an index must be dropped here once it is released. Stopping, disabling and
 * destruction all end in StopVoices.
 */
#include "platform/audio/AudioSource.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

template <>
struct EnumTraits<AudioRolloffMode> {
    static const std::vector<std::pair<std::string, AudioRolloffMode>>& Values() {
        static const std::vector<std::pair<std::string, AudioRolloffMode>> v = {
            {"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}};
        return v;
    }
};

template <>
struct EnumTraits<AudioGroup> {
    static const std::vector<std::pair<std::string, AudioGroup>>& Values() {
        static const std::vector<std::pair<std::string, AudioGroup>> v = {{"Effects", AudioGroup::Effects},
                                                                          {"Music", AudioGroup::Music}};
        return v;
    }
};

GN_REGISTER(AudioSource)

void AudioSource::Fields(FieldList& f) {
    f.Add("clip", &AudioSource::clip)
        .Add("playOnAwake", &AudioSource::playOnAwake)
        .Add("loop", &AudioSource::loop)
        .Add("mute", &AudioSource::mute)
        .Add("volume", &AudioSource::volume)
        .Add("pitch", &AudioSource::pitch)
        .Add("spatialBlend", &AudioSource::spatialBlend)
        .Add("minDistance", &AudioSource::minDistance)
        .Add("maxDistance", &AudioSource::maxDistance)
        .Add("rolloffMode", &AudioSource::rolloffMode)
        .Add("group", &AudioSource::group);
}

AudioSource::~AudioSource() {
    StopVoices();
    if (registered_ && World::Current())
        if (auto* system = World::Current()->FindSystem<AudioSystem>()) system->Unregister(this);
}

AudioSystem* AudioSource::System() const {
    World* world = World::Current();
    return world ? &world->GetSystem<AudioSystem>() : nullptr;
}

// Throws on the first field out of range; NaN fails too, as its comparisons are false. Attenuation
// relies on the distance checks: they keep both of its divisors above zero.
void AudioSource::OnValidate() {
    auto check = [](bool ok, const char* problem) {
        if (!ok) throw ValidationFailure(problem);
    };
    check(volume >= 0.0f && volume <= 1.0f, "volume must be 0..1");
    check(pitch >= 0.05f && pitch <= 3.0f, "pitch must be 0.05..3");
    check(spatialBlend >= 0.0f && spatialBlend <= 1.0f, "spatialBlend must be 0..1");
    check(minDistance > 0.0f, "minDistance must be above 0");
    check(maxDistance > minDistance, "maxDistance must be above minDistance");
}

void AudioSource::OnEnable() {
    if (auto* system = System()) {
        system->Register(this);
        registered_ = true;
    }
    // Comes after registration, so the system already knows the source when its first voice
    // starts.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    StopVoices();
    if (registered_)
        if (auto* system = System()) system->Unregister(this);
    registered_ = false;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warn("Can not play a disabled audio source ({})", Name());
        return;
    }
    // Clearing the fade makes FadeInLevel return 1, so a plain Play starts at full level even if
    // it interrupts a fade-in. One-shots and voices fading out carry on.
    fadeInElapsed_ = fadeInSeconds_ = 0.0f;
    StartMain();
}

// Restarts the main clip from scratch. The old voice is released first, even when clip is null, so
// a source never holds two main voices. Callers set the fade-in fields beforehand, because the new
// voice starts at FadeInLevel().
void AudioSource::StartMain() {
    if (mainVoice_ >= 0) {
        AudioDevice::Get().ReleaseVoice(mainVoice_);
        mainVoice_ = -1;
    }
    pendingPlay_ = false;
    if (!clip) return;
    paused_ = false;
    if (!clip->Ready()) {
        clip->Prepare();
        pendingPlay_ = true;  // the audio system starts it once the samples are there
        return;
    }
    if (auto* system = System()) mainVoice_ = system->StartVoice(*this, *clip, loop, FadeInLevel());
}

// A quarter sine wave: halfway through the fade the level is sin(pi/4), about 0.71, rather than
// 0.5, which suits an equal-power blend.
float AudioSource::FadeInLevel() const {
    if (fadeInSeconds_ <= 0.0f) return 1.0f;
    float u = std::clamp(fadeInElapsed_ / fadeInSeconds_, 0.0f, 1.0f);
    return std::sin(u * 1.5707963f);
}

void AudioSource::PlayWithCrossFade(const AudioClip* next, float seconds) {
    if (!IsActiveAndEnabled()) {
        Log::Warn("Can not play a disabled audio source ({})", Name());
        return;
    }
    // Written as a negation so that NaN also takes the immediate path.
    if (!(seconds > 0.0f)) {
        clip = next;
        Play();
        return;
    }
    if (mainVoice_ >= 0 && !paused_) {
        // Records the level actually reached, so interrupting a fade-in causes no jump: halfway in
        // at volume 0.8, the fade starts from about 0.57. Clearing mainVoice_ afterwards hands the
        // voice over and keeps StartMain from releasing it.
        fadingOut_.push_back({mainVoice_, FadeInLevel() * std::clamp(volume, 0.0f, 1.0f), 0.0f, seconds});
        mainVoice_ = -1;
    }
    clip = next;
    fadeInElapsed_ = 0.0f;
    fadeInSeconds_ = seconds;
    StartMain();
}

void AudioSource::AdvanceFades(float seconds) {
    // A pending clip starts before the fade moves on, so time spent waiting for samples does not
    // use up the fade-in.
    if (pendingPlay_ && clip && clip->Ready() && IsActiveAndEnabled()) StartMain();
    if (mainVoice_ >= 0 && fadeInSeconds_ > 0.0f && !paused_) {
        fadeInElapsed_ += seconds;
        // Zero length marks the fade as finished; FadeInLevel then returns 1.
        if (fadeInElapsed_ >= fadeInSeconds_) fadeInElapsed_ = fadeInSeconds_ = 0.0f;
    }
    if (paused_) return;
    AudioDevice* device = AudioDevice::Current();
    std::erase_if(fadingOut_, [&](Fade& f) {
        f.elapsed += seconds;
        if (f.elapsed < f.seconds) return false;
        if (device) device->ReleaseVoice(f.voice);
        return true;
    });
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warn("PlayOneShot was called with no clip ({})", Name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warn("Can not play a disabled audio source ({})", Name());
        return;
    }
    auto* system = System();
    if (!system) return;
    float scale = std::max(0.0f, volumeScale);
    int voice = system->StartVoice(*this, *oneShot, false, scale);
    // A negative voice means nothing started, so no entry is kept that would later be released.
    if (voice >= 0) oneShots_.push_back({voice, scale, system->NextOneShotOrder()});
}

void AudioSource::StopVoices() {
    // Current() does not open a device just to stop sounds. The bookkeeping below is reset even
    // without one.
    AudioDevice* device = AudioDevice::Current();
    if (device) {
        if (mainVoice_ >= 0) device->ReleaseVoice(mainVoice_);
        for (auto& s : oneShots_) device->ReleaseVoice(s.voice);
        for (auto& f : fadingOut_) device->ReleaseVoice(f.voice);
    }
    mainVoice_ = -1;
    pendingPlay_ = false;
    fadeInElapsed_ = fadeInSeconds_ = 0.0f;
    fadingOut_.clear();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Stop() { StopVoices(); }

void AudioSource::Pause() {
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    paused_ = true;
    if (mainVoice_ >= 0) alSourcePause(device->SourceOf(mainVoice_));
    for (auto& s : oneShots_) alSourcePause(device->SourceOf(s.voice));
    for (auto& f : fadingOut_) alSourcePause(device->SourceOf(f.voice));
}

void AudioSource::UnPause() {
    AudioDevice* device = AudioDevice::Current();
    if (!device || !paused_) return;
    paused_ = false;
    auto resume = [&](int voice) {
        ALint state = 0;
        alGetSourcei(device->SourceOf(voice), AL_SOURCE_STATE, &state);
        // Only paused voices resume; playing a source that had already stopped would start it
        // again from the beginning.
        if (state == AL_PAUSED) alSourcePlay(device->SourceOf(voice));
    };
    if (mainVoice_ >= 0) resume(mainVoice_);
    for (auto& s : oneShots_) resume(s.voice);
    for (auto& f : fadingOut_) resume(f.voice);
}

bool AudioSource::IsPlaying() const {
    // A waiting clip has no voice to query yet, so the pause flag decides.
    if (pendingPlay_) return !paused_;
    AudioDevice* device = AudioDevice::Current();
    if (!device || mainVoice_ < 0) return false;
    ALint state = 0;
    alGetSourcei(device->SourceOf(mainVoice_), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AudioSource::GetTime() const {
    AudioDevice* device = AudioDevice::Current();
    if (!device || mainVoice_ < 0) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(device->SourceOf(mainVoice_), AL_SEC_OFFSET, &seconds);
    return seconds;
}

int AudioSource::VoiceCount() const {
    return (mainVoice_ >= 0 ? 1 : 0) + static_cast<int>(oneShots_.size() + fadingOut_.size());
}

// Full volume up to minDistance. With distances 1 and 11, Linear gives 0.5 at 6 and 0 from 11 on.
// Logarithmic gives 0.25 at 4 with minDistance 1, and holds its last value beyond maxDistance
// instead of reaching silence.
float AudioSource::Attenuation(float distance) const {
    if (distance <= minDistance) return 1.0f;
    if (rolloffMode == AudioRolloffMode::Linear)
        return std::clamp(1.0f - (distance - minDistance) / (maxDistance - minDistance), 0.0f, 1.0f);
    return minDistance / std::min(distance, maxDistance);
}

void AudioSource::PlayClipAtPoint(const AudioClip* oneShot, const Vector3& position, float volume) {
    if (!oneShot || !World::Current()) return;
    GameObject* g = GameObject::Create("One shot audio");
    g->GetTransform()->SetPosition(position);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = oneShot;
    s->spatialBlend = 1.0f;
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    s->destroyWhenDone_ = true;
    // Called explicitly after the fields are set: the clip was still null when the component was
    // added, so playOnAwake had nothing to start.
    s->Play();
    if (s->VoiceCount() == 0) Destroy(g);
}

}  // namespace gn
