/*
 * Moves a capsule through the Bullet collision world by sweeps instead of forces. Move brings the
 * proxy's capsule in line with the fields, pushes it out of overlaps, then walks it in three
 * passes (up, across, down), with CharacterSweep finding the nearest blocking surface for each
 * slide. The result goes to the transform, the proxy, velocity_ and collisionFlags_. SimpleMove
 * reads the last flags and velocity to work out the fall, so it depends on the Move before it.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace gn {

using namespace physics_detail;

GN_REGISTER(CharacterController)

void CharacterController::Fields(FieldList& f) {
    f.Add("center", &CharacterController::center);
    f.Add("radius", &CharacterController::radius);
    f.Add("height", &CharacterController::height);
    f.Add("slopeLimit", &CharacterController::slopeLimit);
    f.Add("stepOffset", &CharacterController::stepOffset);
    f.Add("skinWidth", &CharacterController::skinWidth);
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    return s;
}

void CharacterController::OnValidate() {
    if (radius < 0 || height < 0) throw ValidationFailure("a character radius or height cannot be negative");
    if (stepOffset < 0 || skinWidth < 0) throw ValidationFailure("stepOffset and skinWidth cannot be negative");
}

namespace {

// What blocks a character: solid colliders its layer collides with, not itself.
// Solid things on the mask's layers stop the character; triggers and itself do not.
bool Blocks(btBroadphaseProxy* proxy, const btCollisionObject* self, int mask) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    auto* sim = static_cast<SimObject*>(o->getUserPointer());
    if (!sim) return false;
    if (sim->kind == SimObject::ColliderObject) {
        auto* c = static_cast<ColliderProxy*>(sim);
        // Shifts the layer's bit down to bit 0: layer 3 blocks when the mask has 8 set.
        return !c->isTrigger && ((mask >> c->layer) & 1);
    }
    auto* b = static_cast<BodyProxy*>(sim);
    return !b->shapeless && ((mask >> b->layer) & 1);
}

struct CharacterSweep : btCollisionWorld::ClosestConvexResultCallback {
    CharacterSweep(const btVector3& from, const btVector3& to, const btCollisionObject* self, int mask,
                   const btVector3& dir)
        : ClosestConvexResultCallback(from, to), self(self), mask(mask), dir(dir) {}
    const btCollisionObject* self;
    int mask;
    btVector3 dir;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A capsule touching a wall it slides along would hit it at fraction 0 and stick.
        // Returning the closest fraction unchanged drops this hit and keeps the search going.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // moving away from it
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
    Penetrations(const btCollisionObject* self, int mask) : self(self), mask(mask) {}
    const btCollisionObject* self;
    int mask;
    btVector3 push{0, 0, 0};
    bool any = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self, mask); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d >= 0.0f) return 0;
        // Bullet's normal points from B towards A, so it is flipped when this capsule is B; push
        // then leads out of the other object.
        btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        push += n * (-d);
        any = true;
        return 0;
    }
};

}  // namespace

int CharacterController::Move(const Vector3& delta) {
    Transform* t = GetTransform();
    Vector3 before = t->Position();
    float dt = Time::deltaTime > 0 ? Time::deltaTime : Time::fixedDeltaTime;
    if (Proxy())
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Impl().Flush();
    ColliderProxy* c = Proxy();
    if (!c || !c->objectInWorld) {
        // Out of the world: nothing blocks it.
        t->SetPosition(before + delta);
        velocity_ = dt > 0 ? delta / dt : Vector3(0.0f);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    // Fields may have been changed directly: rebuild the capsule if so.
    if (auto* cap = dynamic_cast<btCapsuleShape*>(c->shape.get())) {
        Vector3 s = t->LossyScale();
        float across = std::max(std::fabs(s.x), std::fabs(s.z));
        float r = std::max(1e-4f, radius * across);
        // Turns the end-to-end height into half the straight part, as Bullet stores it. Radius 0.5
        // and height 2 at scale 1 give 0.5; at scale (2, 1, 1) r is 1 and half is 0, leaving a
        // sphere.
        float half = std::max(0.0f, height * std::fabs(s.y) - 2.0f * r) * 0.5f;
        if (std::fabs(cap->getRadius() - r) > 1e-5f || std::fabs(cap->getHalfHeight() - half) > 1e-5f) ShapeChanged();
    }
    c = Proxy();
    if (!c || !c->objectInWorld) return collisionFlags_;
    WorldImpl& w = PhysicsWorld::Get().Impl();
    auto* shape = static_cast<btConvexShape*>(c->shape.get());
    btCollisionObject* self = c->object.get();
    int mask = Physics::GetLayerCollisionMask(GetGameObject()->Layer());
    btQuaternion rot = ToBt(t->Rotation());
    btTransform pose = ColliderWorldPose(this);
    btVector3 offset = pose.getOrigin() - ToBt(before);  // capsule centre relative to the pivot
    btVector3 pos = pose.getOrigin();
    float skin = std::max(0.001f, skinWidth);
    float groundCos = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    int flags = CollisionFlags::None;

    auto place = [&](const btVector3& p) {
        self->setWorldTransform(btTransform(rot, p));
        w.world.updateSingleAabb(self);
    };
    // Push out of anything we start inside.
    for (int i = 0; i < 4; ++i) {
        // contactTest reads the object's own transform, so the pose must be placed before each
        // round. Further rounds handle a push that leads into another collider.
        place(pos);
        Penetrations pen(self, mask);
        w.world.contactTest(self, pen);
        if (!pen.any) break;
        pos += pen.push;
    }

    // Moves as far as possible along `move`, sliding along surfaces; `vertical` passes stop
    // on ground instead of sliding down it.
    auto slide = [&](btVector3 move, bool vertical, bool report) {
        for (int iteration = 0; iteration < 4; ++iteration) {
            float len = move.length();
            if (len < 1e-5f) return;
            btVector3 dir = move / len;
            // Looks one skin further than the move, so a surface just beyond its end already
            // counts as a hit.
            btVector3 to = pos + dir * (len + skin);
            CharacterSweep cb(pos, to, self, mask, dir);
            w.world.convexSweepTest(shape, btTransform(rot, pos), btTransform(rot, to), cb);
            if (!cb.hasHit()) {
                pos += move;
                return;
            }
            // Stops a skin short of the surface, measured along the direction. With len 0.5, skin
            // 0.08 and a hit at fraction 0.5, the surface is 0.29 away, travel is 0.21 and 0.29 is
            // left for sliding.
            float travel = std::max(0.0f, cb.m_closestHitFraction * (len + skin) - skin);
            pos += dir * std::min(travel, len);
            btVector3 n = cb.m_hitNormalWorld.normalized();
            if (report) {
                if (n.y() >= groundCos) flags |= CollisionFlags::Below;
                else if (n.y() <= -0.7f) flags |= CollisionFlags::Above;
                else flags |= CollisionFlags::Sides;
            }
            if (vertical && (n.y() >= groundCos || n.y() <= -0.7f)) return;
            btVector3 left = dir * std::max(0.0f, len - travel);
            if (!vertical && n.y() < groundCos) {
                // Too steep to walk on: slide along it sideways, never up it.
                btVector3 flat(n.x(), 0, n.z());
                if (flat.length2() > 1e-8f) flat.normalize();
                left.setY(0);
                // Removes the part of the rest that goes into the wall: (0.3, 0, 0) against flat
                // (-0.6, 0, 0.8) leaves (0.192, 0, 0.144).
                move = left - flat * left.dot(flat);
            } else {
                // On walkable ground this tilts the rest of a horizontal move up along the slope.
                move = left - n * left.dot(n);
            }
        }
    };

    btVector3 horizontal(delta.x, 0, delta.z);
    btVector3 start = pos;
    auto walk = [&](float rise) {
        // Starts over from the same point with no flags, so a second walk carries nothing over
        // from the first.
        pos = start;
        flags = CollisionFlags::None;
        slide(btVector3(0, rise, 0), true, false);
        float risen = pos.y() - start.y();
        slide(horizontal, false, true);
        // Takes back the height really gained, which a low ceiling may have cut, and adds the
        // wanted vertical move. A rise of 0.3 with delta.y of -0.02 goes down 0.32.
        slide(btVector3(0, delta.y - risen, 0), true, true);
    };
    // Up by the step height, across, then down: climbs ledges. A climb that does not end
    // on walkable ground (a steep slope, a wall top too high) is taken back.
    bool stepping = horizontal.length2() > 1e-10f && stepOffset > 0.0f;
    walk(stepping ? stepOffset : 0.0f);
    // Height counts as climbed only above what delta.y asked for, so an upward jump in free air is
    // not walked again.
    if (stepping && (!(flags & CollisionFlags::Below) || pos.y() > start.y() + stepOffset + skin) &&
        pos.y() > start.y() + 1e-4f + std::max(0.0f, delta.y))
        walk(0.0f);
    place(pos);

    Vector3 after = FromBt(pos - offset);
    t->SetPosition(after);
    // Read after SetPosition, so the proxy holds the version of the pose just written.
    c->seenPose = t->PoseVersion();
    c->lastPosition = FromBt(pos);
    velocity_ = dt > 0 ? (after - before) / dt : Vector3(0.0f);
    collisionFlags_ = flags;
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime;
    // Falls under gravity while in the air; the fall speed is the last move's.
    float fall = IsGrounded() ? 0.0f : velocity_.y + Physics::gravity.y * dt;
    // With gravity.y at -10 and dt at 0.02, a last vertical velocity of -2 gives a fall of -2.2
    // and a drop of 0.044.
    Move(Vector3(speed.x * dt, fall * dt, speed.z * dt));
    // Move measures velocity from the real displacement, so climbing a step leaves a vertical
    // part; clearing it keeps it out of a later fall.
    if (IsGrounded()) velocity_.y = 0;
    return IsGrounded();
}

}  // namespace gn
