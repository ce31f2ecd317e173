// The music: one jukebox lives for the whole run and picks the song when a scene loads —
// the menu theme in the main menu, the graveyard ambience in the adventure, and in the
// arena the regular or boss theme while a wave runs with a fade-out between waves. Songs
// change with a cross-fade. Other components can have it play any clip.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/SingleInstance.h"
#include "platform/audio/AudioClipTraits.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace gn {
class AudioSource;
class Scene;
}  // namespace gn

namespace gn::game {

class GameController;

class JukeBox : public Behaviour {
    GN_COMPONENT(JukeBox, Behaviour)
public:
    using Songs = game::Songs;
    static void Fields(FieldList& f);
    static JukeBox* Instance() { return instance.Get(); }
    static void SetInstance(JukeBox* value) { instance.Set(value); }

    Ref<AudioSource> audioSource;
    std::vector<const AudioClip*> songList;  // indexed by Songs
    // Seconds between fade steps, and volume removed per step.
    float muteMusicStep = 0.1f;
    // Seconds over which one song hands over to the next.
    float crossFadeSeconds = 1.5f;

    // Replaces the current music with `clip` from its start; the volume is left as it is.
    void PlayExternalSong(const AudioClip* clip);
    // Wave start: ends a fade, full volume, and the boss or the regular theme.
    void ToggleGameplayTheme();
    // Wave end: fades the music out.
    void MuteDownMusic();
    // The song playing now (null before the first).
    const AudioClip* CurrentSong() const;
    // The arena's wave events are being listened to.
    bool ListensToArena() const { return waveStarted_.Connected() || waveEnded_.Connected(); }

    void Awake() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    Routine MuteMusicRoutine();
    void HandleSceneLoaded(Scene* scene);
    void HandleSceneUnloaded(Scene* scene);
    void PlaySong(Songs song);
    void Change(const AudioClip* clip);
    void SetMusicVolume(float value);
    float MusicVolume() const;

    static inline SingleInstance<JukeBox> instance;
    WaitSeconds muteMusicWait{0.1f};
    EventConnection sceneLoaded_, sceneUnloaded_, waveStarted_, waveEnded_;
};

}  // namespace gn::game
