// Placing colliders and bodies into the Bullet world and taking them out again: building
// shapes, compounds and bodies, keeping disabled ones for their next enable.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"

namespace gn::physics_detail {

namespace {
// The friction game code is tuned for; Bullet's default would be 0.5.
constexpr float kFriction = 0.6f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

// Builds a Bullet shape with the scale baked in, so a scale change needs a new shape. Returns null
// when a mesh has no usable triangle. For a mesh, meshOut receives the triangle storage, which
// must live as long as the shape.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s, const Vector3& scale,
                                             std::unique_ptr<btTriangleMesh>& meshOut) {
    const float tiny = 1e-4f;
    switch (s.kind) {
        case ColliderShape::Box: {
            // Negative scales count by size only, and flat sides get a minimum: size (2, 1, 0)
            // with scale (1, -3, 1) gives half extents (1, 1.5, 0.0001).
            Vector3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vector3(tiny));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min(half.x, std::min(half.y, half.z));
            // Bullet keeps the margin inside the box, so it must stay below the smallest half
            // extent. A half extent of 0.02 gives a margin of 0.01; from 0.08 upwards it is 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            return box;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 with scale (1,
            // -3, 2) becomes 1.5.
            float r = std::max(tiny, s.radius * std::max(std::fabs(scale.x), MaxAbs(scale.y, scale.z)));
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            float along = std::fabs(scale[axis]);
            float across = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z)
                                                                           : MaxAbs(scale.x, scale.y);
            float r = std::max(tiny, s.radius * across);
            // The height includes both caps, while Bullet wants only the straight part between
            // them. Height 2 with radius 0.5 leaves 1; a height below two radii leaves 0, which is
            // a sphere.
            float cylinder = std::max(0.0f, s.height * along - 2.0f * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderShape::Mesh: {
            if (!s.vertices || !s.triangles) return nullptr;
            auto mesh = std::make_unique<btTriangleMesh>();
            const auto& v = *s.vertices;
            const auto& t = *s.triangles;
            int added = 0;
            // An incomplete triple at the end of the list is ignored.
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                int a = t[i], b = t[i + 1], c = t[i + 2];
                int n = static_cast<int>(v.size());
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                btVector3 pa = ToBt(v[a] * scale), pb = ToBt(v[b] * scale), pc = ToBt(v[c] * scale);
                // The cross product is twice the triangle's area, so this drops triangles with an
                // area below about 5e-7, measured after scaling.
                if ((pb - pa).cross(pc - pa).length2() < 1e-12f) continue;  // degenerate
                mesh->addTriangle(pa, pb, pc, false);
                ++added;
            }
            if (added == 0) return nullptr;
            // Bullet's shape refers to the triangle mesh instead of copying it. Moving the owning
            // pointer does not move the mesh itself, so the reference still holds.
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            meshOut = std::move(mesh);
            return shape;
        }
    }
    return nullptr;
}

namespace {
// Snapshot of the settings ConfigureBody works from. Reinsert compares it to decide whether a kept
// body can skip configuration, so a new setting read there must be added here too. The time step
// belongs to it because damping depends on it.
BodyProxy::Config ConfigOf(const Rigidbody* rb, const Vector3& gravity) {
    BodyProxy::Config k;
    k.mass = rb->Mass();
    k.drag = rb->Drag();
    k.angularDrag = rb->AngularDrag();
    k.dt = Time::fixedDeltaTime;
    k.constraints = rb->Constraints();
    k.mode = static_cast<int>(rb->GetCollisionDetectionMode());
    k.useGravity = rb->UseGravity();
    k.kinematic = rb->IsKinematic();
    k.gravity = gravity;
    return k;
}
bool BySerial(const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; }
// Vertices and triangles are compared as pointers, not by content. A mesh edited in place looks
// the same here, which is why ShapeCurrent compares the shape version as well.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.direction == b.direction && a.vertices == b.vertices &&
           a.triangles == b.triangles;
}
}  // namespace

// The riders list holds only the triggers of a body, so c.isTrigger must be up to date before this
// call. A null body just takes the collider off its present one.
void WorldImpl::SetBody(ColliderProxy& c, BodyProxy* b) {
    if (c.body) EraseOne(c.body->riders, &c);
    c.body = b;
    if (b && c.isTrigger) b->riders.push_back(&c);
}

