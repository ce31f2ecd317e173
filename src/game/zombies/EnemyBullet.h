// A projectile thrown by a ranged zombie: a pooled body that goes back to its pool on its
// first contact, hurting the player if that is what it struck, or after its lifetime when
// it hits nothing (a throw into the open does not fly on for ever).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace gn::game {

class EnemyBullet : public Behaviour {
    GN_COMPONENT(EnemyBullet, Behaviour)
public:
    static void Fields(FieldList& f);

    void OnValidate() override;
    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;

    int contactDamage = 1;
    float lifetime = 4.0f;

private:
    void ReturnToPool();
    Routine LifetimeRoutine();
};

}  // namespace gn::game
