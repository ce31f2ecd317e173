// Sources and the listener in a headless world: what they play is mixed by the loopback
// device and captured, so these tests hear the same output a sound card would get.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLevels.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/WaveFile.h"
#include "platform/core/AssetError.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn {

// A music player as game code writes one: clips by name and the source that plays them.
class Playlist : public Behaviour {
    GN_COMPONENT(Playlist, Behaviour)
public:
    // Entries may be null: a scene can leave a gap in the list, and it keeps its index.
    std::vector<const AudioClip*> songs;
    Ref<AudioSource> audioSource;
    // Registering the two fields lets scenes fill them in and lets Instantiate carry them over,
    // with the source reference pointed at the copy's own component.
    static void Fields(FieldList& f) { f.Add("songs", &Playlist::songs).Add("audioSource", &Playlist::audioSource); }
};
GN_REGISTER(Playlist)

namespace {

using test::HeadlessWorld;
// Frames per second of the captured output. A frame is two samples, left then right.
constexpr int kOut = AudioDevice::OutputRate;

// Makes a sine clip with a peak of 0.5. The name is built from the arguments, so equal arguments
// give the same clip; the cross-fade test relies on this when it compares addresses.
const AudioClip& Tone(float frequency, float seconds) {
    std::string name = fmt::format("test/tone{}x{}", frequency, seconds);
    std::vector<float> s(static_cast<size_t>(seconds * SoundSynth::SampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(6.2831853f * frequency * static_cast<float>(i) / SoundSynth::SampleRate);
    return AudioClip::Create(name, std::move(s), SoundSynth::SampleRate);
}

// Levels of both channels over one stretch of listening.
struct Heard {
    AudioLevels left, right;
    // The louder side, so a sound panned away from one ear still counts.
    float Rms() const { return std::max(left.rms, right.rms); }
};

// Fixture with a world of its own for each test. Volumes, pause and focus are static and outlive
// that world, so they are set before a test and put back after it.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
        Application::isFocused = true;
    }
    void TearDown() override {
        AudioMixer::SetMusicVolume(1.0f);
        AudioMixer::SetEffectsVolume(1.0f);
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
        Application::isFocused = true;
        // A test that stopped between the begin and the end of a capture would otherwise leave it
        // running into the next one.
        if (AudioDevice::Get().Capturing()) AudioDevice::Get().EndCapture();
    }
    // Puts a source on a new object. Automatic playback is turned off before the clip is set, so
    // nothing sounds until the test calls Play.
    AudioSource* Source(const AudioClip* clip, const Vector3& at = Vector3(0)) {
        GameObject* g = w.Create("Speaker");
        g->GetTransform()->SetPosition(at);
        auto* s = g->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        return s;
    }
    // Steps the world for a while and returns what came out of the mixer. The first frame
    // is not listened to: the mixer glides to new volumes rather than jumping (no clicks).
    Heard Listen(float seconds) {
        // The world therefore moves on by one frame more than the seconds asked for, which the
        // tolerances on play positions allow for.
        w.Step();
        AudioDevice::Get().BeginCapture();
        w.StepSeconds(seconds);
        captured = AudioDevice::Get().EndCapture();
        // Not even one stereo frame was captured; this also keeps the size - 1 below from wrapping
        // round at zero.
        if (captured.size() < 2) return {};
        // Samples are interleaved, so each side is measured with a stride of 2, the left starting
        // at sample 0 and the right at sample 1.
        return {AudioLevels::Measure(captured.data(), captured.size(), kOut, 2),
                AudioLevels::Measure(captured.data() + 1, captured.size() - 1, kOut, 2)};
    }
    HeadlessWorld w;
    // The last capture is kept whole, so a test can measure a part of it or write it to a file.
    std::vector<float> captured;
};

TEST_F(Audio, HeadlessUsesTheLoopbackMixer) {
    EXPECT_TRUE(AudioDevice::Get().IsLoopback());
    EXPECT_EQ(AudioDevice::Get().FreeVoices(), AudioDevice::MaxVoices);
}

TEST_F(Audio, APlayedClipIsHeardForItsLengthThenStops) {
    auto* s = Source(&Tone(440, 0.3f));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    Heard h = Listen(0.2f);
    // The measured crossings per second match the tone's frequency, so this checks the pitch as
    // well as the presence of sound.
    EXPECT_NEAR(h.left.crossingsPerSecond, 440, 10);
    EXPECT_GT(h.Rms(), 0.1f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 0.2f, 0.03f);
    // About 0.4 s in total, which is past the 0.3 s length of the clip.
    w.StepSeconds(0.2f);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->VoiceCount(), 0) << "the voice went back to the pool";
    EXPECT_LT(Listen(0.1f).Rms(), 1e-4f);
}

