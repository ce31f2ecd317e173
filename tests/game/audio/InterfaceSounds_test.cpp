// Button sounds, the interface sound player (one, however often its scene loads) and the
// scene's player of effects and voices.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "game/audio/ButtonSound.h"
#include "game/audio/MiscSounds.h"
#include "game/audio/UiSoundPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/SceneDump.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using test::HeadlessWorld;

// Finds or creates a clip by name, so the same name gives the same clip again and tests can
// compare a source's clip with Beep("confirm") by address. A new clip lasts a tenth of a second,
// as it holds SampleRate / 10 samples, and is a quiet sine with a peak of 0.3.
const AudioClip* Beep(const std::string& name) {
    if (const AudioClip* c = AudioClip::Find("test/" + name)) return c;
    std::vector<float> s(SoundSynth::SampleRate / 10);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.1f * static_cast<float>(i));
    return &AudioClip::Create("test/" + name, std::move(s), SoundSynth::SampleRate);
}

AudioSource* QuietSource(GameObject* g) {
    auto* s = g->AddComponent<AudioSource>();
    // Without this a source could start by itself, and IsPlaying would no longer show that a sound
    // had been asked for.
    s->playOnAwake = false;
    return s;
}

// The order of the sounds has to follow SoundTypes, where Confirm is 0 and Cancel is 1. The fields
// are filled in after AddComponent, even for a player that has already given way to an earlier
// one; such an object is only marked for removal at that point and can still be written to.
UiSoundPlayer* MakeUiSoundPlayer(HeadlessWorld& w) {
    GameObject* g = w.Create("UiSoundPlayer");
    AudioSource* source = QuietSource(g);
    auto* player = g->AddComponent<UiSoundPlayer>();
    player->audioSource.Reset(source);
    player->sounds = {Beep("confirm"), Beep("cancel")};
    return player;
}

Button* MakeButton(HeadlessWorld& w, const char* name) { return w.Create(name)->AddComponent<Button>(); }

ButtonSound* AddSound(Button* b, SoundTypes type) {
    auto* sound = b->GetGameObject()->AddComponent<ButtonSound>();
    sound->type = type;
    return sound;
}

// Listens to the event that button sounds raise, so no player or audio source is needed. A
// disabled ButtonSound and a button without one must both leave the list empty; in the last case
// the type is not used.
TEST(ButtonSound, APressAsksForTheButtonsSoundWhileEnabled) {
    struct Case {
        const char* name;
        bool hasSound;
        SoundTypes type;
        bool enabled;
        int expected;  // -1: no sound asked for
    };
    for (Case c : {Case{"confirm", true, SoundTypes::Confirm, true, 0}, Case{"cancel", true, SoundTypes::Cancel, true, 1},
                   Case{"disabled", true, SoundTypes::Confirm, false, -1}, Case{"without", false, SoundTypes::Confirm, true, -1}}) {
        HeadlessWorld w;
        Button* b = MakeButton(w, "Button");
        if (c.hasSound) AddSound(b, c.type)->SetEnabled(c.enabled);
        std::vector<int> heard;
        auto listening = Connect(ButtonSound::OnButtonClicked, [&](SoundTypes t) { heard.push_back(static_cast<int>(t)); });
        b->Press();
        EXPECT_EQ(heard, c.expected < 0 ? std::vector<int>{} : std::vector<int>{c.expected}) << c.name;
    }
}

