#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"

namespace gn {

using namespace physics_detail;

namespace physics_detail {

namespace {
// Touching surfaces average their friction and bounciness (Bullet multiplies them).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
}  // namespace

WorldImpl::WorldImpl() {
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    Physics::GetLayerCollisionMask(0);  // reads the authored matrix (may throw) outside Bullet
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(Physics::gravity));
    gravity = Physics::gravity;
    matrixVersion = Physics::LayerCollisionVersion();
}

WorldImpl::~WorldImpl() {
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        if (Rigidbody* rb = b->ref.Get()) rb->proxy_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->objectInWorld) world.removeCollisionObject(c->object.get());
        if (Collider* col = c->ref.Get()) col->proxy_ = nullptr;
    }
    for (auto& b : parkedBodies)
        if (Rigidbody* rb = b->ref.Get()) rb->parked_ = nullptr;
    for (auto& c : parkedColliders)
        if (Collider* col = c->ref.Get()) col->parked_ = nullptr;
}

}  // namespace physics_detail

namespace {
// Every enable and disable looks the system up; remember the last world's (cleared when
// that system goes, so a new world at the same address looks again).
World* cachedWorld = nullptr;
PhysicsWorld* cachedPhysics = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() {
    if (cachedPhysics == this) {
        cachedPhysics = nullptr;
        cachedWorld = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (w == cachedWorld) return cachedPhysics;
    PhysicsWorld* p = w->FindSystem<PhysicsWorld>();
    if (p) {
        cachedWorld = w;
        cachedPhysics = p;
    }
    return p;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* p = Current()) return *p;
    return World::Current()->GetSystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep() {
    float dt = Time::fixedDeltaTime;
    if (dt <= 0.0f) return;
    WorldImpl& w = *impl_;
    w.SyncPoses();
    for (auto& b : w.bodies) b->preStepVelocity = FromBt(b->body->getLinearVelocity());
    w.world.stepSimulation(dt, 0, dt);
    w.WriteBack();
    w.RaiseContacts();
}

void PhysicsWorld::Prepare(bool syncPoses) {
    if (syncPoses) impl_->SyncPoses();
    else impl_->Flush();
}

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->proxy_) return;
    WorldImpl& w = *impl_;
    ColliderProxy* cp;
    bool keepShape = false;
    if (ColliderProxy* kept = collider->parked_) {
        collider->parked_ = nullptr;
        cp = PutIn(w.colliders, TakeOut(w.parkedColliders, kept->index));
        cp->parked = false;
        keepShape = w.ShapeCurrent(*cp);
        // Resized or turned into a trigger while disabled: its body's kept build is stale.
        if (!keepShape || cp->isTrigger != collider->IsTrigger()) w.LeaveHome(*cp);
    } else {
        auto proxy = std::make_unique<ColliderProxy>();
        proxy->collider = collider;
        proxy->ref.Reset(collider);
        proxy->isCharacter = collider->Type().IsA(CharacterController::StaticType());
        proxy->isMesh = collider->Type().IsA(MeshCollider::StaticType());
        cp = PutIn(w.colliders, std::move(proxy));
    }
    ColliderProxy& c = *cp;
    // Callbacks follow the order colliders were enabled, so enabling again counts as new.
    c.serial = w.nextSerial++;
    collider->proxy_ = &c;
    bool bodyPending = false;
    BodyProxy* body = w.FindBodyFor(collider, &bodyPending);
    if (c.home && body == c.home) {
        // Its body is back and waits for its parts: rejoin the kept build.
        c.isTrigger = collider->IsTrigger();
        c.layer = collider->GetGameObject()->Layer();
        c.seenPose = collider->GetTransform()->PoseVersion();
        c.home = nullptr;
        w.SetBody(c, body);
        if (!w.Awaiting(*body)) w.Resume(*body);
        return;
    }
    if (!body && bodyPending) {
        // Its body is enabled next in this cascade: wait for it rather than standing in the
        // world as a static collider for a moment.
        c.isTrigger = collider->IsTrigger();
        c.layer = collider->GetGameObject()->Layer();
        if (!keepShape) w.BuildColliderShape(c);
        c.pending = true;
        w.pendingColliders.push_back(&c);
        return;
    }
    w.PlaceCollider(c, keepShape);
    // Joined a body that waits for its parts (as a changed one): it may be complete now.
    if (c.body && c.body->suspended && !w.Awaiting(*c.body)) w.Resume(*c.body);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    ColliderProxy* c = collider->proxy_;
    if (!c) return;
    WorldImpl& w = *impl_;
    w.ForgetPairsOf(*c);
    BodyProxy* b = c->body;
    if (c->pending) {
        w.Unpend(*c);
    } else if (b && !c->isTrigger && (b->suspended || !b->rb->GetGameObject()->ActiveInHierarchy())) {
        // Its body goes inactive in this same cascade: take the body out of the world now
        // and keep its build for when both come back.
        w.Suspend(*b);
        w.SetBody(*c, nullptr);
        c->home = b;
    } else {
        w.DetachCollider(*c);
    }
    collider->proxy_ = nullptr;
    ColliderProxy* kept = PutIn(w.parkedColliders, TakeOut(w.colliders, c->index));
    kept->parked = true;
    collider->parked_ = kept;
}