TEST_F(Audio, ALoopingClipKeepsPlaying) {
    auto* s = Source(&Tone(300, 0.1f));
    s->loop = true;
    s->Play();
    Heard h = Listen(0.5f);
    EXPECT_TRUE(s->IsPlaying());
    // The last tenth of a second: kOut / 10 frames of two samples. Measuring the whole capture
    // would not show that the loop was still going at the end.
    AudioLevels tail = AudioLevels::Measure(captured.data() + captured.size() - 2 * kOut / 10, 2 * kOut / 10, kOut, 2);
    EXPECT_GT(tail.rms, 0.1f) << "still sounding after five lengths of the clip";
    EXPECT_NEAR(h.left.crossingsPerSecond, 300, 10);
    // Switched off in the middle of a pass. At most 0.1 s of that pass is left, so 0.2 s is enough
    // for it to end.
    s->loop = false;
    w.StepSeconds(0.2f);
    EXPECT_FALSE(s->IsPlaying()) << "turning loop off lets the clip run out";
}

TEST_F(Audio, MasterVolumeAndMuteScaleTheOutput) {
    // Two seconds outlast the five listens of 0.2 s below, so silence there comes from the volume
    // and not from the end of the clip.
    auto* s = Source(&Tone(440, 2.0f));
    s->Play();
    float full = Listen(0.2f).Rms();
    AudioListener::volume = 0.5f;
    EXPECT_NEAR(Listen(0.2f).Rms(), full * 0.5f, full * 0.05f);
    AudioListener::volume = 0.0f;
    EXPECT_LT(Listen(0.2f).Rms(), 1e-4f);
    AudioListener::volume = 1.0f;
    // The master is back at 1 here, so the quarter measured next is due to the source alone.
    s->volume = 0.25f;
    EXPECT_NEAR(Listen(0.2f).Rms(), full * 0.25f, full * 0.05f);
    s->mute = true;
    EXPECT_LT(Listen(0.2f).Rms(), 1e-4f);
    EXPECT_TRUE(s->IsPlaying()) << "a muted source plays on silently";
}

TEST_F(Audio, PitchChangesSpeedAndFrequency) {
    auto* s = Source(&Tone(440, 1.0f));
    s->pitch = 2.0f;
    s->Play();
    EXPECT_NEAR(Listen(0.3f).left.crossingsPerSecond, 880, 20);
    // With the 0.3 s already heard this makes 0.55 s, just past the 0.5 s that the clip lasts at
    // pitch 2.
    w.StepSeconds(0.25f);
    EXPECT_FALSE(s->IsPlaying()) << "double speed: a second-long clip is over in half a second";
}

TEST_F(Audio, PauseHoldsThePlaceAndUnPauseGoesOn) {
    auto* s = Source(&Tone(440, 1.0f));
    s->Play();
    w.StepSeconds(0.3f);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    float at = s->GetTime();
    EXPECT_LT(Listen(0.3f).Rms(), 1e-4f);
    // Compared exactly: a paused source must not move on by even a frame.
    EXPECT_FLOAT_EQ(s->GetTime(), at);
    EXPECT_EQ(s->VoiceCount(), 1) << "a paused voice is kept";
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_GT(Listen(0.2f).Rms(), 0.1f);
}

