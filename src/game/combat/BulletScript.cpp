/*
 * Sends a fired bullet back to the player's bullet pool on contact or when its time runs out,
 * whichever comes first. Without a pool, the bullet is merely deactivated.
 */
#include "game/combat/BulletScript.h"

#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"

namespace gn::game {

GN_REGISTER(BulletScript)

void BulletScript::Fields(FieldList& f) {
    f.Add("bulletEffects", &BulletScript::bulletEffects)
        .Add("chanceForAdditionalEffect", &BulletScript::chanceForAdditionalEffect)
        .Add("lifetime", &BulletScript::lifetime);
}

void BulletScript::OnEnable() {
    // A lifetime of 0 or less starts no timer, which leaves contact as the way back.
    if (lifetime > 0.0f) StartRoutine(LifetimeRoutine());
}

Routine BulletScript::LifetimeRoutine() {
    co_await WaitSeconds{lifetime};
    ReturnToPool();
}

void BulletScript::OnCollisionEnter(const Collision&) {
    // Ignores a contact reported after the bullet was deactivated, so it is not put back twice.
    if (GetGameObject()->ActiveInHierarchy()) ReturnToPool();
}

void BulletScript::ReturnToPool() {
    PooledObjects* pools = PooledObjects::Instance();
    if (ObjectPool* pool = pools ? pools->PlayerBullets() : nullptr)
        pool->PutBackInPool(GetGameObject());
    else
        GetGameObject()->SetActive(false);
}

}  // namespace gn::game
