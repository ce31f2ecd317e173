// The jukebox picks the song of each scene and follows the arena's waves, fades out
// between waves, hands songs over with a cross-fade, lives on across scenes as the one
// jukebox, and lets go of the arena controller when the arena unloads, even a gone one.
#include <gtest/gtest.h>

#include <cmath>

#include "game/arena/GameController.h"
#include "game/audio/JukeBox.h"
#include "game/audio/MiscSounds.h"
#include "game/audio/UiSoundPlayer.h"
#include "game/frame/PlayerData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using test::HeadlessWorld;

// Short looping stand-ins for the songs, one pitch each.
const AudioClip* Song(Songs song) {
    // The enum's number goes into the clip name, so a second call with the same song finds the
    // first clip and returns the same pointer. The tests compare CurrentSong() with Song(...) by
    // address and rely on this.
    std::string name = "test/song" + std::to_string(static_cast<int>(song));
    if (const AudioClip* c = AudioClip::Find(name)) return c;
    // A song whose enum value is 2 sounds at 200 + 100 * 2 = 400 Hz.
    float frequency = 200.0f + 100.0f * static_cast<float>(song);
    // Half a second holds a whole number of cycles at multiples of 100 Hz (200 Hz gives 100), so
    // the loop joins without a jump.
    std::vector<float> s(SoundSynth::SampleRate / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.4f * std::sin(6.2831853f * frequency * static_cast<float>(i) / SoundSynth::SampleRate);
    return &AudioClip::Create(name, std::move(s), SoundSynth::SampleRate);
}

// A flat one-second clip that is not in the jukebox's own list, so a test can tell "left alone"
// from "picked by the scene". It is cached by name like Song(), which keeps its pointer
// comparable.
const AudioClip* Other() {
    if (const AudioClip* c = AudioClip::Find("test/story")) return c;
    return &AudioClip::Create("test/story", std::vector<float>(SoundSynth::SampleRate, 0.1f), SoundSynth::SampleRate);
}

// A jukebox made while another is alive is already marked for destruction when this returns. The
// pointer can then be used only until the next step.
JukeBox* MakeJukeBox(HeadlessWorld& w) {
    GameObject* g = w.Create("JukeBox");
    auto* source = g->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->group = AudioGroup::Music;
    auto* jukeBox = g->AddComponent<JukeBox>();
    jukeBox->audioSource.Reset(source);
    // Songs are looked up by the numeric value of Songs, as the real-scene test does with the
    // authored list, so the entries must stand in the enum's order.
    jukeBox->songList = {Song(Songs::MainMenuTheme), Song(Songs::RegularGameplayTheme), Song(Songs::BossTheme),
                         Song(Songs::GraveyardAmbient)};
    return jukeBox;
}

// What the scene manager tells everyone when a scene comes and goes.
void Loaded(const std::string& name) {
    // The scene lives on the stack and goes away when this returns, so a listener may use the
    // pointer only during the call. No scene file is read: whatever the scene should contain has
    // to be created by hand first.
    Scene s(name, true);
    SceneManager::OnSceneLoaded.Invoke(&s);
}
void Unloaded(const std::string& name) {
    Scene s(name, false);
    SceneManager::OnSceneUnloaded.Invoke(&s);
}

// Call it before Loaded("Main"): the jukebox hooks onto the controller during that notice, and
// ListensToArena() is already true when the notice returns.
GameController* MakeArena(HeadlessWorld& w) {
    GameObject* g = w.Create("GameController");
    return g->AddComponent<GameController>();
}

// The world owns the jukebox and its source. The two raw pointers stay good because the jukebox
// outlives scene changes and a later jukebox gives way to it.
struct Fixture {
    HeadlessWorld w;
    JukeBox* jukeBox;
    AudioSource* source;
    Fixture() {
        // The player data is one shared instance, so a fresh one keeps an earlier test's state out
        // of this one.
        PlayerData::SetInstance(std::make_unique<PlayerData>());
        jukeBox = MakeJukeBox(w);
        source = jukeBox->audioSource.Get();
        w.Step();
    }
    // This is the level that the wave fade lowers. The cross-fade between two songs does not touch
    // it and is read through FadeInLevel().
    float Volume() const { return source->volume; }
};

// A scene the jukebox knows sets both song and volume at once; for other scenes both stay as they
// were.
TEST(JukeBox, EachScenePlaysItsSong) {
    struct Case {
        const char* scene;
        const AudioClip* song;  // null: what played goes on
        bool fullVolume;
    };
    for (Case c : {Case{"MainMenu", Song(Songs::MainMenuTheme), true}, Case{"SA_Demo", Song(Songs::GraveyardAmbient), true},
                   Case{"sandboxStory", nullptr, false}, Case{"SomewhereElse", nullptr, false}}) {
        Fixture f;
        // A foreign song at volume 0.4 makes both outcomes visible: a scene with a song must
        // replace the clip and raise 0.4 to 1, and a scene without one must leave both alone.
        f.jukeBox->PlayExternalSong(Other());
        f.source->volume = 0.4f;
        Loaded(c.scene);
        EXPECT_EQ(f.jukeBox->CurrentSong(), c.song ? c.song : Other()) << c.scene;
        EXPECT_FLOAT_EQ(f.Volume(), c.fullVolume ? 1.0f : 0.4f) << c.scene;
        EXPECT_TRUE(f.source->loop && f.source->IsPlaying()) << c.scene;
        // Two seconds is longer than the fade of about one second, so a fade started by mistake
        // would show here.
        f.w.StepSeconds(2.0f);
        EXPECT_FLOAT_EQ(f.Volume(), c.fullVolume ? 1.0f : 0.4f) << c.scene << ": no fade";
    }
}

// The arena's load only starts a fade and leaves the clip in place. It is OnWaveStarted that swaps
// the clip and restores the volume, and OnWaveEnded that fades again.
TEST(JukeBox, TheArenaFadesTheMenuOutAndEachWavePlaysItsTheme) {
    Fixture f;
    Loaded("MainMenu");
    GameController* arena = MakeArena(f.w);
    Loaded("Main");
    EXPECT_TRUE(f.jukeBox->ListensToArena());
    EXPECT_EQ(f.jukeBox->CurrentSong(), Song(Songs::MainMenuTheme)) << "fading, not cut";
    // Stopping between two fade ticks avoids depending on the exact frame of a tick. Five ticks of
    // 0.1 leave 1.0 - 0.5 = 0.5, and the tolerance of 0.11 allows one tick more or less.
    f.w.StepSeconds(0.55f);
    EXPECT_NEAR(f.Volume(), 0.5f, 0.11f) << "a tenth of the volume every tenth of a second";
    // Now 1.15 s have passed, beyond the tenth tick at about 1.0 s.
    f.w.StepSeconds(0.6f);
    EXPECT_LE(f.Volume(), 0.05f) << "silent after about a second";
    EXPECT_TRUE(f.source->IsPlaying()) << "the clip plays on silently";

    arena->OnWaveStarted();
    EXPECT_EQ(f.jukeBox->CurrentSong(), Song(Songs::RegularGameplayTheme));
    EXPECT_FLOAT_EQ(f.Volume(), 1.0f);
    arena->OnWaveEnded();
    f.w.StepSeconds(1.2f);
    EXPECT_LE(f.Volume(), 0.05f) << "faded out between waves";

    // The flag has to be set before the event, because the theme is chosen while OnWaveStarted is
    // handled.
    arena->willFightBossNow = true;
    arena->OnWaveStarted();
    EXPECT_EQ(f.jukeBox->CurrentSong(), Song(Songs::BossTheme)) << "a boss wave plays the boss theme";
    EXPECT_FLOAT_EQ(f.Volume(), 1.0f);
}

// Starting a wave must cancel the running fade as well as reset the volume; otherwise the
// remaining ticks would pull the new wave's music down again.
TEST(JukeBox, AWaveThatStartsDuringTheFadeEndsItAtFullVolume) {
    Fixture f;
    GameController* arena = MakeArena(f.w);
    Loaded("Main");
    arena->OnWaveStarted();
    arena->OnWaveEnded();
    // About three ticks have run, so the volume is near 0.7: clearly fading but not yet silent.
    f.w.StepSeconds(0.35f);
    EXPECT_LT(f.Volume(), 0.8f);
    arena->OnWaveStarted();
    // The seven ticks or so that were left would need about 0.7 s, so after 1.5 s a surviving fade
    // would have reached silence.
    f.w.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(f.Volume(), 1.0f) << "the fade was stopped";
    EXPECT_EQ(f.jukeBox->CurrentSong(), Song(Songs::RegularGameplayTheme));
}

TEST(JukeBox, BackInTheMenuTheThemeIsWholeAgainEvenInTheMiddleOfAFade) {
    // After 0.3 s the fade is still running at about 0.7; after 2.0 s it has ended in silence. The
    // menu must restore full volume from either state.
    for (float fadedFor : {0.3f, 2.0f}) {
        Fixture f;
        GameController* arena = MakeArena(f.w);
        Loaded("Main");
        arena->OnWaveStarted();
        arena->OnWaveEnded();
        f.w.StepSeconds(fadedFor);
        // This follows the order of a real scene change: the controller is destroyed, a step
        // carries the removal out, and only then does the unload notice arrive. The arena pointer
        // must not be used after the step.
        Destroy(arena->GetGameObject());
        f.w.Step();
        Unloaded("Main");
        Loaded("MainMenu");
        EXPECT_EQ(f.jukeBox->CurrentSong(), Song(Songs::MainMenuTheme)) << fadedFor;
        EXPECT_FLOAT_EQ(f.Volume(), 1.0f) << fadedFor;
        f.w.StepSeconds(2.0f);
        EXPECT_FLOAT_EQ(f.Volume(), 1.0f) << fadedFor << ": the arena's fade does not follow into the menu";
    }
}

// Scenes are torn down before the unload notice: the arena controller may already be gone.
TEST(JukeBox, LetsGoOfTheArenaWhenItUnloadsWhetherOrNotItsControllerIsGone) {
    for (bool controllerGone : {true, false}) {
        Fixture f;
        GameController* arena = MakeArena(f.w);
        Loaded("Main");
        // Without this the later check that the jukebox no longer listens could pass even if it
        // had never connected.
        ASSERT_TRUE(f.jukeBox->ListensToArena());
        if (controllerGone) {
            Destroy(arena->GetGameObject());
            f.w.Step();
        }
        Unloaded("Main");
        EXPECT_FALSE(f.jukeBox->ListensToArena()) << controllerGone;
        Loaded("MainMenu");
        if (!controllerGone) {
            // The event belongs to the controller, so its listeners can be counted only in the
            // round where the controller is still alive.
            EXPECT_EQ(arena->OnWaveStarted.ListenerCount(), 0u);
            arena->OnWaveStarted();
            EXPECT_EQ(f.jukeBox->CurrentSong(), Song(Songs::MainMenuTheme)) << "no longer follows that arena";
        }
        Unloaded("Other");  // another scene's unload changes nothing
        f.w.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(f.Volume(), 1.0f);
    }
}

// Following a new arena must not depend on the old one, which was destroyed before the unload
// notice.
TEST(JukeBox, AnArenaAgainIsFollowedOnceNotTwice) {
    Fixture f;
    GameController* first = MakeArena(f.w);
    Loaded("Main");
    Destroy(first->GetGameObject());
    f.w.Step();
    Unloaded("Main");
    GameController* second = MakeArena(f.w);
    Loaded("Main");
    // The count matters because the song check below cannot see a double connection: two handlers
    // would pick the same theme.
    EXPECT_EQ(second->OnWaveStarted.ListenerCount(), 1u);
    second->OnWaveStarted();
    EXPECT_EQ(f.jukeBox->CurrentSong(), Song(Songs::RegularGameplayTheme));
}

// A song change leaves the old clip sounding as a fading voice while the new one rises. Both
// levels belong to the source and are separate from its volume.
TEST(JukeBox, SongChangesCrossFade) {
    Fixture f;
    Loaded("MainMenu");
    // Waiting here lets any fade from the first song finish, so that the single fading voice seen
    // later comes from the second change.
    f.w.StepSeconds(2.0f);
    EXPECT_EQ(f.source->FadingVoices(), 0);
    Loaded("SA_Demo");
    EXPECT_EQ(f.source->FadingVoices(), 1) << "the menu theme fades out under the new song";
    EXPECT_LT(f.source->FadeInLevel(), 0.1f);
    // The fade-in has to be between half and full after 0.75 s and complete by 1.75 s in total,
    // which brackets the length of the cross-fade.
    f.w.StepSeconds(0.75f);
    EXPECT_GT(f.source->FadeInLevel(), 0.5f);
    EXPECT_LT(f.source->FadeInLevel(), 1.0f);
    f.w.StepSeconds(1.0f);
    EXPECT_EQ(f.source->FadingVoices(), 0);
    EXPECT_FLOAT_EQ(f.source->FadeInLevel(), 1.0f);
    EXPECT_EQ(f.source->VoiceCount(), 1);
}

TEST(JukeBox, AnExternalSongReplacesTheMusicAndKeepsTheVolume) {
    Fixture f;
    Loaded("MainMenu");
    // A volume other than 1 shows that an external song, unlike a menu or wave theme, does not
    // reset it.
    f.source->volume = 0.6f;
    f.jukeBox->PlayExternalSong(Other());
    EXPECT_EQ(f.jukeBox->CurrentSong(), Other());
    EXPECT_FLOAT_EQ(f.Volume(), 0.6f);
    f.jukeBox->PlayExternalSong(nullptr);
    EXPECT_EQ(f.jukeBox->CurrentSong(), Other()) << "no clip changes nothing";
}

TEST(JukeBox, ASecondJukeBoxRemovesItselfAndTheFirstOutlivesItsScene) {
    Fixture f;
    JukeBox* second = MakeJukeBox(f.w);
    GameObject* secondObject = second->GetGameObject();
    // This is checked before the step because the object is still there but marked. After the step
    // neither second nor secondObject may be used.
    EXPECT_TRUE(secondObject->IsDestroying());
    f.w.Step();
    EXPECT_EQ(JukeBox::Instance(), f.jukeBox);
    EXPECT_EQ(FindObjectsOfType<JukeBox>().size(), 1u);
    Loaded("MainMenu");
    EXPECT_EQ(f.jukeBox->CurrentSong(), Song(Songs::MainMenuTheme));
    // This loads a real scene file, where Loaded() only sends the notice, so objects of the old
    // scene really are torn down and the jukebox has to survive it.
    f.w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/AudioSample.json");
    f.w.Step();
    EXPECT_EQ(JukeBox::Instance(), f.jukeBox) << "kept across scene changes";
    EXPECT_TRUE(f.source->IsPlaying());
}

// The real scenes: the arena brings the sound players; the jukebox follows the game back
// to the menu, and a second arena does not double them.
TEST(JukeBox, FollowsTheGameThroughTheRealScenes) {
    // No Fixture here: the arena scene has to bring its own jukebox, and a handmade one would take
    // its place.
    HeadlessWorld w;
    w.LoadScene("Main");
    w.Step();
    JukeBox* jukeBox = JukeBox::Instance();
    ASSERT_NE(jukeBox, nullptr);
    ASSERT_NE(UiSoundPlayer::Instance(), nullptr);
    ASSERT_NE(MiscSounds::Instance(), nullptr);
    // The size is asserted, not just expected, because the lines below index the list by Songs
    // values.
    ASSERT_EQ(jukeBox->songList.size(), 4u);
    GameController::Instance()->OnWaveStarted();
    EXPECT_EQ(jukeBox->CurrentSong(), jukeBox->songList[static_cast<size_t>(Songs::RegularGameplayTheme)]);
    EXPECT_EQ(jukeBox->audioSource->group, AudioGroup::Music);

    w.LoadScene("MainMenu");
    w.Step();
    // The same pointer as before shows that the jukebox itself was carried over, not replaced by
    // an equal one from the menu scene.
    EXPECT_EQ(JukeBox::Instance(), jukeBox);
    EXPECT_FALSE(jukeBox->ListensToArena());
    EXPECT_EQ(jukeBox->CurrentSong(), jukeBox->songList[static_cast<size_t>(Songs::MainMenuTheme)]);
    ASSERT_NE(MiscSounds::Instance(), nullptr);
    EXPECT_EQ(MiscSounds::Instance()->GetGameObject()->GetScene()->Name(), "MainMenu")
        << "the arena's effect player went with it; the menu has its own";
    // The UI sound player exists once after each change of scene, while the effect player is
    // replaced by the one of the scene being entered.
    EXPECT_EQ(FindObjectsOfType<UiSoundPlayer>().size(), 1u);

    w.LoadScene("Main");
    w.Step();
    EXPECT_EQ(JukeBox::Instance(), jukeBox);
    EXPECT_EQ(FindObjectsOfType<JukeBox>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<UiSoundPlayer>().size(), 1u);
    EXPECT_NE(MiscSounds::Instance(), nullptr) << "the new arena's own";
    EXPECT_TRUE(jukeBox->ListensToArena());
}

}  // namespace
}  // namespace gn::game
