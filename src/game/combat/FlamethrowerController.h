// The flamethrower: a gun whose shot plays its flame emitter; the flame's particles are
// tagged "FlamethrowerFlame" and burn what they touch.
#pragma once
#include "game/combat/GunController.h"

namespace gn::game {

class FlamethrowerController : public GunController {
    GN_COMPONENT(FlamethrowerController, GunController)
public:
    static void Fields(FieldList& f);

    Ref<ParticleSystem> flameParticles;

protected:
    void Shoot() override;
};

}  // namespace gn::game