TEST(ButtonSound, WatchesTheAuthoredButtonAndLetsGoWhenDisabled) {
    HeadlessWorld w;
    Button* watched = MakeButton(w, "Watched");
    GameObject* holder = w.Create("Holder");
    // The holder sleeps while its fields are set, so the component first becomes active with its
    // button already linked. The holder has no Button of its own, so the presses heard can come
    // only through that link.
    holder->SetActive(false);
    auto* sound = holder->AddComponent<ButtonSound>();
    sound->button.Reset(watched);
    sound->type = SoundTypes::Cancel;
    holder->SetActive(true);
    int heard = 0;
    // Adds 1 for a Cancel and 0 for any other sound, so a wrong type shows up as a missing count.
    auto listening = Connect(ButtonSound::OnButtonClicked, [&](SoundTypes t) { heard += t == SoundTypes::Cancel; });
    watched->Press();
    EXPECT_EQ(heard, 1);
    sound->SetEnabled(false);
    watched->Press();
    EXPECT_EQ(heard, 1);
    // Enabling must link to the button exactly once: a leftover link from before would take the
    // count from 1 to 3 instead of 2.
    sound->SetEnabled(true);
    watched->Press();
    EXPECT_EQ(heard, 2) << "heard again once enabled, and only once";
}

TEST(UiSoundPlayer, PlaysTheSoundAButtonAsksFor) {
    HeadlessWorld w;
    UiSoundPlayer* player = MakeUiSoundPlayer(w);
    Button* ok = MakeButton(w, "Ok");
    AddSound(ok, SoundTypes::Confirm);
    Button* back = MakeButton(w, "Back");
    AddSound(back, SoundTypes::Cancel);
    Button* silent = MakeButton(w, "Silent");
    w.Step();
    AudioSource* source = player->audioSource.Get();
    // The silent button goes first, while nothing has played yet. After another press the source
    // would be playing anyway and the check would say nothing.
    silent->Press();
    EXPECT_FALSE(source->IsPlaying()) << "a button without a ButtonSound makes no sound";
    ok->Press();
    EXPECT_EQ(source->clip, Beep("confirm"));
    EXPECT_TRUE(source->IsPlaying());
    back->Press();
    EXPECT_EQ(source->clip, Beep("cancel"));
    // The second press replaces the first sound and does not add to it, so one voice is left.
    EXPECT_EQ(source->VoiceCount(), 1);
}

// The scene holding the player loads again: the newcomer must not double every click.
TEST(UiSoundPlayer, ASecondPlayerRemovesItselfAndTheFirstLivesOn) {
    HeadlessWorld w;
    UiSoundPlayer* first = MakeUiSoundPlayer(w);
    w.Step();
    // Another scene is loaded in between, so the second player meets one that has survived a scene
    // change.
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/AudioSample.json");
    EXPECT_EQ(UiSoundPlayer::Instance(), first) << "kept across scene changes";
    UiSoundPlayer* second = MakeUiSoundPlayer(w);
    // The newcomer gives way while it is being added, but is gone only after the next step. Until
    // then it must not listen either, so the listener count is checked before stepping: two
    // listeners would play each click twice.
    EXPECT_TRUE(second->GetGameObject()->IsDestroying());
    EXPECT_EQ(ButtonSound::OnButtonClicked.ListenerCount(), 1u);
    w.Step();
    EXPECT_EQ(FindObjectsOfType<UiSoundPlayer>().size(), 1u);
    Button* ok = MakeButton(w, "Ok");
    AddSound(ok, SoundTypes::Confirm);
    ok->Press();
    EXPECT_TRUE(first->audioSource->IsPlaying());
}

// Authored buttons: "type" is ButtonSound's own field, so its kind is named "component".
TEST(UiSoundPlayer, AuthoredButtonsPlayTheirAuthoredSounds) {
    HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/ButtonSoundSample.json");
    w.Step();
    UiSoundPlayer* player = UiSoundPlayer::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(GameObject::Find("Back")->GetComponent<ButtonSound>()->type, SoundTypes::Cancel);
    GameObject::Find("Ok")->GetComponent<Button>()->Press();
    EXPECT_EQ(player->audioSource->clip->Name(), "sounds/ui_confirm");
    GameObject::Find("Back")->GetComponent<Button>()->Press();
    EXPECT_EQ(player->audioSource->clip->Name(), "sounds/ui_cancel");

    // A dump names the kind the same way, so it loads back with the sound it had.
    std::string dumped = w.DataDir() + "/Dumped.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the scene is loaded from it.
    std::ofstream(dumped) << DumpScene(SceneManager::ActiveScene()).dump();
    w.LoadScene(dumped);
    EXPECT_EQ(GameObject::Find("Back")->GetComponent<ButtonSound>()->type, SoundTypes::Cancel);
    EXPECT_EQ(GameObject::Find("Ok")->GetComponent<ButtonSound>()->type, SoundTypes::Confirm);
}

