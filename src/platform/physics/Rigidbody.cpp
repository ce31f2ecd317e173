/*
 * Settings and motion requests land here in the component's own fields and, while the body has a
 * record in the physics world, go on to its Bullet body. Plain settings are stored first and then
 * pushed through Changed, which has the world reconfigure the body. Motion calls fetch the record
 * through Live, which completes a body still waiting after its enable. Without a record they fall
 * back on the stored velocities or the transform, so scripts can use a disabled body. RemoveBody
 * copies the Bullet velocities back into those fields.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace gn {

using namespace physics_detail;

// An explicit specialization has to be declared before anything instantiates it, so this stays
// above Fields, which registers a member of this enum type.
template <>
struct EnumTraits<CollisionDetectionMode> {
    static const std::vector<std::pair<std::string, CollisionDetectionMode>>& Values() {
        static const std::vector<std::pair<std::string, CollisionDetectionMode>> values = {
            {"Discrete", CollisionDetectionMode::Discrete},
            {"Continuous", CollisionDetectionMode::Continuous},
            {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
            {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative},
        };
        return values;
    }
};

GN_REGISTER(Rigidbody)

void Rigidbody::Fields(FieldList& f) {
    f.Add("mass", &Rigidbody::mass_);
    f.Add("drag", &Rigidbody::drag_);
    f.Add("angularDrag", &Rigidbody::angularDrag_);
    f.Add("useGravity", &Rigidbody::useGravity_);
    f.Add("isKinematic", &Rigidbody::isKinematic_);
    f.Add("constraints", &Rigidbody::constraints_);
    f.Add("collisionDetectionMode", &Rigidbody::collisionDetectionMode_);
}

// The negated comparison also rejects a NaN mass, which `mass_ <= 0` would let through.
void Rigidbody::OnValidate() {
    if (!(mass_ > 0.0f)) throw ValidationFailure("mass must be above zero");
    if (drag_ < 0.0f || angularDrag_ < 0.0f) throw ValidationFailure("drag cannot be negative");
}

// Both pointers matter: a disabled body has no proxy_, yet its parked record still points back
// here and has to be freed. Current is used so that teardown never creates a physics world.
Rigidbody::~Rigidbody() {
    if (proxy_ || parked_)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyDestroyed(this);
}

// Even a const getter can therefore trigger a flush. Pointers into the Bullet body should be read
// after this call, not before it.
BodyProxy* Rigidbody::Live() const {
    if (proxy_ && proxy_->suspended)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Impl().Flush();
    return proxy_;
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(this);
}

// Tests proxy_ rather than calling Live because BodyChanged flushes by itself. With no record, the
// new value simply stays in its field.
void Rigidbody::Changed() {
    if (proxy_)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(this);
}

void Rigidbody::SetMass(float value) {
    if (!(value > 0.0f)) {
        Log::Warn("mass must be above zero ({} given on {})", value, Name());
        // A tiny positive mass keeps the division in AddForce defined and avoids zero, which
        // Bullet takes to mean an immovable body.
        value = 1e-7f;
    }
    mass_ = value;
    Changed();
}
void Rigidbody::SetDrag(float value) {
    // Clamps where OnValidate would throw: -2 becomes 0.
    drag_ = std::max(0.0f, value);
    Changed();
}
void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    Changed();
}
void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    Changed();
}
void Rigidbody::SetIsKinematic(bool value) {
    // An unchanged value returns early, sparing the flush, the reconfiguration and the wake-up
    // that BodyChanged brings.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    Changed();
}
void Rigidbody::SetConstraints(int value) {
    constraints_ = value;
    Changed();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    collisionDetectionMode_ = value;
    Changed();
}
void Rigidbody::SetFreezeRotation(bool value) {
    // Only the three rotation bits change. With FreezePositionY (4) set, true gives 4 | 112 = 116,
    // and false brings it back to 4.
    SetConstraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                         : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::Velocity() const {
    BodyProxy* p = Live();
    return p ? FromBt(p->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    BodyProxy* p = Live();
    velocity_ = value;
    if (p && !isKinematic_) {
        // Bullet's velocity setter does not apply the linear factor itself, so multiplying here is
        // what keeps frozen axes still.
        p->body->setLinearVelocity(ToBt(value) * p->body->getLinearFactor());
        // Setting a velocity does not wake a sleeping Bullet body; without this it would stay put.
        p->body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    BodyProxy* p = Live();
    return p ? FromBt(p->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    BodyProxy* p = Live();
    angularVelocity_ = value;
    if (p && !isKinematic_) {
        p->body->setAngularVelocity(ToBt(value) * p->body->getAngularFactor());
        p->body->activate(true);
    }
}

// Bullet's transform has its origin at the centre of mass, so the pivot is derived from it.
// WorldCenterOfMass returns that origin directly.
Vector3 Rigidbody::Position() const {
    BodyProxy* p = Live();
    return p ? FromBt(p->Pivot().getOrigin()) : GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    BodyProxy* p = Live();
    return p ? FromBt(p->body->getWorldTransform().getRotation()) : GetTransform()->Rotation();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    BodyProxy* p = Live();
    return p ? FromBt(p->body->getWorldTransform().getOrigin()) : GetTransform()->Position();
}

namespace {
// Puts the body at once where its transform was just set, awake.
void Teleport(BodyProxy& p, const btTransform& pivot, const Transform* t) {
    btTransform pose = p.PivotToBody(pivot);
    p.body->setWorldTransform(pose);
    // Bullet keeps a separate interpolation pose; leaving the old one would make the jump look
    // like movement.
    p.body->setInterpolationWorldTransform(pose);
    p.body->activate(true);
    // Read after the transform was written, so that the recorded version includes this very
    // change.
    p.seenPose = t->PoseVersion();
}
}  // namespace

void Rigidbody::SetPosition(const Vector3& value) {
    BodyProxy* p = Live();
    GetTransform()->SetPosition(value);
    if (!p) return;
    btTransform pivot = p->Pivot();
    pivot.setOrigin(ToBt(value));
    Teleport(*p, pivot, GetTransform());
    // Drops a MovePosition still queued for the next step, which would otherwise compete with the
    // teleport.
    p->hasMovePosition = false;
}

void Rigidbody::SetRotation(const Quaternion& value) {
    BodyProxy* p = Live();
    GetTransform()->SetRotation(value);
    if (!p) return;
    // Keeps the pivot's origin and replaces its rotation, so the body turns about its pivot and an
    // off-centre centre of mass swings round it.
    btTransform pivot = p->Pivot();
    pivot.setRotation(ToBt(value));
    Teleport(*p, pivot, GetTransform());
    p->hasMoveRotation = false;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyProxy* p = Live();
    if (!p) {
        // Out of the world only velocity changes can be kept.
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        else if (mode == ForceMode::Impulse) velocity_ += force / mass_;
        return;
    }
    if (isKinematic_) return;
    btRigidBody* b = p->body.get();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Multiplying by mass cancels Bullet's later division: 10 on a mass of 2 is applied as 20
        // and accelerates by 10.
        case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(GetTransform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    BodyProxy* p = Live();
    if (!p) {
        // Unlike in AddForce, an impulse is dropped too, since turning it into spin takes the
        // inertia held by the Bullet body.
        if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
        return;
    }
    if (isKinematic_) return;
    btRigidBody* b = p->body.get();
    btVector3 t = ToBt(torque);
    // Inertia plays the part mass does in AddForce, but depends on the axis and the current
    // orientation, hence a world-space matrix.
    btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: b->applyTorque(inertia * t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    BodyProxy* p = Live();
    if (!p || isKinematic_) {
        // AddForce already handles both cases: it stores what it can without a record and ignores
        // kinematic bodies. The turning effect of the offset is lost.
        AddForce(force, mode);
        return;
    }
    btRigidBody* b = p->body.get();
    // Bullet expects the offset from the centre of mass, in world axes, not a world position.
    btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: b->applyImpulse(f, rel); break;
        // The linear velocity changes by exactly the given amount; the spin follows from the
        // offset and the inertia.
        case ForceMode::VelocityChange: b->applyImpulse(f * mass_, rel); break;
    }
    b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 center = WorldCenterOfMass();
    Vector3 origin = position - Vector3(0, upwardsModifier, 0);
    Vector3 away = center - origin;
    float distance = glm::length(away);
    // Range is measured from the real blast position, while fading and direction use the lowered
    // origin.
    if (radius > 0.0f && Vec3::Distance(center, position) > radius) return;
    // With force 100, radius 10, a body 3 to the side and upwardsModifier 4, the distance is 5, so
    // 50 is applied, pointing mostly upwards. The clamp matters when lowering the origin puts it
    // beyond the radius: a negative scale would pull the body in.
    float scale = radius > 0.0f ? 1.0f - std::min(1.0f, distance / radius) : 1.0f;
    // A body right at the origin has no direction to be pushed in, so it goes up instead of
    // dividing by almost zero.
    Vector3 dir = distance > 1e-6f ? away / distance : Vec3::up;
    AddForce(dir * (force * scale), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    BodyProxy* p = Live();
    if (!p) {
        GetTransform()->SetPosition(position);
        return;
    }
    // Only one target is held, so a second call before the step replaces the first.
    p->hasMovePosition = true;
    p->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    BodyProxy* p = Live();
    if (!p) {
        GetTransform()->SetRotation(rotation);
        return;
    }
    p->hasMoveRotation = true;
    p->moveRotation = Quat::Normalize(rotation);
}

bool Rigidbody::IsSleeping() const {
    BodyProxy* p = Live();
    return p && p->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    BodyProxy* p = Live();
    if (!p || isKinematic_) return;
    // Velocities are cleared first, so that a later wake-up does not resume the old motion.
    p->body->setLinearVelocity(btVector3(0, 0, 0));
    p->body->setAngularVelocity(btVector3(0, 0, 0));
    p->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    BodyProxy* p = Live();
    if (p) p->body->activate(true);
}

}  // namespace gn