// Compares the collider with what BuildColliderShape recorded. The scale must match exactly
// because it is part of the built shape.
bool WorldImpl::ShapeCurrent(const ColliderProxy& c) const {
    const Collider* col = c.collider;
    return c.builtVersion == col->shapeVersion_ && SameShape(c.builtShape, col->Shape()) &&
           col->GetTransform()->LossyScale() == c.seenScale;
}

// Gives up the kept build, so that the next Resume goes through RebuildBody instead of Reinsert.
void WorldImpl::MarkStale(BodyProxy& b) {
    b.stale = true;
    // The compound may point at shapes that are about to go; nothing looks at a body out of
    // the world, but keep it pointing at something that lives.
    b.compound.reset();
    if (b.body && !b.inWorld) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        b.body->setCollisionShape(b.placeholder.get());
    }
}

// While home is set, that body's kept build still lists this collider in solids although it may
// not be attached. Leaving takes it off the list and makes the build unusable; without a home
// nothing happens.
void WorldImpl::LeaveHome(ColliderProxy& c) {
    BodyProxy* b = c.home;
    if (!b) return;
    c.home = nullptr;
    EraseOne(b->solids, &c);
    MarkStale(*b);
}

// A suspended body is out of the world, so its rebuild can wait for Resume; a live one is rebuilt
// at once.
void WorldImpl::LostSolid(BodyProxy& b) {
    if (b.suspended) MarkStale(b);
    else RebuildBody(b);
}

void WorldImpl::Unpend(ColliderProxy& c) {
    if (!c.pending) return;
    c.pending = false;
    EraseOne(pendingColliders, &c);
}

// True while a part of the kept build is still parked but its component is enabled and active, so
// it can yet come back. Resuming before then would drop the part and cost a rebuild.
bool WorldImpl::Awaiting(const BodyProxy& b) const {
    for (const ColliderProxy* c : b.solids) {
        if (c->body == &b || !c->parked || c->home != &b) continue;
        Collider* col = c->collider;
        if (col->Enabled() && col->GetGameObject()->ActiveInHierarchy() && !col->IsDestroying()) return true;
    }
    return false;
}

