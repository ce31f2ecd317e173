// A zombie's voice: a random groan when it comes up and when it is hit, then a silence
// of the groan's length and a few seconds more, so a zombie shot many times moans once.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class AudioClip;
class AudioSource;
}

namespace gn::game {

class ZombieHealth;

class ZombieAudioPlayer : public Behaviour {
    GN_COMPONENT(ZombieAudioPlayer, Behaviour)
public:
    static void Fields(FieldList& f);

    bool CanPlaySound() const { return canPlaySound; }
    void PlayRandomSound();
    void EnableSoundAbility();

    void OnEnable() override;
    void OnDisable() override;

    Ref<AudioSource> audioSource;
    std::vector<const AudioClip*> clips;
    Ref<ZombieHealth> zombieHealth;
    bool canPlaySound = true;
    // The silence after a groan: its length plus a draw from this range, in seconds.
    float minSilence = 2.0f;
    float maxSilence = 4.0f;

private:
    EventConnection hit_;
};

}  // namespace gn::game