// Fills both sound lists by walking the enums, with each clip named after its enumerator. A
// sound's place in its list comes from the order of Values(), so that order has to match the enum
// for the checks by name to hold. Make can be called again to add a second player to the same
// world.
struct MiscFixture {
    HeadlessWorld w;
    MiscSounds* sounds;
    MiscFixture() { sounds = Make(); }
    MiscSounds* Make() {
        GameObject* g = w.Create("MiscSounds");
        AudioSource* source = QuietSource(g);
        auto* m = g->AddComponent<MiscSounds>();
        m->audioSource.Reset(source);
        for (auto& [name, value] : EnumTraits<MiscellanousSounds>::Values()) m->miscSounds.push_back(Beep(name));
        for (auto& [name, value] : EnumTraits<PeopleSounds>::Values()) m->peopleSounds.push_back(Beep(name));
        return m;
    }
};

// The voice at 1.3 comes before the effect so that the expected pitch of 1.0 proves a reset; on an
// untouched source it would prove little.
TEST(MiscSounds, EffectsPlayAtTheirPitchAndVoicesAtTheAskedOne) {
    MiscFixture f;
    AudioSource* source = f.sounds->audioSource.Get();
    f.sounds->PlayPeopleSound(PeopleSounds::MaleLaugh, 1.3f);
    EXPECT_EQ(source->clip, Beep("MaleLaugh"));
    EXPECT_FLOAT_EQ(source->pitch, 1.3f);
    f.sounds->PlayMiscSound(MiscellanousSounds::AmmoPickup);
    EXPECT_EQ(source->clip, Beep("AmmoPickup"));
    EXPECT_FLOAT_EQ(source->pitch, 1.0f) << "effects at their own pitch";
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->VoiceCount(), 1) << "two sounds in a frame: only the second is heard";
    // A pitch of 9.0 is cut to 3.0, not refused: the sound still plays.
    f.sounds->PlayPeopleSound(PeopleSounds::FemaleCough, 9.0f);
    EXPECT_FLOAT_EQ(source->pitch, 3.0f) << "kept within what a source can play";
    // The value 42 lies outside the list, so the call must return without touching the source, and
    // the clip from the cough stays.
    f.sounds->PlayMiscSound(static_cast<MiscellanousSounds>(42));
    EXPECT_EQ(source->clip, Beep("FemaleCough")) << "an unknown sound changes nothing";
}

// Unlike the interface player, this one belongs to its scene. A second one in the same scene gives
// way to the first, while the next scene starts with none and accepts a new one.
TEST(MiscSounds, OnePerSceneAndTheNextSceneBringsItsOwn) {
    MiscFixture f;
    EXPECT_EQ(MiscSounds::Instance(), f.sounds);
    MiscSounds* copy = f.Make();
    EXPECT_TRUE(copy->GetGameObject()->IsDestroying());
    f.w.Step();
    EXPECT_EQ(MiscSounds::Instance(), f.sounds);
    // The first player goes with its scene, so f.sounds must not be used after this load.
    f.w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/AudioSample.json");
    EXPECT_EQ(MiscSounds::Instance(), nullptr) << "it does not outlive its scene";
    MiscSounds* next = f.Make();
    EXPECT_EQ(MiscSounds::Instance(), next);
}

}  // namespace
}  // namespace gn::game
