/*
 * Ties a collider's life to the physics world and answers geometry questions about it. Enabling
 * and disabling add and remove it there, and setters report through ShapeChanged, which raises the
 * version and tells the world while a proxy exists. Raycast works on the proxy's Bullet shape and
 * so needs the collider in the world, whereas GetBounds and ClosestPoint work from Shape() and the
 * transform alone and also answer while it is disabled.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/Geometry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace gn {

GN_REGISTER(Collider)

void Collider::Fields(FieldList& f) {
    f.Add("isTrigger", &Collider::isTrigger_);
    f.Add("friction", &Collider::friction_);
    f.Add("bounciness", &Collider::bounciness_);
}

Collider::~Collider() {
    // A disabled collider may have no proxy but still a parked record, so the world is told in
    // that case too.
    if (proxy_ || parked_)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderDestroyed(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetFriction(float value) {
    friction_ = std::max(0.0f, value);
    ShapeChanged();
}

void Collider::SetBounciness(float value) {
    bounciness_ = std::clamp(value, 0.0f, 1.0f);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    ++shapeVersion_;  // a kept shape no longer fits
    // With no proxy only the version moves on, which lets a shape kept in parked_ be recognised as
    // out of date.
    if (proxy_)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderChanged(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    using namespace physics_detail;
    if (!proxy_) return false;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Impl().Flush();
    if (!proxy_ || !proxy_->shape) return false;
    Vector3 dir = Vec3::Normalized(ray.direction);
    // Written as a negation so that a NaN distance is refused too.
    if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return false;
    // The ray needs a finite end point, so an infinite or very long one is cut to 100000 units.
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, 1e5f) : 1e5f;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    const btCollisionObject* object = proxy_->object.get();
    btTransform pose;
    if (proxy_->objectInWorld) {
        pose = object->getWorldTransform();
    } else if (proxy_->body && proxy_->body->inWorld) {
        object = proxy_->body->body.get();
        // The collider is part of a body here, so its world pose is the body's pose times its
        // place within the body. The test still uses this collider's own shape, so the body's
        // other shapes cannot be hit.
        pose = object->getWorldTransform() * proxy_->localPose;
    } else {
        return false;
    }
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(object), proxy_->shape.get(), pose, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    // The fraction runs over the cut length: 0.2 of 50 is a distance of 10.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = const_cast<Collider*>(this);
    hit.transform = GetTransform();
    hit.rigidbody = AttachedRigidbody();
    return true;
}

Rigidbody* Collider::AttachedRigidbody() const { return proxy_ && proxy_->body ? proxy_->body->rb : nullptr; }

namespace {
float MaxAbs3(const Vector3& v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

// The capsule's segment ends and radius in world space.
void CapsuleWorld(const Collider& c, const ColliderShape& s, Vector3& a, Vector3& b, float& r) {
    Transform* t = c.GetTransform();
    Vector3 scale = t->LossyScale();
    int axis = std::clamp(s.direction, 0, 2);
    float along = std::fabs(scale[axis]);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, std::fabs(scale[i]));
    r = s.radius * across;
    // Takes the cap off each end. Radius 0.5 and height 2 along Y at scale (1, 3, 2) give r = 1
    // and half = 2, so tip to tip is 6, the scaled height. A capsule shorter than its two caps
    // becomes a sphere.
    float half = std::max(0.0f, s.height * along * 0.5f - r);
    Vector3 dir(0.0f);
    dir[axis] = 1.0f;
    Vector3 center = t->TransformPoint(s.center);
    Vector3 worldDir = t->Rotation() * dir;
    a = center - worldDir * half;
    b = center + worldDir * half;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule with no straight part has both ends in one place, and the division below would be
    // by zero.
    if (len2 < 1e-12f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}
}  // namespace

Bounds Collider::GetBounds() const {
    ColliderShape s = Shape();
    Transform* t = GetTransform();
    switch (s.kind) {
        case ColliderShape::Box:
            return Bounds(s.center, s.size).Transformed(t->LocalToWorldMatrix());
        case ColliderShape::Sphere: {
            float r = s.radius * MaxAbs3(t->LossyScale());
            return Bounds(t->TransformPoint(s.center), Vector3(2.0f * r));
        }
        case ColliderShape::Capsule: {
            Vector3 a, b;
            float r;
            CapsuleWorld(*this, s, a, b, r);
            Bounds out;
            out.SetMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
            return out;
        }
        case ColliderShape::Mesh: {
            if (!s.vertices || s.vertices->empty()) return Bounds(t->Position(), Vector3(0.0f));
            Bounds out(t->TransformPoint((*s.vertices)[0]), Vector3(0.0f));
            for (const Vector3& v : *s.vertices) out.Encapsulate(t->TransformPoint(v));
            return out;
        }
    }
    return Bounds(t->Position(), Vector3(0.0f));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    ColliderShape s = Shape();
    Transform* t = GetTransform();
    switch (s.kind) {
        case ColliderShape::Box: {
            Vector3 local = t->InverseTransformPoint(position);
            Vector3 half = glm::abs(s.size) * 0.5f;
            Vector3 clamped = glm::clamp(local, s.center - half, s.center + half);
            // An inside point is returned as it came, free of rounding from the trip through local
            // space.
            return clamped == local ? position : t->TransformPoint(clamped);
        }
        case ColliderShape::Sphere: {
            Vector3 c = t->TransformPoint(s.center);
            float r = s.radius * MaxAbs3(t->LossyScale());
            Vector3 d = position - c;
            float len = glm::length(d);
            // With a radius of 0 or more, a point at the centre takes the first branch, so len is
            // not 0 in the division. With r = 2 and len = 5 the offset shrinks to 0.4 of itself.
            return len <= r ? position : c + d * (r / len);
        }
        case ColliderShape::Capsule: {
            Vector3 a, b;
            float r;
            CapsuleWorld(*this, s, a, b, r);
            Vector3 c = ClosestOnSegment(position, a, b);
            Vector3 d = position - c;
            float len = glm::length(d);
            return len <= r ? position : c + d * (r / len);
        }
        case ColliderShape::Mesh: {
            Bounds b = GetBounds();
            return glm::clamp(position, b.Min(), b.Max());
        }
    }
    return position;
}

}  // namespace gn
