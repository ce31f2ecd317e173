// The player's bullet: a pooled body tagged "MinigunBullet" that goes back to its pool
// on its first contact, or after its lifetime when it hits nothing. It carries no damage;
// the zombie it strikes applies the equipped gun's.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"

namespace gn {
class Routine;
}

namespace gn::game {

class BulletScript : public Behaviour {
    GN_COMPONENT(BulletScript, Behaviour)
public:
    static void Fields(FieldList& f);

    std::vector<OnHitEffects>& BulletEffects() { return bulletEffects; }
    float ChanceForAdditionalEffect() const { return chanceForAdditionalEffect; }

    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;

    std::vector<OnHitEffects> bulletEffects;
    float chanceForAdditionalEffect = 0;
    float lifetime = 3.0f;

private:
    void ReturnToPool();
    Routine LifetimeRoutine();
};

}  // namespace gn::game
