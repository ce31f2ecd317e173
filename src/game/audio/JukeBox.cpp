/*
 * Scene loads and the arena's wave events both end up in PlaySong, which looks up a clip by song,
 * or in the fade routine; clips from outside enter through PlayExternalSong. Both paths to a clip
 * meet in Change, which cross-fades on the single audio source and leaves the volume alone.
 * Callers that need full volume therefore set it themselves, after stopping any fade still
 * running.
 */
#include "game/audio/JukeBox.h"

#include "game/arena/GameController.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(JukeBox)

void JukeBox::Fields(FieldList& f) {
    f.Add("audioSource", &JukeBox::audioSource)
        .Add("songList", &JukeBox::songList)
        .Add("crossFadeSeconds", &JukeBox::crossFadeSeconds);
}

void JukeBox::OnValidate() {
    // PlaySong uses the enum value as an index, so the list must match the enum in length; empty
    // entries pass here and are caught when played.
    if (songList.size() != static_cast<size_t>(EnumCount<Songs>()))
        throw ValidationFailure("songList needs one clip for each of the " + std::to_string(EnumCount<Songs>()) + " songs");
    // Written as a negated range so that NaN is refused too.
    if (!(crossFadeSeconds >= 0.0f && crossFadeSeconds <= 10.0f)) throw ValidationFailure("crossFadeSeconds must be 0..10");
}

void JukeBox::Awake() {
    // A scene brought in again carries a second jukebox; the first keeps playing.
    if (!instance.ClaimOrDestroyObject(this)) return;
    DontDestroyOnLoad(GetGameObject());
    sceneLoaded_ = Connect(SceneManager::OnSceneLoaded, [this](Scene* s) { HandleSceneLoaded(s); });
    sceneUnloaded_ = Connect(SceneManager::OnSceneUnloaded, [this](Scene* s) { HandleSceneUnloaded(s); });
    // The same number serves as seconds between steps and as volume per step.
    muteMusicWait = WaitSeconds{muteMusicStep};
}

void JukeBox::OnDestroy() { instance.Release(this); }

const AudioClip* JukeBox::CurrentSong() const {
    AudioSource* s = audioSource.Get();
    return s ? s->clip : nullptr;
}

float JukeBox::MusicVolume() const {
    AudioSource* s = audioSource.Get();
    return s ? s->volume : 0.0f;
}

void JukeBox::SetMusicVolume(float value) {
    if (AudioSource* s = audioSource.Get()) s->volume = std::clamp(value, 0.0f, 1.0f);
}

void JukeBox::Change(const AudioClip* clip) {
    AudioSource* s = audioSource.Get();
    // Without a clip the current music simply goes on.
    if (!s || !clip) return;
    s->loop = true;
    s->PlayWithCrossFade(clip, crossFadeSeconds);
}

void JukeBox::PlaySong(Songs song) {
    size_t index = static_cast<size_t>(song);
    if (index >= songList.size() || !songList[index]) {
        Log::Warn("the jukebox has no clip for {}", EnumName(song));
        return;
    }
    Change(songList[index]);
}

void JukeBox::PlayExternalSong(const AudioClip* clip) {
    if (!clip) {
        Log::Warn("PlayExternalSong was given no clip");
        return;
    }
    Change(clip);
}

void JukeBox::HandleSceneLoaded(Scene* scene) {
    if (!scene) return;
    const std::string& name = scene->Name();
    if (name == "MainMenu") {
        // A fade-out left running from the arena would silence the menu again.
        StopAllRoutines();
        PlaySong(Songs::MainMenuTheme);
        SetMusicVolume(1.0f);
    } else if (name == "Main") {
        // Fades out whatever was playing before, so the arena is quiet until the first wave
        // starts.
        StartRoutine(MuteMusicRoutine());
        // Drops connections to an earlier arena's controller before the new one is looked up.
        waveStarted_.Disconnect();
        waveEnded_.Disconnect();
        if (GameController* arena = GameController::Instance()) {
            waveStarted_ = Connect(arena->OnWaveStarted, [this] { ToggleGameplayTheme(); });
            waveEnded_ = Connect(arena->OnWaveEnded, [this] { MuteDownMusic(); });
        } else {
            Log::Warn("the arena scene has no game controller; the music will not follow the waves");
        }
    } else if (name == "SA_Demo") {
        StopAllRoutines();
        PlaySong(Songs::GraveyardAmbient);
        SetMusicVolume(1.0f);
    }
    // Any other scene keeps the music that plays.
}

void JukeBox::HandleSceneUnloaded(Scene* scene) {
    // The arena controller is gone by now; the connections know and just let go.
    if (scene && scene->Name() == "Main") {
        waveStarted_.Disconnect();
        waveEnded_.Disconnect();
    }
}

void JukeBox::ToggleGameplayTheme() {
    // Has to precede the volume change below, or a running fade would pull the new theme down from
    // 1.0 again.
    StopAllRoutines();
    GameController* arena = GameController::Instance();
    // The boss question is asked at the moment the wave starts; without a controller the regular
    // theme plays.
    PlaySong(arena && arena->WillFightBossNow() ? Songs::BossTheme : Songs::RegularGameplayTheme);
    SetMusicVolume(1.0f);
}

void JukeBox::MuteDownMusic() { StartRoutine(MuteMusicRoutine()); }

// With the default step of 0.1, a fade from full volume takes ten steps, about one second: 1.0,
// 0.9 and so on down to 0.1, then 0. A missing audio source reads as volume 0, so the routine ends
// after its first wait.
Routine JukeBox::MuteMusicRoutine() {
    while (true) {
        co_await muteMusicWait;
        SetMusicVolume(MusicVolume() - muteMusicStep);
        // The margin ends the fade even if rounding leaves a small remainder instead of exactly
        // zero.
        if (MusicVolume() <= 0.05f) co_return;
    }
}

}  // namespace gn::game
