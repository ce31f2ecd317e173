/*
 * Plays a random groan and then bars the next one through canPlaySound until a delayed call lifts
 * the bar. Being switched on and taking damage both go through PlayRandomSound, so they share that
 * bar.
 */
#include "game/zombies/ZombieAudioPlayer.h"

#include "game/zombies/ZombieHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ZombieAudioPlayer)

void ZombieAudioPlayer::Fields(FieldList& f) {
    f.Add("audioSource", &ZombieAudioPlayer::audioSource)
        .Add("clips", &ZombieAudioPlayer::clips)
        .Add("zombieHealth", &ZombieAudioPlayer::zombieHealth)
        .Add("canPlaySound", &ZombieAudioPlayer::canPlaySound)
        .Add("minSilence", &ZombieAudioPlayer::minSilence)
        .Add("maxSilence", &ZombieAudioPlayer::maxSilence);
    // PlayRandomSound names this method as a string in Invoke, so the two spellings must match.
    f.Method("EnableSoundAbility", &ZombieAudioPlayer::EnableSoundAbility);
}

void ZombieAudioPlayer::OnEnable() {
    PlayRandomSound();
    if (ZombieHealth* health = zombieHealth.Get()) {
        Ref<ZombieAudioPlayer> self(this);
        hit_ = Connect(health->OnZombieReceivedDamage, [self] {
            if (ZombieAudioPlayer* v = self.Get()) v->PlayRandomSound();
        });
    }
}

void ZombieAudioPlayer::OnDisable() { hit_.Disconnect(); }

void ZombieAudioPlayer::PlayRandomSound() {
    if (!canPlaySound) return;
    // A voice with nothing to say stays silent (and draws nothing).
    AudioSource* source = audioSource.Get();
    if (clips.empty() || !source) return;
    const AudioClip* clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (!clip) return;
    // Lowered only after every early return, because the Invoke below is what raises it again.
    canPlaySound = false;
    source->clip = clip;
    source->pitch = Random::Range(0.9f, 1.1f);
    source->Play();
    // With a clip of 1.5 seconds and the default range, the voice is free again 3.5 to 5.5 seconds
    // from now.
    Invoke("EnableSoundAbility", clip->Length() + Random::Range(minSilence, maxSilence));
}

void ZombieAudioPlayer::EnableSoundAbility() { canPlaySound = true; }

}  // namespace gn::game
