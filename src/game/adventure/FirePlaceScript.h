// A fire in the world: it burns for a while and goes out; the player who walks into it
// is burnt once (1 damage) and the fire dies down at once. It is gone 5 s after going out.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace gn {
class BoxCollider;
class Collider;
class ParticleSystem;
}  // namespace gn

namespace gn::game {

class FirePlaceScript : public Behaviour {
    GN_COMPONENT(FirePlaceScript, Behaviour)
public:
    static void Fields(FieldList& f);
    static constexpr float RemoveAfterSeconds = 5.0f;

    void CeaseFire();
    void DestroyThis();
    bool IsBurning() const { return !ceased_; }

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    // A player still blinking from a hit is felt once the hit has worn off.
    void OnTriggerStay(Collider* other) override { OnTriggerEnter(other); }

    Ref<ParticleSystem> fireParticles;
    Ref<BoxCollider> collider;
    float fireBurningTime = 60.0f;

private:
    Routine CeaseAfterRoutine(float seconds);
    Routine DestroyAfterRoutine(float seconds);

    bool ceased_ = false;
    bool destroying_ = false;
};

}  // namespace gn::game
