/*
 * Runs one flight of a pooled projectile. Enabling it starts a countdown, and either the end of
 * that countdown or the first collision sends it through ReturnToPool.
 */
#include "game/zombies/EnemyBullet.h"

#include "game/frame/GlobalVariables.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/zombies/ZombieGameLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Collision.h"

namespace gn::game {

GN_REGISTER(EnemyBullet)

void EnemyBullet::Fields(FieldList& f) {
    f.Add("contactDamage", &EnemyBullet::contactDamage).Add("lifetime", &EnemyBullet::lifetime);
}

void EnemyBullet::OnValidate() {
    if (!(lifetime > 0.0f)) throw ValidationFailure("lifetime must be above 0");
}

// A pooled body is enabled anew for each throw, so the countdown starts here and not in Start,
// which would serve the first throw only.
void EnemyBullet::OnEnable() { StartRoutine(LifetimeRoutine()); }

Routine EnemyBullet::LifetimeRoutine() {
    co_await WaitSeconds{lifetime};
    ReturnToPool();
}

void EnemyBullet::OnCollisionEnter(const Collision& collision) {
    // A copy already given back this step touches nothing more.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    GameObject* other = collision.gameObject;
    // The bullet goes back whatever it struck; the tag decides only whether damage follows.
    ReturnToPool();
    if (other && other->CompareTag(GlobalVariables::PlayerTag)) ZombieGameLinks::DamagePlayer(other, contactDamage);
}

void EnemyBullet::ReturnToPool() {
    PooledObjects* pools = PooledObjects::Instance();
    // Without a pool the body is just switched off, which also satisfies the guard in
    // OnCollisionEnter.
    if (ObjectPool* pool = pools ? pools->EnemyBullets() : nullptr)
        pool->PutBackInPool(GetGameObject());
    else
        GetGameObject()->SetActive(false);
}

}  // namespace gn::game