// Takes the body out of the world but keeps its Bullet body, shapes and parts for reuse. Calling
// it again does nothing, so the body is listed only once.
void WorldImpl::Suspend(BodyProxy& b) {
    if (b.suspended) return;
    if (b.inWorld) {
        // The velocities move to the Rigidbody, where Reinsert or RebuildBody picks them up again.
        b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
        b.rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    b.suspended = true;
    suspendedBodies.push_back(&b);
}

// Checks that the child objects still sit where the kept compound has them, relative to the body.
bool WorldImpl::PosesMatch(const BodyProxy& b) const {
    Transform* bt = b.rb->GetTransform();
    btTransform inverse;
    bool haveInverse = false;
    for (const ColliderProxy* c : b.solids) {
        // On the body's own object the part's place follows its centre and the scale,
        // which the shape check covers.
        if (c->collider->GetTransform() == bt) continue;
        // The inverse is computed on first need; a body whose colliders all sit on its own object
        // never pays for it.
        if (!haveInverse) {
            inverse = ToBt(bt->Position(), bt->Rotation()).inverse();
            haveInverse = true;
        }
        btTransform local = inverse * ColliderWorldPose(c->collider);
        // Stored part poses are relative to the centre of mass, so the fresh one is shifted
        // likewise before comparing. The limits are 1e-5 units, squared below, and 1e-4 radians: a
        // child moved by 0.001 forces a rebuild.
        local.setOrigin(local.getOrigin() - b.com);
        if ((local.getOrigin() - c->localPose.getOrigin()).length2() > 1e-10f ||
            local.getRotation().angleShortestPath(c->localPose.getRotation()) > 1e-4f)
            return false;
    }
    return true;
}

// Brings a suspended body back, through Reinsert if the kept build is still exact and through
// RebuildBody otherwise. The checks below can only turn reuse off.
void WorldImpl::Resume(BodyProxy& b) {
    b.suspended = false;
    // FlushWaiting loops until this list is empty, so the body has to leave it here.
    EraseOne(suspendedBodies, &b);
    bool reuse = !b.stale && b.body;
    // Parts that did not come back leave the build.
    for (ColliderProxy* c : b.solids)
        if (c->body != &b) {
            if (c->home == &b) c->home = nullptr;
            reuse = false;
        }
    std::erase_if(b.solids, [&b](ColliderProxy* c) { return c->body != &b; });
    // Re-enabled colliders have new serials; the parts keep serial order.
    if (!std::is_sorted(b.solids.begin(), b.solids.end(), BySerial)) {
        // Child indices follow the order of solids, so a new order no longer matches the old
        // compound.
        std::stable_sort(b.solids.begin(), b.solids.end(), BySerial);
        reuse = false;
    }
    // The pose comparison comes last: it needs the final list of parts and is skipped once a
    // rebuild is certain.
    if (reuse) reuse = PosesMatch(b);
    b.stale = false;
    // Back as a fresh body would be: nothing pending from its previous life.
    b.hasMovePosition = b.hasMoveRotation = false;
    b.preStepVelocity = Vector3(0.0f);
    if (b.body) {
        b.body->clearForces();
        b.body->setPushVelocity(btVector3(0, 0, 0));
        b.body->setTurnVelocity(btVector3(0, 0, 0));
        b.body->setHitFraction(1.0f);
    }
    if (reuse) Reinsert(b);
    else RebuildBody(b);
}

void WorldImpl::Reinsert(BodyProxy& b) {
    // The kept build still fits: put it back where the transform is now, as a fresh body
    // would be (no forces, velocity as kept by the Rigidbody).
    Rigidbody* rb = b.rb;
    Transform* t = rb->GetTransform();
    btRigidBody* body = b.body.get();
    // Bullet takes the origin of a body's transform as its centre of mass, so the object's pose is
    // converted first.
    btTransform pose = b.PivotToBody(ToBt(t->Position(), t->Rotation()));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    // One Bullet body has one friction and one bounciness; the part with the lowest serial
    // supplies both.
    body->setFriction(b.solids.empty() ? kFriction : b.solids[0]->collider->Friction());
    body->setRestitution(b.solids.empty() ? 0.0f : b.solids[0]->collider->Bounciness());
    b.layer = rb->GetGameObject()->Layer();
    b.seenPose = t->PoseVersion();
    // Records the current poses as seen, so that the parts do not count as moved since they were
    // placed.
    for (ColliderProxy* c : b.solids) c->seenPose = c->collider->GetTransform()->PoseVersion();
    if (b.configured == ConfigOf(rb, gravity)) {
        // Same settings and shape as when it left: only what the simulation changes since.
        if (rb->IsKinematic()) {
            body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0);
        }
        // The world-space inertia depends on the orientation, which may have changed while the
        // body was away.
        body->updateInertiaTensor();
    } else {
        ConfigureBody(b);
    }
    // Adding sets the world's gravity, which is the one ConfigureBody gave it.
    world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    if (b.IsDynamic()) {
        body->setLinearVelocity(ToBt(rb->velocity_));
        body->setAngularVelocity(ToBt(rb->angularVelocity_));
    } else {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    body->setInterpolationLinearVelocity(body->getLinearVelocity());
    body->setInterpolationAngularVelocity(body->getAngularVelocity());
}

// Attaches a collider to a body without rebuilding that body. New solid parts only mark it stale,
// leaving the build to a later Resume, so several can join at the cost of one.
void WorldImpl::Adopt(BodyProxy& b, ColliderProxy& c) {
    if (c.pending) {
        Unpend(c);  // waiting for this body: its shape is current
    } else {
        // A collider that was not waiting may sit in the world or on another body, so its touching
        // pairs, old attachment and shape are dealt with first.
        ForgetPairsOf(c);
        DetachCollider(c);
        BuildColliderShape(c);
    }
    c.isTrigger = c.collider->IsTrigger();
    c.layer = c.collider->GetGameObject()->Layer();
    if (c.isTrigger) {
        LeaveHome(c);
        // The body must be set before AddOwnObject, which chooses kinematic or static flags by it.
        SetBody(c, &b);
        AddOwnObject(c);
        return;
    }
    c.seenPose = c.collider->GetTransform()->PoseVersion();
    // Only a collider that was pending gets here, since BuildColliderShape above has already
    // cleared home for the others. It is still in solids at its place, so the build stays usable.
    if (c.home == &b) {
        c.home = nullptr;  // still part of the kept build
        SetBody(c, &b);
        return;
    }
    LeaveHome(c);
    SetBody(c, &b);
    b.solids.insert(std::upper_bound(b.solids.begin(), b.solids.end(), &c, BySerial), &c);
    MarkStale(b);
}

// Colliders go before bodies: a part placed now on a suspended body joins its list, and Resume
// then builds the body once with everything present.
void WorldImpl::FlushWaiting() {
    // Colliders still waiting for a body that did not come are placed as they are.
    while (!pendingColliders.empty()) {
        ColliderProxy* c = pendingColliders.back();
        // The entry is removed before placing, and the loop looks at the list afresh each time, so
        // changes made meanwhile do no harm.
        pendingColliders.pop_back();
        c->pending = false;
        PlaceCollider(*c, ShapeCurrent(*c));
    }
    while (!suspendedBodies.empty()) Resume(*suspendedBodies.back());
}

// Finds the nearest Rigidbody with a proxy, from the collider's own object upwards. Mesh and
// character colliders never join a body. The pending flag is only ever set, so the caller must
// start it at false, and it can be set even when a body farther up is returned.
BodyProxy* WorldImpl::FindBodyFor(Collider* c, bool* pending) const {
    if (c->Type().IsA(MeshCollider::StaticType()) || c->Type().IsA(CharacterController::StaticType()))
        return nullptr;
    for (Transform* t = c->GetTransform(); t; t = t->Parent()) {
        auto* rb = t->GetGameObject()->GetComponent<Rigidbody>();
        if (!rb) continue;
        if (rb->proxy_) return rb->proxy_;
        // An enabled Rigidbody on an active object that is not in the world yet is being
        // enabled later in this cascade (collider first in the object, or a child first).
        if (pending && rb->Enabled() && t->GetGameObject()->ActiveInHierarchy() && !rb->IsDestroying()) *pending = true;
    }
    return nullptr;
}

void WorldImpl::BuildColliderShape(ColliderProxy& c) {
    LeaveHome(c);  // a kept build holding the old shape cannot be reused
    // The scale, shape and version recorded here are what ShapeCurrent compares later, and the
    // shape is built from these same copies. It can end up null for an empty mesh; AddOwnObject
    // and RebuildBody then leave the collider out.
    c.seenScale = c.collider->GetTransform()->LossyScale();
    c.builtShape = c.collider->Shape();
    c.builtVersion = c.collider->shapeVersion_;
    c.mesh.reset();
    c.shape = BuildShape(c.builtShape, c.seenScale, c.mesh);
}

void WorldImpl::AddOwnObject(ColliderProxy& c) {
    if (!c.shape) return;
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        // Converted to SimObject before it becomes a void pointer, because readers cast it back to
        // exactly that type.
        c.object->setUserPointer(static_cast<SimObject*>(&c));
    }
    c.object->setFriction(c.collider->Friction());
    c.object->setRestitution(c.collider->Bounciness());
    c.object->setCollisionShape(c.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Colliders that move with a body or character become kinematic instead of static, so Bullet
    // expects them to move. A trigger on a body therefore carries both the kinematic and the
    // no-response flag.
    if (c.body || c.isCharacter) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                                         btCollisionObject::CF_KINEMATIC_OBJECT;
    c.object->setCollisionFlags(flags);
    if (c.body || c.isCharacter) c.object->forceActivationState(DISABLE_DEACTIVATION);
    btTransform pose = ColliderWorldPose(c.collider);
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    c.lastPosition = FromBt(pose.getOrigin());
    c.seenPose = c.collider->GetTransform()->PoseVersion();
    // Group and mask let everything through; which pairs really meet is left to PairFilter.
    world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.objectInWorld = true;
    // Shape and transform must be set by now, because the waking box is computed from them.
    if (c.IsStatic() && !c.isTrigger) WakeTouching(c.object.get());
}

void WorldImpl::RemoveOwnObject(ColliderProxy& c) {
    if (c.objectInWorld) {
        // A sleeping body resting on this collider would otherwise hang in the air once it is
        // gone. The object itself is kept for the next placement.
        if (c.IsStatic() && !c.isTrigger) WakeTouching(c.object.get());
        world.removeCollisionObject(c.object.get());
        c.objectInWorld = false;
    }
}

void WorldImpl::WakeTouching(btCollisionObject* object) {
    // Bodies near a static collider that moved, appeared or went away may have to fall
    // or roll: wake the ones whose boxes touch its box (a broadphase query, not a scan).
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // Only sleeping dynamic bodies are woken; kinematic bodies, plain collision objects
            // and bodies already awake are left alone.
            if (o != self && o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject() &&
                o->getActivationState() == ISLAND_SLEEPING)
                o->activate(true);
            return true;
        }
    } waker;
    waker.self = object;
    btVector3 mn, mx;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), mn, mx);
    // The margin catches bodies resting with a small gap, for example one whose box begins 0.03
    // above this one.
    btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(mn - margin, mx + margin, waker);
}

