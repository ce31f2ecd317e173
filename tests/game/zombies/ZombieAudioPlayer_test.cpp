// A zombie's voice: a groan when it comes up and when hit, then a silence; a voice with
// no clips stays silent.
#include <gtest/gtest.h>

#include <vector>

#include "game/zombies/ZombieAudioPlayer.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"

namespace gn::game {
namespace {

using test::MakeZombie;
using test::PlayerStandIn;
using gn::test::HeadlessWorld;

// Makes a clip of constant samples, as only its length matters here. The length is part of the
// name, so groans of 0.4 s and 0.6 s are registered under different names.
const AudioClip* Groan(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * SoundSynth::SampleRate), 0.1f);
    return &AudioClip::Create("test/groan" + std::to_string(seconds), std::move(samples), SoundSynth::SampleRate);
}

struct Voiced {
    GameObject* zombie;
    ZombieAudioPlayer* voice;
    AudioSource* source;
};

// Adds a voice to a finished zombie. The zombie is switched off while the source, clips and health
// are linked, because enabling is what makes the voice groan and subscribe to hits. The returned
// zombie has therefore already groaned, if it was given clips.
Voiced VoicedZombie(HeadlessWorld& w, std::vector<const AudioClip*> clips) {
    GameObject* z = MakeZombie(w, {0, 0, 0}, {.healthPoints = 50});
    z->SetActive(false);
    auto* source = z->AddComponent<AudioSource>();
    // Leaves starting the sound to the voice alone.
    source->playOnAwake = false;
    auto* voice = z->AddComponent<ZombieAudioPlayer>();
    voice->audioSource = Ref<AudioSource>(source);
    voice->clips = std::move(clips);
    voice->zombieHealth = Ref<ZombieHealth>(z->GetComponent<ZombieHealth>());
    z->SetActive(true);
    return {z, voice, source};
}

// The silence lasts from 0.5 + 2 = 2.5 s to 0.5 + 4 = 4.5 s. The checks fall on either side of
// that span, at 2.4 s and at 4.6 s, so they hold whatever length is drawn.
TEST(ZombieVoice, GroansWhenItComesUpThenFallsSilentForTheGroanAndTwoToFourSeconds) {
    HeadlessWorld w;
    PlayerStandIn player;
    Random::InitState(11);
    const AudioClip* groan = Groan(0.5f);
    Voiced v = VoicedZombie(w, {groan});
    EXPECT_FALSE(v.voice->CanPlaySound()) << "groaned on enabling";
    EXPECT_EQ(v.source->clip, groan);
    EXPECT_GE(v.source->pitch, 0.9f);
    EXPECT_LE(v.source->pitch, 1.1f);
    w.StepSeconds(0.5f + 1.9f);
    EXPECT_FALSE(v.voice->CanPlaySound()) << "at least the groan plus 2 s";
    w.StepSeconds(2.2f);
    EXPECT_TRUE(v.voice->CanPlaySound()) << "at most the groan plus 4 s";
}

// The wait of 6 s outlasts the longest silence after the first groan, 0.6 + 4 = 4.6 s. The hits
// then come at 0 to 0.8 s, well inside the shortest silence of 0.4 + 2 = 2.4 s, so only the first
// can moan.
TEST(ZombieVoice, FiveHitsWithinASecondMoanOnce) {
    HeadlessWorld w;
    PlayerStandIn player;
    Voiced v = VoicedZombie(w, {Groan(0.4f), Groan(0.6f)});
    w.StepSeconds(6.0f);
    ASSERT_TRUE(v.voice->CanPlaySound());
    auto* health = v.zombie->GetComponent<ZombieHealth>();
    int moans = 0;
    for (int i = 0; i < 5; ++i) {
        bool could = v.voice->CanPlaySound();
        health->ProcessDamage(1);
        // A moan is recognised by its effect: the voice was free before the hit and is not free
        // after it.
        if (could && !v.voice->CanPlaySound()) ++moans;
        w.StepSeconds(0.2f);
    }
    EXPECT_EQ(moans, 1);
}

TEST(ZombieVoice, AVoiceWithoutClipsPlaysNothingAndDrawsNothing) {
    HeadlessWorld w;
    PlayerStandIn player;
    Random::InitState(5);
    // This is a copy of the generator's state, taken before the zombie is built. Comparing it at
    // the end catches a single extra draw, which would shift every later random result of a seeded
    // game.
    auto before = Random::Engine();
    Voiced v = VoicedZombie(w, {});
    v.zombie->GetComponent<ZombieHealth>()->ProcessDamage(1);
    EXPECT_TRUE(v.voice->CanPlaySound()) << "nothing played, so no silence to wait out";
    EXPECT_EQ(v.source->clip, nullptr);
    EXPECT_FALSE(v.source->IsPlaying());
    EXPECT_EQ(Random::Engine(), before) << "the seeded game is not disturbed by a silent voice";
}

TEST(ZombieVoice, ADisabledVoiceNoLongerAnswersHits) {
    HeadlessWorld w;
    PlayerStandIn player;
    Voiced v = VoicedZombie(w, {Groan(0.3f)});
    // Longer than 0.3 + 4 = 4.3 s, so the voice is free again. If the disabled voice still
    // answered the hit, it would groan and CanPlaySound would turn false.
    w.StepSeconds(5.0f);
    v.voice->SetEnabled(false);
    v.zombie->GetComponent<ZombieHealth>()->ProcessDamage(1);
    EXPECT_TRUE(v.voice->CanPlaySound());
}

}  // namespace
}  // namespace gn::game
