// Plays clips from a scene object: one main clip (Play/Stop/Pause, loop) plus any number
// of overlapping one-shots, heard in 2D or, with spatialBlend 1, from the object's
// position relative to the AudioListener, fading between minDistance and maxDistance.
// PlayWithCrossFade hands the main clip over to another with an equal-power blend. A clip
// still being synthesized starts playing once it is ready.
#pragma once
#include <vector>

#include "platform/audio/AudioClipTraits.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/System.h"

namespace gn {

class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Behaviour {
    GN_COMPONENT(AudioSource, Behaviour)
public:
    static void Fields(FieldList& f);
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    bool playOnAwake = true;  // plays the clip each time the source is enabled
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback speed, 0.05..3
    float spatialBlend = 0.0f;  // 0: 2D, 1: fully 3D
    float minDistance = 1.0f;   // full volume up to here
    float maxDistance = 500.0f; // logarithmic: stops fading here; linear: silent here
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    AudioGroup group = AudioGroup::Effects;  // whose volume setting applies

    void Play();
    // Makes `next` the main clip and plays it from the start, fading it in over `seconds`
    // while the clip that played fades out from the volume it had; 0 seconds is Play.
    void PlayWithCrossFade(const AudioClip* next, float seconds);
    // Voices fading out after a cross-fade.
    int FadingVoices() const { return static_cast<int>(fadingOut_.size()); }
    // How far the main clip has faded in, 0..1 (1 when it was not cross-faded).
    float FadeInLevel() const;
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The main clip is playing or waits for its samples (false while paused, and for one-shots).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Position in the main clip, in seconds.
    float GetTime() const;
    // Voices this source holds (main clip and one-shots).
    int VoiceCount() const;

    // Plays a clip in 3D at a point from a temporary object that goes away when it ends.
    static void PlayClipAtPoint(const AudioClip* clip, const Vector3& position, float volume = 1.0f);

    // Volume factor for a listener this far away.
    float Attenuation(float distance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    friend class AudioSystem;
    struct OneShot {
        int voice;
        float volumeScale;
        uint64_t order;
    };
    struct Fade {
        int voice;
        float from;  // the voice's volume when the fade began
        float elapsed;
        float seconds;
    };
    AudioSystem* System() const;
    void StopVoices();
    void StartMain();
    // Moves the cross-fades on by real seconds and starts a main clip that became ready.
    void AdvanceFades(float seconds);
    int mainVoice_ = -1;
    bool pendingPlay_ = false;
    float fadeInElapsed_ = 0.0f;
    float fadeInSeconds_ = 0.0f;
    std::vector<Fade> fadingOut_;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    bool registered_ = false;
    bool destroyWhenDone_ = false;
};

}  // namespace gn