void PhysicsWorld::ColliderChanged(Collider* collider) {
    ColliderProxy* c = collider->proxy_;
    if (!c) return;
    WorldImpl& w = *impl_;
    w.Flush();
    // Becoming or ceasing to be a trigger ends its contacts, as if re-enabled.
    if (c->isTrigger != collider->IsTrigger()) w.ForgetPairsOf(*c);
    w.DetachCollider(*c);
    w.PlaceCollider(*c);
}

void PhysicsWorld::ColliderDestroyed(Collider* collider) {
    if (collider->proxy_) RemoveCollider(collider);
    ColliderProxy* c = collider->parked_;
    if (!c) return;
    WorldImpl& w = *impl_;
    w.LeaveHome(*c);
    collider->parked_ = nullptr;
    TakeOut(w.parkedColliders, c->index);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->proxy_) return;
    WorldImpl& w = *impl_;
    BodyProxy* bp;
    if (BodyProxy* kept = rb->parked_) {
        rb->parked_ = nullptr;
        bp = PutIn(w.bodies, TakeOut(w.parkedBodies, kept->index));
        bp->parked = false;
    } else {
        auto proxy = std::make_unique<BodyProxy>();
        proxy->rb = rb;
        proxy->ref.Reset(rb);
        bp = PutIn(w.bodies, std::move(proxy));
    }
    BodyProxy& b = *bp;
    b.serial = w.nextSerial++;
    rb->proxy_ = &b;
    b.suspended = true;
    w.suspendedBodies.push_back(&b);
    // Colliders already enabled below this body now belong to it.
    static thread_local std::vector<Component*> below;
    below.clear();
    rb->GetGameObject()->GetComponentsInChildren(Collider::StaticType(), true, below);
    for (Component* comp : below) {
        auto* col = static_cast<Collider*>(comp);
        ColliderProxy* c = col->proxy_;
        if (!c || c->body == &b || w.FindBodyFor(col) != &b) continue;
        w.Adopt(b, *c);
    }
    // Parts of the kept build enabled later in this cascade rejoin it as they come.
    if (!w.Awaiting(b)) w.Resume(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyProxy* b = rb->proxy_;
    if (!b) return;
    WorldImpl& w = *impl_;
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    if (b->inWorld) {
        w.world.removeRigidBody(b->body.get());
        b->inWorld = false;
    }
    if (b->suspended) {
        b->suspended = false;
        EraseOne(w.suspendedBodies, b);
    }
    rb->proxy_ = nullptr;
    static thread_local std::vector<ColliderProxy*> riders;
    riders.clear();
    for (ColliderProxy* c : b->solids)
        if (c->body == b) riders.push_back(c);
    riders.insert(riders.end(), b->riders.begin(), b->riders.end());
    std::sort(riders.begin(), riders.end(), [](const ColliderProxy* x, const ColliderProxy* y) { return x->index < y->index; });
    for (ColliderProxy* c : riders) {
        w.ForgetPairsOf(*c);
        bool solid = !c->isTrigger;
        w.SetBody(*c, nullptr);
        w.RemoveOwnObject(*c);
        if (!c->collider->GetGameObject()->ActiveInHierarchy()) {
            // Going inactive in this same cascade: its own disable follows at once, so it
            // waits out of the world instead of standing there as a static collider.
            if (solid) c->home = b;
            c->pending = true;
            w.pendingColliders.push_back(c);
            continue;
        }
        if (solid) {
            EraseOne(b->solids, c);
            w.MarkStale(*b);
        }
        c->childIndex = -1;
        w.PlaceCollider(*c);
    }
    b->riders.clear();
    BodyProxy* kept = PutIn(w.parkedBodies, TakeOut(w.bodies, b->index));
    kept->parked = true;
    rb->parked_ = kept;
}

void PhysicsWorld::BodyDestroyed(Rigidbody* rb) {
    if (rb->proxy_) RemoveBody(rb);
    BodyProxy* b = rb->parked_;
    if (!b) return;
    WorldImpl& w = *impl_;
    for (ColliderProxy* c : b->solids)
        if (c->home == b) c->home = nullptr;
    rb->parked_ = nullptr;
    TakeOut(w.parkedBodies, b->index);
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    impl_->Flush();
    if (BodyProxy* b = rb->proxy_) {
        bool wasDynamic = b->body->getInvMass() > 0;
        if (wasDynamic != b->IsDynamic()) {
            // Kinematic or not changes which pairs Bullet must look at.
            impl_->world.removeRigidBody(b->body.get());
            impl_->world.addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        impl_->ConfigureBody(*b);
        b->body->activate(true);
    }
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::SimulatedObjectCount() const {
    impl_->Flush();
    return impl_->world.getNumCollisionObjects();
}
int PhysicsWorld::ContactPairCount() const { return static_cast<int>(impl_->touching.size()); }

}  // namespace gn
