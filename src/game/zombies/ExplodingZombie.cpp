/*
 * Plays a burst of particles and a sound when the zombie's health reports its death. The listener
 * lives from OnEnable to OnDisable, so a disabled component does not burst.
 */
#include "game/zombies/ExplodingZombie.h"

#include "game/zombies/ZombieHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/particles/ParticleSystem.h"

namespace gn::game {

GN_REGISTER(ExplodingZombie)

void ExplodingZombie::Fields(FieldList& f) {
    f.Add("explosionParticles", &ExplodingZombie::explosionParticles)
        .Add("zombieHealth", &ExplodingZombie::zombieHealth)
        .Add("explosionSound", &ExplodingZombie::explosionSound);
}

void ExplodingZombie::OnEnable() {
    ZombieHealth* health = zombieHealth.Get();
    if (!health) return;
    // The handler holds a Ref and looks it up at the time of death, so a component that is gone by
    // then is skipped.
    Ref<ExplodingZombie> self(this);
    death_ = Connect(health->OnZombieDeath, [self](GameObject* z) {
        if (ExplodingZombie* s = self.Get()) s->Explode(z);
    });
}

void ExplodingZombie::OnDisable() { death_.Disconnect(); }

void ExplodingZombie::Explode(GameObject*) {
    // Either effect may be unset; the other still plays.
    if (ParticleSystem* p = explosionParticles.Get()) p->Play();
    if (AudioSource* s = explosionSound.Get()) s->Play();
}

}  // namespace gn::game