TEST_F(Audio, LosingFocusPausesAllSoundUntilItReturns) {
    auto* s = Source(&Tone(440, 1.0f));
    s->Play();
    w.StepSeconds(0.2f);
    // Stands in for the window losing focus; the source itself is neither paused nor told.
    Application::isFocused = false;
    float at = s->GetTime();
    EXPECT_LT(Listen(0.5f).Rms(), 1e-4f);
    EXPECT_NEAR(s->GetTime(), at, 0.02f) << "nothing advanced while away";
    Application::isFocused = true;
    EXPECT_GT(Listen(0.2f).Rms(), 0.1f);
    // Only about 0.4 s of the 1 s clip has been played by now, so the silence cannot be the clip's
    // end.
    AudioListener::pause = true;
    EXPECT_LT(Listen(0.2f).Rms(), 1e-4f) << "the game's own pause does the same";
}

TEST_F(Audio, OneShotsOverlapAndStopEndsThemAll) {
    const AudioClip& a = Tone(440, 1.0f);
    auto* s = Source(&a);
    s->PlayOneShot(&a);
    // The same clip again gets a second voice instead of restarting the first; the number scales
    // this one shot.
    s->PlayOneShot(&a, 0.5f);
    s->PlayOneShot(&Tone(660, 1.0f));
    EXPECT_EQ(s->VoiceCount(), 3);
    EXPECT_FALSE(s->IsPlaying()) << "one-shots are not the main clip";
    EXPECT_GT(Listen(0.1f).Rms(), 0.3f);
    s->Stop();
    EXPECT_EQ(s->VoiceCount(), 0);
    EXPECT_LT(Listen(0.1f).Rms(), 1e-4f);
}

TEST_F(Audio, RunningOutOfVoicesDropsTheQuietestSounds) {
    const AudioClip& a = Tone(440, 2.0f);
    auto* music = Source(&a);
    music->loop = true;
    // Quieter than the crowd below, so if loudness alone decided, this would be the first voice to
    // go.
    music->volume = 0.001f;
    music->Play();
    auto* loud = Source(&a);
    loud->PlayOneShot(&a);
    auto* crowd = Source(&a);
    // Asks for seven more voices than are free after the music and the loud shot. The surplus
    // shots take over voices from the crowd itself.
    for (int i = 0; i < AudioDevice::MaxVoices + 5; ++i) crowd->PlayOneShot(&a, 0.01f);
    EXPECT_EQ(crowd->VoiceCount(), AudioDevice::MaxVoices - 2) << "the crowd replaced its own quiet voices";
    EXPECT_EQ(loud->VoiceCount(), 1) << "a louder sound is kept";
    EXPECT_TRUE(music->IsPlaying()) << "a looping clip is never taken, however quiet";

    // Distance lowers its level below the crowd's 0.01, so there is no voice it is entitled to
    // take.
    auto* far = Source(&a, Vector3(0, 0, 1000));
    far->spatialBlend = 1.0f;
    far->Play();
    EXPECT_FALSE(far->IsPlaying()) << "quieter than everything playing: not played";
    EXPECT_TRUE(w.GetLog().ContainsSubstring("sound voices are busy"));
    far->GetTransform()->SetPosition(Vector3(0, 0, 1));
    far->Play();
    EXPECT_TRUE(far->IsPlaying()) << "close by it takes a quiet voice";
    // The music, the loud shot and the near source hold one voice each, and the crowd has the
    // rest.
    EXPECT_EQ(crowd->VoiceCount(), AudioDevice::MaxVoices - 3);
    w.Step();
}