void WorldImpl::DetachCollider(ColliderProxy& c) {
    RemoveOwnObject(c);
    if (BodyProxy* b = c.body) {
        SetBody(c, nullptr);
        // Only a solid part is found here, so a trigger leaves without causing a rebuild. The part
        // must be off the list before LostSolid, which may build from that list at once.
        if (EraseOne(b->solids, &c)) {
            c.childIndex = -1;
            LostSolid(*b);
        }
    }
}

// Puts a collider into the world from scratch, as a solid part of its body or as an object of its
// own. Pass keepShape only when ShapeCurrent holds, as FlushWaiting does.
void WorldImpl::PlaceCollider(ColliderProxy& c, bool keepShape) {
    LeaveHome(c);
    c.isTrigger = c.collider->IsTrigger();
    c.layer = c.collider->GetGameObject()->Layer();
    if (!keepShape) BuildColliderShape(c);
    SetBody(c, FindBodyFor(c.collider));
    if (c.body && !c.isTrigger) {
        auto& s = c.body->solids;
        // Inserting by serial keeps the order that Resume checks for, without sorting again.
        s.insert(std::upper_bound(s.begin(), s.end(), &c, BySerial), &c);
        c.seenPose = c.collider->GetTransform()->PoseVersion();
        if (c.body->suspended) MarkStale(*c.body);
        else RebuildBody(*c.body);
    } else {
        AddOwnObject(c);
    }
}


