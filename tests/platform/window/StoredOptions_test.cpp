/*
 * Checks that stored player options take effect on time, sound and input. A test writes values
 * into Settings, has StoredOptions act on them, through Apply or a focus change, and then reads
 * live state such as Time::timeScale or an audio gain. That state and the settings are shared by
 * the tests, so each one ends by deleting its settings and bringing back the defaults it
 * disturbed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Application.h"
#include "platform/Settings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/window/StoredOptions.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

TEST(StoredOptions, LosingTheFocusStopsTheGameOnlyWhenThePlayerAskedAndResumesOnlyWhatItStopped) {
    test::HeadlessWorld w;
    struct Case {
        bool pause;
        float before;           // the time scale when the focus goes
        float setWhileAway;     // < 0: nothing changes it while away
        float whileAway, after;
    } cases[] = {
        {true, 1.0f, -1, 0.0f, 1.0f},
        {false, 1.0f, -1, 1.0f, 1.0f},
        {true, 0.0f, -1, 0.0f, 0.0f},    // already paused: stays paused
        {true, 1.0f, 0.5f, 0.5f, 0.5f},  // something set its own pace meanwhile: left alone
    };
    for (const Case& c : cases) {
        Settings::SetInt(StoredOptions::PauseWhenUnfocusedKey, c.pause ? 1 : 0);
        Time::timeScale = c.before;
        StoredOptions::FocusChanged(false);
        // A negative value marks no change, since 0 is itself a time scale. In the last row the
        // pause sets 0, then 0.5 replaces it, and the return must keep 0.5 rather than restore 1.
        if (c.setWhileAway >= 0) Time::timeScale = c.setWhileAway;
        EXPECT_EQ(Time::timeScale, c.whileAway) << c.pause << " " << c.before;
        StoredOptions::FocusChanged(true);
        EXPECT_EQ(Time::timeScale, c.after) << c.pause << " " << c.before;
    }
    Time::timeScale = 1.0f;
    Settings::DeleteAll();
}

TEST(StoredOptions, SoundStopsWithoutTheFocusUnlessThePlayerWantsItHeard) {
    test::HeadlessWorld w;
    AudioSystem& audio = w.GetWorld().GetSystem<AudioSystem>();
    for (bool mute : {true, false}) {
        Settings::SetInt(StoredOptions::MuteWhenUnfocusedKey, mute ? 1 : 0);
        StoredOptions::Apply();
        Application::isFocused = false;
        // No Step and no Apply come between the flag and this check, so Paused() must follow
        // Application::isFocused at once.
        EXPECT_EQ(audio.Paused(), mute);
        Application::isFocused = true;
        EXPECT_FALSE(audio.Paused());
    }
    Settings::DeleteAll();
    // Apply runs again so that the defaults replace the values put into effect above.
    StoredOptions::Apply();
}

TEST(StoredOptions, TheStickDeadZoneIsACircleOfTheChosenSize) {
    test::HeadlessWorld w;
    Settings::SetFloat(StoredOptions::ControllerDeadZoneKey, 0.4f);
    StoredOptions::Apply();
    // Only the length of the stick vector counts: (0.3, 0.3) is about 0.42 long and moves although
    // each axis is under 0.4, while (0.25, -0.25) is about 0.35 long and does not.
    struct Case {
        float x, y;
        bool moves;
    } cases[] = {{0.3f, 0.0f, false}, {0.5f, 0.0f, true}, {0.3f, 0.3f, true}, {0.25f, -0.25f, false}};
    for (const Case& c : cases) {
        Input::SetAxis("RightStickX", c.x);
        Input::SetAxis("RightStickY", c.y);
        w.Step();
        Vector2 v(Input::GetAxis("RightStickX"), Input::GetAxis("RightStickY"));
        EXPECT_EQ(Vec2::Magnitude(v) > 0.0f, c.moves) << c.x << "," << c.y;
        // Past the circle both axes move together (a diagonal is not cut to one axis).
        if (c.moves && c.y != 0.0f) EXPECT_NEAR(std::abs(v.x), std::abs(v.y), 1e-5f);
    }
    Settings::DeleteAll();
    StoredOptions::Apply();
    EXPECT_FLOAT_EQ(Input::controllerDeadZone, StoredOptions::DefaultDeadZone);
}

TEST(StoredOptions, MusicAndEffectsFollowTheirOwnLevels) {
    test::HeadlessWorld w;
    AudioSystem& audio = w.GetWorld().GetSystem<AudioSystem>();
    const AudioClip& song = AudioClip::Create("music/level test song", std::vector<float>(800, 0.1f), 8000);
    const AudioClip& shot = AudioClip::Create("sounds/level test shot", std::vector<float>(800, 0.1f), 8000);
    GameObject* g = w.Create("Speakers");
    g->SetActive(false);
    auto* music = g->AddComponent<AudioSource>();
    music->clip = &song;
    music->group = AudioGroup::Music;
    music->playOnAwake = false;
    auto* effect = g->AddComponent<AudioSource>();
    effect->clip = &shot;
    effect->playOnAwake = false;
    effect->volume = 0.5f;
    Settings::SetFloat(StoredOptions::MusicVolumeKey, 0.25f);
    Settings::SetFloat(StoredOptions::EffectsVolumeKey, 0.8f);
    StoredOptions::Apply();
    EXPECT_FLOAT_EQ(audio.Mix(*music, 1.0f).gain, 0.25f);
    // The effect's gain is its own volume times the level, 0.5 * 0.8 = 0.4. It never sets a group,
    // so the default group has to follow the effects level.
    EXPECT_FLOAT_EQ(audio.Mix(*effect, 1.0f).gain, 0.4f);
    Settings::DeleteAll();
    StoredOptions::Apply();
    EXPECT_FLOAT_EQ(audio.Mix(*music, 1.0f).gain, 1.0f);
}

}  // namespace
}  // namespace gn