TEST_F(Audio, DisablingOrDestroyingASourceStopsItAndFreesItsVoices) {
    const AudioClip& a = Tone(440, 2.0f);
    auto* s = Source(&a);
    s->loop = true;
    s->Play();
    s->PlayOneShot(&a);
    s->GetGameObject()->SetActive(false);
    // Checked without a step in between: deactivating gives back the looping voice and the
    // one-shot at once.
    EXPECT_EQ(AudioDevice::Get().FreeVoices(), AudioDevice::MaxVoices);
    EXPECT_LT(Listen(0.1f).Rms(), 1e-4f);
    s->GetGameObject()->SetActive(true);
    s->Play();
    s->PlayOneShot(&a);
    // Unlike deactivating, Destroy takes effect during the next step, so the voices are counted
    // after it.
    Destroy(s->GetGameObject());
    w.Step();
    EXPECT_EQ(AudioDevice::Get().FreeVoices(), AudioDevice::MaxVoices);
    EXPECT_LT(Listen(0.1f).Rms(), 1e-4f);
}

TEST_F(Audio, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    const AudioClip& a = Tone(440, 2.0f);
    GameObject* g = w.Create("Jukebox");
    // Inactive before the source is added, so the clip is in place when the source is first
    // enabled. playOnAwake keeps its default here.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = &a;
    EXPECT_FALSE(s->IsPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->IsPlaying());
    s->SetEnabled(true);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(Audio, DisabledSourcesRefuseToPlay) {
    auto* s = Source(&Tone(440, 1.0f));
    s->SetEnabled(false);
    s->Play();
    // A refused one-shot must not take a voice either, so both ways of playing are tried.
    s->PlayOneShot(&Tone(440, 1.0f));
    EXPECT_EQ(s->VoiceCount(), 0);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("Can not play a disabled audio source"));
}

TEST_F(Audio, SpatialSourcesPanTowardsTheirSideOfTheListener) {
    GameObject* ears = w.Create("Camera");
    ears->AddComponent<AudioListener>();
    auto* s = Source(&Tone(440, 5.0f), Vector3(1, 0, 0));
    s->spatialBlend = 1.0f;
    s->loop = true;
    s->Play();
    Heard right = Listen(0.2f);
    EXPECT_GT(right.right.rms, right.left.rms * 1.5f) << "a source on the right is heard on the right";
    // Turning the listener half round about y puts the unmoved source on its left.
    ears->GetTransform()->SetEulerAngles(Vector3(0, 180, 0));
    Heard turned = Listen(0.2f);
    EXPECT_GT(turned.left.rms, turned.right.rms * 1.5f) << "turning round swaps the sides";
    s->spatialBlend = 0.0f;
    Heard flat = Listen(0.2f);
    EXPECT_NEAR(flat.left.rms, flat.right.rms, 0.01f) << "a 2D source is centred";
}

TEST_F(Audio, SpatialSourcesFadeWithDistance) {
    GameObject* ears = w.Create("Camera");
    ears->AddComponent<AudioListener>();
    auto* s = Source(&Tone(440, 5.0f), Vector3(0, 0, 1));
    s->spatialBlend = 1.0f;
    // The source starts at distance 1, inside this radius, so the first measurement is at full
    // level.
    s->minDistance = 2.0f;
    s->Play();
    float near = Listen(0.2f).Rms();
    // Distance 8 with a minimum of 2 gives 2 / 8 = 0.25.
    s->GetTransform()->SetPosition(Vector3(0, 0, 8));
    EXPECT_NEAR(Listen(0.2f).Rms(), near * 0.25f, near * 0.03f) << "four times minDistance is a quarter as loud";
    // The listener is now 1 away from the source at z = 8, again within minDistance, so the full
    // level returns.
    ears->GetTransform()->SetPosition(Vector3(0, 0, 7));
    EXPECT_NEAR(Listen(0.2f).Rms(), near, near * 0.05f) << "the listener's position counts";
}

