/*
 * Turns one particle's move into a single physics query, a sphere cast or, for a tiny radius, a
 * ray, and copies the hit into the caller's result.
 */
#include "platform/particles/ParticleCollisionQuery.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace gn {

bool ParticleCollisionQuery::Cast(const Vector3& from, const Vector3& to, float radius, LayerMask mask,
                                  ParticleHit& hit) {
    Vector3 delta = to - from;
    float distance = Vec3::Magnitude(delta);
    // A particle that barely moves reports no hit; this also keeps the division below away from
    // zero.
    if (distance < 1e-6f) return false;
    Vector3 direction = delta / distance;
    RaycastHit h;
    // Particles never hit trigger volumes.
    bool found = radius > 1e-4f ? Physics::SphereCast(from, radius, direction, h, distance, mask,
                                                      QueryTriggerInteraction::Ignore)
                                : Physics::Raycast(from, direction, h, distance, mask, QueryTriggerInteraction::Ignore);
    if (!found || !h.collider) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.object = h.collider->GetGameObject();
    // Stays null when the body sits on the collider's own object, so that object is not messaged
    // twice.
    hit.bodyObject = nullptr;
    if (Rigidbody* body = h.collider->AttachedRigidbody())
        if (body->GetGameObject() != hit.object) hit.bodyObject = body->GetGameObject();
    return true;
}

}  // namespace gn
