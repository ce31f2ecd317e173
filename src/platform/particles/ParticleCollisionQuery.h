// The one place particles ask the physics world what a moving particle hits.
#pragma once
#include "platform/Math.h"
#include "platform/core/Layers.h"

namespace gn {

class GameObject;

struct ParticleHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    GameObject* object = nullptr;      // the collider's object
    GameObject* bodyObject = nullptr;  // its rigidbody's object when that is another one
};

class ParticleCollisionQuery {
public:
    // First non-trigger collider in the mask that a sphere of this radius touches on its
    // way from `from` to `to` (world space).
    static bool Cast(const Vector3& from, const Vector3& to, float radius, LayerMask mask, ParticleHit& hit);
};

}  // namespace gn