TEST_F(Audio, RolloffCurves) {
    struct Case {
        AudioRolloffMode mode;
        float distance, volume;
    };
    // No clip is needed, since Attenuation is a plain calculation from the mode and the two
    // distances.
    auto* s = Source(nullptr);
    s->minDistance = 2.0f;
    s->maxDistance = 10.0f;
    // Logarithmic is minDistance over distance: 2 / 4 = 0.5, and it stays at 2 / 10 = 0.2 beyond
    // maxDistance. Linear falls from 1 at 2 to 0 at 10, so 6 gives (10 - 6) / (10 - 2) = 0.5.
    for (Case c : {Case{AudioRolloffMode::Logarithmic, 1, 1}, Case{AudioRolloffMode::Logarithmic, 4, 0.5f},
                   Case{AudioRolloffMode::Logarithmic, 10, 0.2f}, Case{AudioRolloffMode::Logarithmic, 100, 0.2f},
                   Case{AudioRolloffMode::Linear, 2, 1}, Case{AudioRolloffMode::Linear, 6, 0.5f},
                   Case{AudioRolloffMode::Linear, 10, 0}, Case{AudioRolloffMode::Linear, 50, 0}}) {
        s->rolloffMode = c.mode;
        EXPECT_NEAR(s->Attenuation(c.distance), c.volume, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

TEST_F(Audio, PlayClipAtPointCleansUpAfterItself) {
    size_t before = w.GetWorld().Objects().size();
    AudioSource::PlayClipAtPoint(&Tone(440, 0.2f), Vector3(0, 0, 3));
    // The clip plays on an object made just for it.
    EXPECT_EQ(w.GetWorld().Objects().size(), before + 1);
    EXPECT_GT(Listen(0.1f).Rms(), 0.05f);
    // With the listening before it this is about 0.4 s, twice the clip's length, so the temporary
    // object must be gone.
    w.StepSeconds(0.3f);
    EXPECT_EQ(w.GetWorld().Objects().size(), before);
}

TEST_F(Audio, CapturedOutputWritesToAWaveFile) {
    auto* s = Source(&AudioClip::Load("sounds/pickup_coin"));
    s->Play();
    // Called for its side effect: it fills captured, which is then written out.
    Listen(0.5f);
    WaveFile wav{2, kOut, captured};
    std::string path = w.DataDir() + "/out.wav", error;
    ASSERT_TRUE(wav.Write(path, &error)) << error;
    auto back = WaveFile::Read(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->channels, 2);
    // The file holds the captured stretch alone, without the frame Listen steps first.
    EXPECT_NEAR(back->Length(), 0.5f, 0.02f);
    EXPECT_GT(AudioLevels::Measure(back->samples, kOut).rms, 0.02f);
}

TEST_F(Audio, SourcesAuthoredInScenesNameTheirClips) {
    test::TestAssets assets;
    assets.Write("sounds/beep.json", R"({"voices": [{"wave": "sine", "frequency": 880, "envelope": {"hold": 1}}]})");
    assets.Write("scenes/Speakers.json", R"({"objects": [
        {"name": "Ears", "components": [{"type": "AudioListener"}]},
        {"name": "Beeper", "components": [{"type": "AudioSource", "clip": "sounds/beep", "loop": true,
                                           "spatialBlend": 1, "rolloffMode": "Linear", "maxDistance": 20}]}]})");
    w.LoadScene("Speakers");
    auto* s = GameObject::Find("Beeper")->GetComponent<AudioSource>();
    ASSERT_NE(s->clip, nullptr);
    EXPECT_EQ(s->clip->Name(), "sounds/beep");
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(s->IsPlaying()) << "plays on awake";
    EXPECT_NEAR(Listen(0.2f).left.crossingsPerSecond, 880, 20);
    // Clips are kept by name beyond the world that used them, so those made from temporary assets
    // are dropped before another test can meet them.
    AudioClip::UnloadAllForTests();
}

TEST_F(Audio, TheSampleSceneSoundsWhereItsSourcesAre) {
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/AudioSample.json");
    auto* music = GameObject::Find("Jukebox")->GetComponent<AudioSource>();
    auto* flame = GameObject::Find("Flamethrower")->GetComponent<AudioSource>();
    auto* zombie = GameObject::Find("Zombie")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(zombie->IsPlaying());
    // With the music muted and the zombie stopped, the flamethrower is the one sound left to
    // place.
    music->mute = true;
    zombie->Stop();
    music->clip->Data();  // music is synthesized on a worker; let it finish before listening
    Heard h = Listen(0.5f);
    EXPECT_GT(h.right.rms, h.left.rms * 1.5f) << "the flamethrower burns on the listener's right";
    flame->mute = true;
    music->mute = false;
    h = Listen(0.5f);
    EXPECT_GT(h.Rms(), 0.02f);
    EXPECT_NEAR(h.left.rms, h.right.rms, 0.01f) << "music is not placed in the world";
    w.StepSeconds(1.0f);
    EXPECT_FALSE(zombie->IsPlaying());
    EXPECT_TRUE(music->IsPlaying() && flame->IsPlaying()) << "loops go on";
}

TEST_F(Audio, ClipListsAndSourcesAreAuthoredAndCloned) {
    test::TestAssets assets;
    assets.Write("sounds/low.json", R"({"voices": [{"wave": "sine", "frequency": 220, "envelope": {"hold": 1}}]})");
    assets.Write("sounds/high.json", R"({"voices": [{"wave": "sine", "frequency": 880, "envelope": {"hold": 1}}]})");
    assets.Write("scenes/Jukebox.json", R"({"objects": [
        {"name": "Jukebox", "components": [{"type": "AudioSource", "playOnAwake": false, "volume": 0.5},
            {"type": "Playlist", "songs": ["sounds/low", null, "sounds/high"], "audioSource": "Jukebox"}]}]})");
    w.LoadScene("Jukebox");
    auto* list = GameObject::Find("Jukebox")->GetComponent<Playlist>();
    ASSERT_EQ(list->songs.size(), 3u);
    // Loading the same name again gives the same clip, so the addresses can be compared.
    EXPECT_EQ(list->songs[0], &AudioClip::Load("sounds/low"));
    EXPECT_EQ(list->songs[1], nullptr);
    AudioSource* source = list->audioSource;
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->IsPlaying());
    source->clip = list->songs[2];
    source->Play();
    EXPECT_NEAR(Listen(0.2f).left.crossingsPerSecond, 880, 20);

    // Copied while the original is playing and after its clip was set in code, so the checks show
    // that current field values are taken over but playback is not.
    GameObject* copy = Instantiate(list->GetGameObject());
    auto* copied = copy->GetComponent<Playlist>();
    EXPECT_EQ(copied->songs, list->songs);
    EXPECT_EQ(copied->audioSource.Get(), copy->GetComponent<AudioSource>()) << "the copy plays through its own source";
    EXPECT_EQ(copy->GetComponent<AudioSource>()->clip, list->songs[2]);
    EXPECT_FLOAT_EQ(copy->GetComponent<AudioSource>()->volume, 0.5f);
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->IsPlaying()) << "playback state is not copied";
    AudioClip::UnloadAllForTests();
}

