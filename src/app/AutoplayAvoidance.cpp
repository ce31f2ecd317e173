#include "app/AutoplayAvoidance.h"

#include <algorithm>

#include "game/frame/GlobalVariables.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"

namespace gn::app {

using namespace gn::game;

namespace {
constexpr float kBlastReach = 4.5f;   // a little beyond the cloud's reach
constexpr float kLookAhead = 1.0f;    // seconds of a glob's flight worth dodging
constexpr float kGlobMiss = 1.3f;     // closer than this at the nearest point is a hit

Vector2 Flat(const Vector3& v) { return Vector2(v.x, v.z); }

// A cloud that is bursting or waiting to (a pod), or one a living exploder still carries.
bool Threatens(GameObject* hazard) {
    if (auto* cloud = hazard->GetComponent<ParticleSystem>(); cloud && (cloud->IsPlaying() || cloud->ParticleCount() > 0))
        return true;
    auto* carrier = hazard->GetComponentInParent<ZombieHealth>();
    return carrier && carrier->IsAlive();
}
}  // namespace

Vector2 AvoidHazards(const Vector3& me) {
    Vector2 push(0.0f);
    Vector2 here = Flat(me);
    // Exploders carry their cloud, and pods their spores: both wear the cloud's tag. A
    // spent cloud on a corpse is harmless, and the loot beside it worth picking up.
    for (GameObject* hazard : GameObject::FindGameObjectsWithTag(GlobalVariables::ZombieExplosion)) {
        if (!hazard->ActiveInHierarchy() || !Threatens(hazard)) continue;
        Vector2 away = here - Flat(hazard->GetTransform()->Position());
        float d = std::max(glm::length(away), 0.1f);
        if (d < kBlastReach) push += away / d * (kBlastReach - d) / kBlastReach * 1.5f;
    }
    PooledObjects* pools = PooledObjects::Instance();
    ObjectPool* globs = pools ? pools->EnemyBullets() : nullptr;
    if (!globs) return push;
    for (Transform* t : globs->GetTransform()->Children()) {
        GameObject* glob = t->GetGameObject();
        if (!glob->ActiveInHierarchy()) continue;
        auto* body = glob->GetComponent<Rigidbody>();
        if (!body) continue;
        Vector2 v = Flat(body->Velocity());
        float speed = glm::length(v);
        if (speed < 0.5f) continue;
        Vector2 dir = v / speed;
        Vector2 to = here - Flat(t->Position());
        float along = glm::dot(to, dir);
        if (along < 0.0f || along > speed * kLookAhead) continue;  // behind it or still far
        Vector2 side = to - dir * along;
        float miss = glm::length(side);
        if (miss > kGlobMiss) continue;
        // Step out of its line, on the side already leaned towards.
        Vector2 out = miss > 0.05f ? side / miss : Vector2(-dir.y, dir.x);
        push += out * (kGlobMiss - miss) / kGlobMiss * 2.0f;
    }
    return push;
}

}  // namespace gn::app
