/*
 * Keeps a registry of sources and listeners and drives their OpenAL voices through the frame.
 * FrameStart passes the pause state to the device, Render reclaims ended voices and mixes the live
 * ones again, and EndOfFrame advances the device by the frame's time. StartVoice works outside
 * that cycle and shares Mix with it, so a new sound begins at a gain worked out the same way as in
 * later frames. Mix reads the cached listener pose, so UpdateListener has to run before it.
 */
#include "platform/audio/AudioSystem.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>

#include <algorithm>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace gn {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    // Sources normally leave before their system; any left over must not keep voices.
    for (AudioSource* s : sources_) {
        s->StopVoices();
        s->registered_ = false;
    }
}

void AudioSystem::Register(AudioSource* source) {
    // A second registration is ignored; a source listed twice would have its fades advanced twice
    // in each Render.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::RegisterListener(AudioListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
    // Tests for exactly 2, so a third listener adds no further warning, while dropping to one and
    // returning to two warns again.
    if (listeners_.size() == 2) Log::Warn("There are 2 audio listeners in the scene; sound is heard from the first");
}

void AudioSystem::UnregisterListener(AudioListener* listener) { std::erase(listeners_, listener); }

bool AudioSystem::Paused() const {
    return AudioListener::pause || (!Application::isFocused && AudioListener::muteWhenUnfocused);
}

void AudioSystem::UpdateListener() {
    if (AudioListener* l = Listener()) {
        listenerPosition_ = l->GetTransform()->Position();
        // The inverse turns a world-space offset into the listener's own axes, which is what Mix
        // needs.
        listenerRotationInverse_ = Quat::Inverse(l->GetTransform()->Rotation());
    } else {
        listenerPosition_ = Vector3(0.0f);
        listenerRotationInverse_ = Quat::identity;
    }
}

void AudioSystem::FrameStart() {
    // Current() can be null here, and then there is nothing to pause.
    if (AudioDevice* device = AudioDevice::Current()) device->SetPaused(Paused());
}

bool AudioSystem::StealVoiceNoLouderThan(float gain) {
    AudioDevice& device = AudioDevice::Get();
    AudioSource* owner = nullptr;
    int oneShot = -1;  // index in the owner's one-shots, or -1 for its main voice
    float quietest = gain;
    auto consider = [&](AudioSource* s, int voice, int index) {
        ALfloat g = 0.0f;
        alGetSourcef(device.SourceOf(voice), AL_GAIN, &g);
        // An equal gain is accepted only while no voice has been chosen; after that a candidate
        // must be strictly quieter. With a new sound at 0.5 and voices at 0.5, 0.3 and 0.3, the
        // choice moves from the first to the second and stays there.
        if (g < quietest || (!owner && g <= quietest)) {
            quietest = g;
            owner = s;
            oneShot = index;
        }
    };
    // Music fading out of a cross-fade is never taken (it loops, and ends by itself).
    for (AudioSource* s : sources_) {
        if (s->mainVoice_ >= 0 && !s->loop) consider(s, s->mainVoice_, -1);
        for (size_t i = 0; i < s->oneShots_.size(); ++i) consider(s, s->oneShots_[i].voice, static_cast<int>(i));
    }
    if (!owner) return false;
    // The owner must forget the voice as it is released, or its next update would write to a voice
    // that another sound may hold by then.
    if (oneShot < 0) {
        device.ReleaseVoice(owner->mainVoice_);
        owner->mainVoice_ = -1;
    } else {
        device.ReleaseVoice(owner->oneShots_[static_cast<size_t>(oneShot)].voice);
        owner->oneShots_.erase(owner->oneShots_.begin() + oneShot);
    }
    return true;
}

int AudioSystem::StartVoice(AudioSource& source, const AudioClip& clip, bool loop, float volumeScale) {
    AudioDevice& device = AudioDevice::Get();
    unsigned buffer = device.BufferOf(clip);
    // Without a buffer this leaves before a voice is acquired, so there is none to give back.
    if (!buffer) return -1;
    // A sound can start between two Renders, so the listener pose is refreshed before Mix uses it.
    UpdateListener();
    int voice = device.AcquireVoice();
    if (voice < 0 && StealVoiceNoLouderThan(Mix(source, volumeScale).gain)) voice = device.AcquireVoice();
    if (voice < 0) {
        // Logged once per shortage: the flag stays set until Render finds a free voice again.
        if (!warnedFull_)
            Log::Info("all {} sound voices are busy with louder sounds; \"{}\" is not played", AudioDevice::MaxVoices,
                      clip.Name());
        warnedFull_ = true;
        return -1;
    }
    ALuint s = device.SourceOf(voice);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Gain, pitch and position are set before playback, since a reused voice still carries those
    // of its last sound.
    ApplyVoice(source, voice, volumeScale);
    alSourcePlay(s);
    return voice;
}