TEST_F(Audio, ScenesWithBrokenSoundsNameTheSceneAndTheSound) {
    test::TestAssets assets;
    // The error has to lead an author from the scene file through object, component and field to
    // the sound file that could not be found.
    assets.Write("scenes/Quiet.json", R"({"objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/nothing_here"}]}]})");
    // The clip is left out, so the volume is the one thing wrong with this scene.
    assets.Write("scenes/Loud.json", R"({"objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "volume": 3}]}]})");
    try {
        w.LoadScene("Quiet");
        ADD_FAILURE() << "loaded a scene with a missing sound";
    } catch (const AssetError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Quiet.json"), std::string::npos) << m;
        EXPECT_NE(m.find("Speaker.AudioSource.clip"), std::string::npos) << m;
        EXPECT_NE(m.find("sounds/nothing_here.json"), std::string::npos) << m;
    }
    try {
        w.LoadScene("Loud");
        ADD_FAILURE() << "loaded a source louder than full volume";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("volume must be 0..1"), std::string::npos) << e.what();
    }
}

TEST_F(Audio, UnloadingClipsStopsWhatPlaysThem) {
    // One second of a constant 0.5; this test is about the clip's lifetime and not its sound.
    auto* s = Source(&AudioClip::Create("test/doomed", std::vector<float>(44100, 0.5f), 44100));
    s->Play();
    AudioClip::UnloadAllForTests();
    EXPECT_FALSE(s->IsPlaying());
    // Cleared before the next step, so that the source no longer refers to a clip that has been
    // unloaded.
    s->clip = nullptr;
    w.Step();
    EXPECT_EQ(AudioDevice::Get().FreeVoices(), AudioDevice::MaxVoices);
}