// Copies the Rigidbody's settings to the Bullet body. The collision shape must already be set,
// since inertia and sweep sizes come from it.
void WorldImpl::ConfigureBody(BodyProxy& b) {
    Rigidbody* rb = b.rb;
    b.configured = ConfigOf(rb, gravity);
    btRigidBody* body = b.body.get();
    // Both motion flags are cleared first, so a body that was kinematic can become dynamic again.
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->IsKinematic()) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        // Bullet reads a mass of 0 as immovable, so a dynamic body gets at least a tiny one.
        float mass = std::max(1e-7f, rb->Mass());
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();
    // Drag as game code expects it scales velocity by (1 - dt * drag) each step; Bullet's damping is a
    // fraction lost per second.
    auto damping = [](float drag) {
        float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
        // With a step of 0.02 and drag 1, keep is 0.98; over 50 steps that leaves about 0.364, so
        // the damping is about 0.636. Drag of 50 or more gives damping 1 and stops the body.
        float keep = std::clamp(1.0f - dt * drag, 0.0f, 1.0f);
        return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
    };
    body->setDamping(damping(rb->Drag()), damping(rb->AngularDrag()));
    int k = rb->Constraints();
    using namespace RigidbodyConstraints;
    // A factor of 0 cancels motion along, or rotation about, that world axis.
    body->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    // Without this flag, adding the body to the world would give it the world's gravity even if it
    // uses none.
    body->setFlags(rb->UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Continuous detection: a body that moves more than half its size in a step is swept.
    if (rb->GetCollisionDetectionMode() != CollisionDetectionMode::Discrete && !rb->IsKinematic() && !b.shapeless) {
        btVector3 center;
        btScalar radius;
        body->getCollisionShape()->getBoundingSphere(center, radius);
        // A bounding radius of 0.5 sweeps once a step moves the body more than 0.25, using a
        // sphere of radius 0.4. A threshold of 0, as below, turns sweeping off.
        body->setCcdMotionThreshold(radius * 0.5f);
        body->setCcdSweptSphereRadius(radius * 0.8f);
    } else {
        body->setCcdMotionThreshold(0.0f);
    }
    // Bullet turns this into a force using the mass, so it has to come after setMassProps.
    body->setGravity(rb->UseGravity() && !rb->IsKinematic() ? ToBt(gravity) : btVector3(0, 0, 0));
}