AudioSystem::VoiceMix AudioSystem::Mix(const AudioSource& source, float volumeScale, float volume) const {
    // A negative volume selects the source's own. Only this level is clamped to 0..1; volumeScale
    // multiplies it as given, so 0.8 with a scale of 0.5 and a group volume of 1 gives 0.4.
    const float level = std::clamp(volume >= 0.0f ? volume : source.volume, 0.0f, 1.0f);
    VoiceMix m{source.mute ? 0.0f : level * volumeScale * AudioMixer::GroupVolume(source.group), Vector3(0.0f, 0.0f, -1.0f)};
    // OpenAL is right-handed (-Z ahead); ours is left-handed (+Z ahead).
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
        Vector3 relative = listenerRotationInverse_ * (source.GetTransform()->Position() - listenerPosition_);
        float distance = Vec3::Magnitude(relative);
        // Blend decides how much distance matters: an attenuation of 0.2 at blend 0.5 gives a
        // factor of 0.6.
        m.gain *= Mathf::Lerp(1.0f, source.Attenuation(distance), blend);
        // At almost no distance there is no usable direction, and dividing by it would blow up, so
        // the sound stays straight ahead.
        if (distance > 1e-4f) {
            Vector3 direction = Vector3(relative.x, relative.y, -relative.z) / distance;
            m.position = Vec3::Lerp(m.position, direction, blend);
        }
    }
    return m;
}

void AudioSystem::ApplyVoice(const AudioSource& source, int voice, float volumeScale, float volume) const {
    VoiceMix m = Mix(source, volumeScale, volume);
    ALuint s = AudioDevice::Get().SourceOf(voice);
    alSourcef(s, AL_GAIN, m.gain);
    // A zero or negative pitch plays at 0.05.
    alSourcef(s, AL_PITCH, std::clamp(source.pitch, 0.05f, 3.0f));
    alSource3f(s, AL_POSITION, m.position.x, m.position.y, m.position.z);
}

// Releases the main voice and one-shots that have ended. Voices in fadingOut_ are not touched
// here.
void AudioSystem::Reclaim(AudioSource& source) {
    AudioDevice& device = AudioDevice::Get();
    auto stopped = [&](int voice) {
        ALint state = 0;
        alGetSourcei(device.SourceOf(voice), AL_SOURCE_STATE, &state);
        return state == AL_STOPPED || state == AL_INITIAL;
    };
    if (source.mainVoice_ >= 0 && stopped(source.mainVoice_)) {
        device.ReleaseVoice(source.mainVoice_);
        source.mainVoice_ = -1;
    }
    std::erase_if(source.oneShots_, [&](const AudioSource::OneShot& o) {
        if (!stopped(o.voice)) return false;
        device.ReleaseVoice(o.voice);
        return true;
    });
}

void AudioSystem::Render() {
    AudioDevice* device = AudioDevice::Current();
    // A clip that waited for its samples opens the device when it starts.
    if (!device && std::any_of(sources_.begin(), sources_.end(), [](AudioSource* s) { return s->pendingPlay_; }))
        device = &AudioDevice::Get();
    if (!device) return;
    UpdateListener();
    // The menu's sound switch ("GlobalVolume") under the player's master level.
    device->SetListenerGain(std::clamp(AudioListener::volume, 0.0f, 1.0f) * AudioMixer::MasterVolume());
    // While paused the delta is zero, so fades hold their place and resume from there.
    const float delta = Paused() ? 0.0f : Time::unscaledDeltaTime;
    for (AudioSource* s : sources_) {
        // Comes before the voice count check because a source with a pending play may have no
        // voice yet and would be skipped.
        if (s->pendingPlay_ || !s->fadingOut_.empty() || s->fadeInSeconds_ > 0.0f) s->AdvanceFades(delta);
        if (s->VoiceCount() == 0) continue;
        Reclaim(*s);
        if (s->mainVoice_ >= 0) {
            // Sent again each frame so that changing loop on a playing source takes effect.
            alSourcei(device->SourceOf(s->mainVoice_), AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
            ApplyVoice(*s, s->mainVoice_, s->FadeInLevel());
        }
        for (auto& f : s->fadingOut_) {
            // The level follows a quarter of a cosine from 1 to 0; halfway through it is about
            // 0.71, not 0.5.
            float u = std::clamp(f.elapsed / f.seconds, 0.0f, 1.0f);
            ApplyVoice(*s, f.voice, std::cos(u * 1.5707963f), f.from);
        }
        for (auto& o : s->oneShots_) ApplyVoice(*s, o.voice, o.volumeScale);
        if (s->VoiceCount() == 0 && s->destroyWhenDone_ && !s->GetGameObject()->IsDestroying()) Destroy(s->GetGameObject());
    }
    if (device->FreeVoices() > 0) warnedFull_ = false;
}

void AudioSystem::EndOfFrame() {
    if (AudioDevice* device = AudioDevice::Current()) device->Advance(Time::unscaledDeltaTime);
}

int AudioSystem::PlayingVoices() const {
    int n = 0;
    for (AudioSource* s : sources_) n += s->VoiceCount();
    return n;
}

}  // namespace gn