TEST_F(Audio, ACrossFadeHandsOneClipOverToTheNext) {
    auto* s = Source(&Tone(300, 0.5f));
    s->loop = true;
    s->volume = 0.8f;
    s->Play();
    float before = Listen(0.2f).Rms();
    s->PlayWithCrossFade(&Tone(700, 0.5f), 1.0f);
    // The clip field changes at once; the old clip lives on only as a fading voice.
    EXPECT_EQ(s->clip, &Tone(700, 0.5f));
    EXPECT_EQ(s->FadingVoices(), 1);
    Heard start = Listen(0.1f);
    EXPECT_NEAR(start.left.crossingsPerSecond, 300, 40) << "the old clip is still what is heard";
    w.StepSeconds(0.3f);
    // Covers roughly 0.4 to 0.6 s of the one-second fade. At the midpoint of an equal-power fade
    // both tones are at about 0.71, and their powers add up to 0.5 + 0.5 = 1.
    Heard middle = Listen(0.2f);
    EXPECT_GT(middle.Rms(), before * 0.6f) << "equal power: no dip in the middle";
    // 0.1 + 0.3 + 0.2 + 0.4 s and the two extra frames from Listen bring the total just past the 1
    // s fade.
    w.StepSeconds(0.4f);
    EXPECT_EQ(s->FadingVoices(), 0) << "the old voice went back to the pool";
    EXPECT_FLOAT_EQ(s->FadeInLevel(), 1.0f);
    Heard after = Listen(0.2f);
    EXPECT_NEAR(after.left.crossingsPerSecond, 700, 10);
    EXPECT_NEAR(after.Rms(), before, before * 0.1f) << "the new clip at the source's volume";
    EXPECT_EQ(s->VoiceCount(), 1);
}

TEST_F(Audio, ACrossFadeFromAFadedSourceDoesNotBringTheOldClipBack) {
    auto* s = Source(&Tone(300, 0.5f));
    s->loop = true;
    s->Play();
    float full = Listen(0.2f).Rms();
    s->volume = 0.0f;  // faded out by the game
    // Called while the volume is 0, so the old voice has to fade from that level. Raising the
    // volume on the next line must affect the new clip alone.
    s->PlayWithCrossFade(&Tone(700, 0.5f), 1.0f);
    s->volume = 1.0f;
    Heard h = Listen(0.15f);
    // After 0.15 s of a 1 s equal-power fade the new clip has reached about 0.23, well below the
    // 0.4 allowed, while the old one at full level would exceed it.
    EXPECT_LT(h.Rms(), full * 0.4f) << "neither the old clip at full volume nor the new one yet";
    EXPECT_NEAR(h.left.crossingsPerSecond, 700, 120);
}

