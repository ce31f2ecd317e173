// Ticks sound each frame: keeps the listener and every playing source's gain, pitch and
// position in step with their transforms, reclaims voices whose sound ended, pauses all
// sound while the window is not focused, and mixes the loopback output when there is no
// sound card. Sources and listeners register themselves while enabled.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class AudioSource;
class AudioListener;
class AudioClip;

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    void FrameStart() override;
    void Render() override;
    void EndOfFrame() override;
    int Order() const override { return 100; }

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void RegisterListener(AudioListener* listener);
    void UnregisterListener(AudioListener* listener);
    AudioListener* Listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

    // Starts a voice for the source. When all are busy it takes the quietest voice that is
    // no louder than the new sound (looping clips are never taken); -1 if there is none.
    int StartVoice(AudioSource& source, const AudioClip& clip, bool loop, float volumeScale);
    // volume >= 0 stands in for the source's own volume (a voice fading out keeps the level it had).
    void ApplyVoice(const AudioSource& source, int voice, float volumeScale, float volume = -1.0f) const;
    // What the listener hears of a source: its gain and (OpenAL, listener-relative) direction.
    struct VoiceMix {
        float gain;
        Vector3 position;
    };
    VoiceMix Mix(const AudioSource& source, float volumeScale, float volume = -1.0f) const;
    bool Paused() const;
    int PlayingVoices() const;
    uint64_t NextOneShotOrder() { return ++oneShotOrder_; }

private:
    void UpdateListener();
    bool StealVoiceNoLouderThan(float gain);
    void Reclaim(AudioSource& source);

    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<AudioSource*> finished_;
    Vector3 listenerPosition_{0.0f};
    Quaternion listenerRotationInverse_{1, 0, 0, 0};
    uint64_t oneShotOrder_ = 0;
    bool warnedFull_ = false;
};

}  // namespace gn