// Takes the body out, works out its centre of mass and part poses anew, chooses a shape and puts
// it back with its velocity. Parts without a shape are dropped.
void WorldImpl::RebuildBody(BodyProxy& b) {
    // A body coming back into the world takes the velocity its Rigidbody kept.
    btVector3 v = ToBt(b.rb->velocity_), w = ToBt(b.rb->angularVelocity_);
    if (b.inWorld) {
        v = b.body->getLinearVelocity();
        w = b.body->getAngularVelocity();
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    Transform* bt = b.rb->GetTransform();
    btTransform pivot = ToBt(bt->Position(), bt->Rotation());
    btTransform inverse = pivot.inverse();
    btCollisionShape* shape = nullptr;
    b.compound.reset();
    b.shapeless = false;
    std::erase_if(b.solids, [](ColliderProxy* c) { return !c->shape; });
    // The centre of mass is the volume-weighted centre of the parts (boxes around them).
    btVector3 weighted(0, 0, 0);
    btScalar volume = 0;
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderProxy* c = b.solids[i];
        // Children are added to the compound in this same order, so a child index reported by
        // Bullet is also the position in solids.
        c->childIndex = static_cast<int>(i);
        c->localPose = inverse * ColliderWorldPose(c->collider);
        btVector3 mn, mx;
        c->shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 size = mx - mn;
        // The floor keeps flat parts from weighing nothing. A unit cube at x = 0 and a part of
        // volume 3 at x = 4 put the centre at 12 / 4 = 3.
        btScalar v = std::max(btScalar(1e-9), size.x() * size.y() * size.z());
        weighted += c->localPose.getOrigin() * v;
        volume += v;
    }
    b.com = volume > 0 ? weighted / volume : btVector3(0, 0, 0);
    // Poses were measured from the object's pivot; they now become relative to the centre of mass,
    // which has to be known before PivotToBody is used.
    for (ColliderProxy* c : b.solids) c->localPose.setOrigin(c->localPose.getOrigin() - b.com);
    btTransform bodyPose = b.PivotToBody(pivot);
    auto atCentre = [](const btTransform& t) {
        return t.getOrigin().fuzzyZero() && t.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
    };
    if (b.solids.empty()) {
        // Bullet needs some shape even for a body without parts; shapeless makes PairFilter refuse
        // its pairs, so the sphere touches nothing.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
        b.shapeless = true;
    } else if (b.solids.size() == 1 && atCentre(b.solids[0]->localPose)) {
        // A lone part is its own centre of mass, so it is mainly a rotation against the body that
        // calls for a compound. The tiny remainder is cleared because the shape is used without an
        // offset.
        b.solids[0]->localPose = btTransform::getIdentity();
        shape = b.solids[0]->shape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        // The compound only points at the child shapes, which the colliders own; that is why
        // MarkStale drops it before they can go.
        for (ColliderProxy* c : b.solids) b.compound->addChildShape(c->localPose, c->shape.get());
        shape = b.compound.get();
    }
    if (!b.body) {
        // The mass is provisional, as ConfigureBody sets the real one. There is no motion state,
        // so poses are written to the body directly.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        info.m_friction = kFriction;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<SimObject*>(&b));
    }
    b.body->setCollisionShape(shape);
    b.body->setFriction(b.solids.empty() ? kFriction : b.solids[0]->collider->Friction());
    b.body->setRestitution(b.solids.empty() ? 0.0f : b.solids[0]->collider->Bounciness());
    b.body->setWorldTransform(bodyPose);
    b.body->setInterpolationWorldTransform(bodyPose);
    b.layer = b.rb->GetGameObject()->Layer();
    b.seenPose = bt->PoseVersion();
    // Configured before adding as well, because Bullet looks at the body's flags when it takes it
    // in.
    ConfigureBody(b);
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    ConfigureBody(b);  // adding resets gravity
    if (b.IsDynamic()) {
        b.body->setLinearVelocity(v);
        b.body->setAngularVelocity(w);
    } else {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.body->setInterpolationLinearVelocity(b.body->getLinearVelocity());
    b.body->setInterpolationAngularVelocity(b.body->getAngularVelocity());
}

void WorldImpl::ForgetPairsOf(ColliderProxy& c) {
    // Most colliders toggled touch nothing: skip the walk through every touching pair.
    if (c.touchStep != contactStep) return;
    uint64_t serial = c.serial;
    // A pair may name the collider on either side, so both serials are compared.
    std::erase_if(touching, [serial](const TouchingPair& p) { return p.key.a == serial || p.key.b == serial; });
}

// Bullet asks the pair filter when a pair forms and then keeps the pair. Taking everything out and
// adding it again makes it ask anew, as a changed layer matrix requires.
void WorldImpl::ReAddAll() {
    for (auto& c : colliders)
        if (c->objectInWorld) {
            world.removeCollisionObject(c->object.get());
            world.addCollisionObject(c->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    for (auto& b : bodies)
        if (b->inWorld) {
            world.removeRigidBody(b->body.get());
            world.addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            // Adding has reset the gravity. This also wakes sleeping dynamic bodies, while their
            // velocities stay as they were.
            ConfigureBody(*b);
        }
}

}  // namespace gn::physics_detail