TEST_F(Audio, StopEndsACrossFadeAndWithoutSecondsItIsPlay) {
    auto* s = Source(&Tone(300, 0.5f));
    s->loop = true;
    s->Play();
    w.Step();
    // Stopped straight after this, while both the old and the new clip hold a voice, so Stop has
    // to end the two of them.
    s->PlayWithCrossFade(&Tone(700, 0.5f), 2.0f);
    s->Stop();
    EXPECT_EQ(s->VoiceCount(), 0);
    EXPECT_LT(Listen(0.1f).Rms(), 1e-4f);
    s->PlayWithCrossFade(&Tone(300, 0.5f), 0.0f);
    EXPECT_EQ(s->FadingVoices(), 0);
    EXPECT_GT(Listen(0.1f).Rms(), 0.1f) << "at once, at full level";
}

TEST_F(Audio, MusicAndEffectsVolumesAreSeparate) {
    auto* music = Source(&Tone(300, 2.0f));
    music->group = AudioGroup::Music;
    music->Play();
    float full = Listen(0.2f).Rms();
    AudioMixer::SetMusicVolume(0.5f);
    EXPECT_NEAR(Listen(0.2f).Rms(), full * 0.5f, full * 0.05f);
    AudioMixer::SetEffectsVolume(0.0f);
    EXPECT_NEAR(Listen(0.2f).Rms(), full * 0.5f, full * 0.05f) << "effects do not touch music";
    // The group is looked up while the source plays, so the change silences it without a new Play.
    music->group = AudioGroup::Effects;
    EXPECT_LT(Listen(0.2f).Rms(), 1e-4f);
    AudioMixer::SetMusicVolume(7.0f);
    EXPECT_FLOAT_EQ(AudioMixer::MusicVolume(), 1.0f) << "clamped";
    AudioMixer::SetEffectsVolume(1.0f);
    AudioMixer::SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f) << "the menu's sound switch is apart from the master level";
    // TearDown resets the music and effects levels but not this one, so the test does it itself.
    AudioMixer::SetMasterVolume(1.0f);
}

TEST_F(Audio, AClipStillBeingMadeStartsWhenItIsReady) {
    // Holds the generator back until the test lets it go. Atomic because another thread reads it,
    // and declared before the clip so that it outlives the generator that refers to it.
    std::atomic<bool> go{false};
    // The number of samples is given up front, which is how Length can answer before the generator
    // has run.
    auto clip = std::make_unique<AudioClip>("test/slow", static_cast<size_t>(SoundSynth::SampleRate), SoundSynth::SampleRate,
                                            [&go](const std::atomic<bool>&) {
                                                while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                                std::vector<float> s(SoundSynth::SampleRate);
                                                for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
                                                return s;
                                            });
    EXPECT_FALSE(clip->Ready());
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f) << "known before the samples";
    // The gate is opened for 20 ms with nobody asking for the clip. A generator started by the
    // constructor could finish in that time, so staying unready shows that the work waits for a
    // request.
    go = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(clip->Ready()) << "nothing is made before the clip is wanted";
    // Closed again before Play, so that the source really meets a clip that is not ready.
    go = false;
    auto* s = Source(clip.get());
    s->Play();
    EXPECT_TRUE(s->IsPlaying()) << "waiting counts as playing";
    // No voice is taken while there are no samples to play.
    EXPECT_EQ(s->VoiceCount(), 0);
    EXPECT_LT(Listen(0.1f).Rms(), 1e-4f);
    go = true;
    // Waits for the samples, so the gate must be open first; otherwise the generator would never
    // return.
    clip->Data();
    EXPECT_TRUE(clip->Ready());
    EXPECT_GT(Listen(0.2f).Rms(), 0.1f);
    EXPECT_EQ(s->VoiceCount(), 1);
    // The clip is local to this test while the world belongs to the fixture and lives longer. The
    // source is destroyed, and a step run to complete that, before the clip goes away.
    Destroy(s->GetGameObject());
    w.Step();
}

}  // namespace
}  // namespace gn
