/*
 * Replaces the bullet launch of the base gun with a flame emitter, while ammunition checks and
 * reloading stay with GunController. Update ties the sound to the emitter's state, not to the
 * shots.
 */
#include "game/combat/FlamethrowerController.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"

namespace gn::game {

GN_REGISTER(FlamethrowerController)

void FlamethrowerController::Fields(FieldList& f) {
    f.Add("flameParticles", &FlamethrowerController::flameParticles).Add("flameSound", &FlamethrowerController::flameSound);
}

void FlamethrowerController::Update() {
    AudioSource* sound = flameSound.Get();
    if (!sound) return;
    ParticleSystem* flame = flameParticles.Get();
    bool burning = flame && flame->IsEmitting();
    // Starts the loop only when it is silent; otherwise it would restart every frame.
    if (burning && !sound->IsPlaying()) sound->Play();
    if (!burning && sound->IsPlaying()) sound->Stop();
}

void FlamethrowerController::OnDisable() {
    // The base method clears the reloading flag, so a gun put away mid-reload can reload again.
    GunController::OnDisable();
    if (AudioSource* sound = flameSound.Get()) sound->Stop();
}

void FlamethrowerController::Shoot() {
    if (ParticleSystem* flame = flameParticles.Get()) flame->Play();
    if (useAmmo) --bulletsInClip;
    OnBulletsCountChanged.Invoke(bulletsInClip);
}

}  // namespace gn::game
