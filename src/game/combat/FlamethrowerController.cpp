#include "game/combat/FlamethrowerController.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/particles/ParticleSystem.h"

namespace gn::game {

GN_REGISTER(FlamethrowerController)

void FlamethrowerController::Fields(FieldList& f) { f.Add("flameParticles", &FlamethrowerController::flameParticles); }

void FlamethrowerController::Shoot() {
    if (ParticleSystem* flame = flameParticles.Get()) flame->Play();
    if (useAmmo) --bulletsInClip;
    OnBulletsCountChanged.Invoke(bulletsInClip);
}

}  // namespace gn::game
