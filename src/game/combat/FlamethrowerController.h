// The flamethrower: a gun whose shot plays its flame emitter; the flame's particles are
// tagged "FlamethrowerFlame" and burn what they touch. Its sound is a loop held while the
// flame is emitted, not one shot per trigger pull.
#pragma once
#include "game/combat/GunController.h"

namespace gn::game {

class FlamethrowerController : public GunController {
    GN_COMPONENT(FlamethrowerController, GunController)
public:
    static void Fields(FieldList& f);

    Ref<ParticleSystem> flameParticles;
    // A loop that roars while the flame is coming out.
    Ref<AudioSource> flameSound;

    void Update() override;
    void OnDisable() override;

protected:
    void Shoot() override;
};

}  // namespace gn::game
