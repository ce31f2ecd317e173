#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"

namespace gn {

using namespace physics_detail;

namespace physics_detail {

namespace {
// Unity's default friction; Bullet's would be 0.5.
constexpr float kFriction = 0.6f;
// Touching surfaces average their friction and bounciness (Bullet multiplies them).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
// A collision pair counts as touching within this distance; triggers need real overlap.
constexpr float kTouchDistance = 0.01f;
constexpr float kTriggerDistance = 0.0f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

btTransform ColliderWorldPose(const Collider* c) {
    Transform* t = c->transform();
    Vector3 center = c->Shape().center;
    Vector3 p = center == Vector3(0.0f) ? t->position() : t->TransformPoint(center);
    return ToBt(p, t->rotation());
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s, const Vector3& scale,
                                             std::unique_ptr<btTriangleMesh>& meshOut) {
    const float tiny = 1e-4f;
    switch (s.kind) {
        case ColliderShape::Box: {
            Vector3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vector3(tiny));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min(half.x, std::min(half.y, half.z));
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            return box;
        }
        case ColliderShape::Sphere: {
            float r = std::max(tiny, s.radius * std::max(std::fabs(scale.x), MaxAbs(scale.y, scale.z)));
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            float along = std::fabs(scale[axis]);
            float across = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z)
                                                                           : MaxAbs(scale.x, scale.y);
            float r = std::max(tiny, s.radius * across);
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
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                int a = t[i], b = t[i + 1], c = t[i + 2];
                int n = static_cast<int>(v.size());
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                btVector3 pa = ToBt(v[a] * scale), pb = ToBt(v[b] * scale), pc = ToBt(v[c] * scale);
                if ((pb - pa).cross(pc - pa).length2() < 1e-12f) continue;  // degenerate
                mesh->addTriangle(pa, pb, pc, false);
                ++added;
            }
            if (added == 0) return nullptr;
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            meshOut = std::move(mesh);
            return shape;
        }
    }
    return nullptr;
}

ColliderProxy* ResolveCollider(const btCollisionObject* object, int partIndex) {
    auto* sim = static_cast<SimObject*>(object->getUserPointer());
    if (!sim) return nullptr;
    if (sim->kind == SimObject::ColliderObject) return static_cast<ColliderProxy*>(sim);
    auto* b = static_cast<BodyProxy*>(sim);
    if (b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids.front();
    if (partIndex < 0 || partIndex >= static_cast<int>(b->solids.size())) return b->solids.front();
    return b->solids[static_cast<size_t>(partIndex)];
}

bool HitTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

bool QueryAccepts(const ColliderProxy* c, int mask, bool hitTriggers) {
    if (!c) return false;
    // The object's layer as it is now: queries see a layer change at once.
    if (!((mask >> c->collider->gameObject()->layer()) & 1)) return false;
    return hitTriggers || !c->isTrigger;
}

// ------------------------------------------------------------------ pair filter

namespace {
struct Side {
    int layer = 0;
    bool hasBody = false;  // body or character: may raise trigger events
    bool dynamic = false;
    bool trigger = false;
    bool shapeless = false;
    const BodyProxy* body = nullptr;
};

Side Describe(const btCollisionObject* o) {
    Side s;
    auto* sim = static_cast<SimObject*>(o->getUserPointer());
    if (!sim) return s;
    if (sim->kind == SimObject::BodyObject) {
        auto* b = static_cast<const BodyProxy*>(sim);
        s.layer = b->layer;
        s.hasBody = true;
        s.dynamic = b->IsDynamic();
        s.shapeless = b->shapeless;
        s.body = b;
    } else {
        auto* c = static_cast<const ColliderProxy*>(sim);
        s.layer = c->layer;
        s.hasBody = c->body || c->isCharacter;
        s.trigger = c->isTrigger;
        s.body = c->body;
    }
    return s;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    Side a = Describe(o0), b = Describe(o1);
    if (a.shapeless || b.shapeless) return false;
    if (!a.hasBody && !b.hasBody) return false;
    if (a.body && a.body == b.body) return false;  // parts of one body
    if (!((Physics::GetLayerCollisionMask(a.layer) >> b.layer) & 1)) return false;
    if (a.trigger || b.trigger) return true;
    return a.dynamic || b.dynamic;
}

// ------------------------------------------------------------------ world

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

namespace {
// Moves a record between the live and the kept lists (the last one fills the gap).
template <class P>
std::unique_ptr<P> TakeOut(std::vector<std::unique_ptr<P>>& v, size_t i) {
    std::unique_ptr<P> p = std::move(v[i]);
    if (i != v.size() - 1) {
        v[i] = std::move(v.back());
        v[i]->index = i;
    }
    v.pop_back();
    return p;
}
template <class P>
P* PutIn(std::vector<std::unique_ptr<P>>& v, std::unique_ptr<P> p) {
    p->index = v.size();
    v.push_back(std::move(p));
    return v.back().get();
}
template <class T>
bool EraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}
BodyProxy::Config ConfigOf(const Rigidbody* rb, const Vector3& gravity) {
    BodyProxy::Config k;
    k.mass = rb->mass();
    k.drag = rb->drag();
    k.angularDrag = rb->angularDrag();
    k.dt = Time::fixedDeltaTime;
    k.constraints = rb->constraints();
    k.mode = static_cast<int>(rb->collisionDetectionMode());
    k.useGravity = rb->useGravity();
    k.kinematic = rb->isKinematic();
    k.gravity = gravity;
    return k;
}
bool BySerial(const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; }
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.direction == b.direction && a.vertices == b.vertices &&
           a.triangles == b.triangles;
}
}  // namespace

void WorldImpl::SetBody(ColliderProxy& c, BodyProxy* b) {
    if (c.body) EraseOne(c.body->riders, &c);
    c.body = b;
    if (b && c.isTrigger) b->riders.push_back(&c);
}

bool WorldImpl::ShapeCurrent(const ColliderProxy& c) const {
    const Collider* col = c.collider;
    return c.builtVersion == col->shapeVersion_ && SameShape(c.builtShape, col->Shape()) &&
           col->transform()->lossyScale() == c.seenScale;
}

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

void WorldImpl::LeaveHome(ColliderProxy& c) {
    BodyProxy* b = c.home;
    if (!b) return;
    c.home = nullptr;
    EraseOne(b->solids, &c);
    MarkStale(*b);
}

void WorldImpl::LostSolid(BodyProxy& b) {
    if (b.suspended) MarkStale(b);
    else RebuildBody(b);
}

void WorldImpl::Unpend(ColliderProxy& c) {
    if (!c.pending) return;
    c.pending = false;
    EraseOne(pendingColliders, &c);
}

bool WorldImpl::Awaiting(const BodyProxy& b) const {
    for (const ColliderProxy* c : b.solids) {
        if (c->body == &b || !c->parked || c->home != &b) continue;
        Collider* col = c->collider;
        if (col->enabled() && col->gameObject()->activeInHierarchy() && !col->IsDestroying()) return true;
    }
    return false;
}

void WorldImpl::Suspend(BodyProxy& b) {
    if (b.suspended) return;
    if (b.inWorld) {
        b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
        b.rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    b.suspended = true;
    suspendedBodies.push_back(&b);
}

bool WorldImpl::PosesMatch(const BodyProxy& b) const {
    Transform* bt = b.rb->transform();
    btTransform inverse;
    bool haveInverse = false;
    for (const ColliderProxy* c : b.solids) {
        // On the body's own object the part's place follows its centre and the scale,
        // which the shape check covers.
        if (c->collider->transform() == bt) continue;
        if (!haveInverse) {
            inverse = ToBt(bt->position(), bt->rotation()).inverse();
            haveInverse = true;
        }
        btTransform local = inverse * ColliderWorldPose(c->collider);
        local.setOrigin(local.getOrigin() - b.com);
        if ((local.getOrigin() - c->localPose.getOrigin()).length2() > 1e-10f ||
            local.getRotation().angleShortestPath(c->localPose.getRotation()) > 1e-4f)
            return false;
    }
    return true;
}

void WorldImpl::Resume(BodyProxy& b) {
    b.suspended = false;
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
        std::stable_sort(b.solids.begin(), b.solids.end(), BySerial);
        reuse = false;
    }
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
    Transform* t = rb->transform();
    btRigidBody* body = b.body.get();
    btTransform pose = b.PivotToBody(ToBt(t->position(), t->rotation()));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->setFriction(b.solids.empty() ? kFriction : b.solids[0]->collider->friction());
    body->setRestitution(b.solids.empty() ? 0.0f : b.solids[0]->collider->bounciness());
    b.layer = rb->gameObject()->layer();
    b.seenPose = t->poseVersion();
    for (ColliderProxy* c : b.solids) c->seenPose = c->collider->transform()->poseVersion();
    if (b.configured == ConfigOf(rb, gravity)) {
        // Same settings and shape as when it left: only what the simulation changes since.
        if (rb->isKinematic()) {
            body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0);
        }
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

void WorldImpl::Adopt(BodyProxy& b, ColliderProxy& c) {
    if (c.pending) {
        Unpend(c);  // waiting for this body: its shape is current
    } else {
        ForgetPairsOf(c);
        DetachCollider(c);
        BuildColliderShape(c);
    }
    c.isTrigger = c.collider->isTrigger();
    c.layer = c.collider->gameObject()->layer();
    if (c.isTrigger) {
        LeaveHome(c);
        SetBody(c, &b);
        AddOwnObject(c);
        return;
    }
    c.seenPose = c.collider->transform()->poseVersion();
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

void WorldImpl::FlushWaiting() {
    // Colliders still waiting for a body that did not come are placed as they are.
    while (!pendingColliders.empty()) {
        ColliderProxy* c = pendingColliders.back();
        pendingColliders.pop_back();
        c->pending = false;
        PlaceCollider(*c, ShapeCurrent(*c));
    }
    while (!suspendedBodies.empty()) Resume(*suspendedBodies.back());
}

BodyProxy* WorldImpl::FindBodyFor(Collider* c, bool* pending) const {
    if (c->GetType().IsA(MeshCollider::StaticType()) || c->GetType().IsA(CharacterController::StaticType()))
        return nullptr;
    for (Transform* t = c->transform(); t; t = t->parent()) {
        auto* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (!rb) continue;
        if (rb->proxy_) return rb->proxy_;
        // An enabled Rigidbody on an active object that is not in the world yet is being
        // enabled later in this cascade (collider first in the object, or a child first).
        if (pending && rb->enabled() && t->gameObject()->activeInHierarchy() && !rb->IsDestroying()) *pending = true;
    }
    return nullptr;
}

void WorldImpl::BuildColliderShape(ColliderProxy& c) {
    LeaveHome(c);  // a kept build holding the old shape cannot be reused
    c.seenScale = c.collider->transform()->lossyScale();
    c.builtShape = c.collider->Shape();
    c.builtVersion = c.collider->shapeVersion_;
    c.mesh.reset();
    c.shape = BuildShape(c.builtShape, c.seenScale, c.mesh);
}

void WorldImpl::AddOwnObject(ColliderProxy& c) {
    if (!c.shape) return;
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(static_cast<SimObject*>(&c));
    }
    c.object->setFriction(c.collider->friction());
    c.object->setRestitution(c.collider->bounciness());
    c.object->setCollisionShape(c.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.body || c.isCharacter) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                                         btCollisionObject::CF_KINEMATIC_OBJECT;
    c.object->setCollisionFlags(flags);
    if (c.body || c.isCharacter) c.object->forceActivationState(DISABLE_DEACTIVATION);
    btTransform pose = ColliderWorldPose(c.collider);
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    c.lastPosition = FromBt(pose.getOrigin());
    c.seenPose = c.collider->transform()->poseVersion();
    world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.objectInWorld = true;
    if (c.IsStatic() && !c.isTrigger) WakeTouching(c.object.get());
}

void WorldImpl::RemoveOwnObject(ColliderProxy& c) {
    if (c.objectInWorld) {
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
            if (o != self && o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject() &&
                o->getActivationState() == ISLAND_SLEEPING)
                o->activate(true);
            return true;
        }
    } waker;
    waker.self = object;
    btVector3 mn, mx;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), mn, mx);
    btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(mn - margin, mx + margin, waker);
}

void WorldImpl::DetachCollider(ColliderProxy& c) {
    RemoveOwnObject(c);
    if (BodyProxy* b = c.body) {
        SetBody(c, nullptr);
        if (EraseOne(b->solids, &c)) {
            c.childIndex = -1;
            LostSolid(*b);
        }
    }
}

void WorldImpl::PlaceCollider(ColliderProxy& c, bool keepShape) {
    LeaveHome(c);
    c.isTrigger = c.collider->isTrigger();
    c.layer = c.collider->gameObject()->layer();
    if (!keepShape) BuildColliderShape(c);
    SetBody(c, FindBodyFor(c.collider));
    if (c.body && !c.isTrigger) {
        auto& s = c.body->solids;
        s.insert(std::upper_bound(s.begin(), s.end(), &c, BySerial), &c);
        c.seenPose = c.collider->transform()->poseVersion();
        if (c.body->suspended) MarkStale(*c.body);
        else RebuildBody(*c.body);
    } else {
        AddOwnObject(c);
    }
}


void WorldImpl::ConfigureBody(BodyProxy& b) {
    Rigidbody* rb = b.rb;
    b.configured = ConfigOf(rb, gravity);
    btRigidBody* body = b.body.get();
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->isKinematic()) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        float mass = std::max(1e-7f, rb->mass());
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();
    // Unity's drag scales velocity by (1 - dt * drag) each step; Bullet's damping is a
    // fraction lost per second.
    auto damping = [](float drag) {
        float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
        float keep = std::clamp(1.0f - dt * drag, 0.0f, 1.0f);
        return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
    };
    body->setDamping(damping(rb->drag()), damping(rb->angularDrag()));
    int k = rb->constraints();
    using namespace RigidbodyConstraints;
    body->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    body->setFlags(rb->useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Continuous detection: a body that moves more than half its size in a step is swept.
    if (rb->collisionDetectionMode() != CollisionDetectionMode::Discrete && !rb->isKinematic() && !b.shapeless) {
        btVector3 center;
        btScalar radius;
        body->getCollisionShape()->getBoundingSphere(center, radius);
        body->setCcdMotionThreshold(radius * 0.5f);
        body->setCcdSweptSphereRadius(radius * 0.8f);
    } else {
        body->setCcdMotionThreshold(0.0f);
    }
    body->setGravity(rb->useGravity() && !rb->isKinematic() ? ToBt(gravity) : btVector3(0, 0, 0));
}

void WorldImpl::RebuildBody(BodyProxy& b) {
    // A body coming back into the world takes the velocity its Rigidbody kept.
    btVector3 v = ToBt(b.rb->velocity_), w = ToBt(b.rb->angularVelocity_);
    if (b.inWorld) {
        v = b.body->getLinearVelocity();
        w = b.body->getAngularVelocity();
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    Transform* bt = b.rb->transform();
    btTransform pivot = ToBt(bt->position(), bt->rotation());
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
        c->childIndex = static_cast<int>(i);
        c->localPose = inverse * ColliderWorldPose(c->collider);
        btVector3 mn, mx;
        c->shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 size = mx - mn;
        btScalar v = std::max(btScalar(1e-9), size.x() * size.y() * size.z());
        weighted += c->localPose.getOrigin() * v;
        volume += v;
    }
    b.com = volume > 0 ? weighted / volume : btVector3(0, 0, 0);
    for (ColliderProxy* c : b.solids) c->localPose.setOrigin(c->localPose.getOrigin() - b.com);
    btTransform bodyPose = b.PivotToBody(pivot);
    auto atCentre = [](const btTransform& t) {
        return t.getOrigin().fuzzyZero() && t.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
    };
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
        b.shapeless = true;
    } else if (b.solids.size() == 1 && atCentre(b.solids[0]->localPose)) {
        b.solids[0]->localPose = btTransform::getIdentity();
        shape = b.solids[0]->shape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderProxy* c : b.solids) b.compound->addChildShape(c->localPose, c->shape.get());
        shape = b.compound.get();
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        info.m_friction = kFriction;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<SimObject*>(&b));
    }
    b.body->setCollisionShape(shape);
    b.body->setFriction(b.solids.empty() ? kFriction : b.solids[0]->collider->friction());
    b.body->setRestitution(b.solids.empty() ? 0.0f : b.solids[0]->collider->bounciness());
    b.body->setWorldTransform(bodyPose);
    b.body->setInterpolationWorldTransform(bodyPose);
    b.layer = b.rb->gameObject()->layer();
    b.seenPose = bt->poseVersion();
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
    std::erase_if(touching, [serial](const TouchingPair& p) { return p.key.a == serial || p.key.b == serial; });
}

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
            ConfigureBody(*b);
        }
}

void WorldImpl::SyncPoses() {
    Flush();
    bool refilter = false;
    if (matrixVersion != Physics::LayerCollisionVersion()) {
        matrixVersion = Physics::LayerCollisionVersion();
        refilter = true;
    }
    if (gravity != Physics::gravity) {
        gravity = Physics::gravity;
        world.setGravity(ToBt(gravity));
        for (auto& b : bodies)
            if (b->inWorld) ConfigureBody(*b);
    }
    std::vector<BodyProxy*> rebuild;
    // Objects whose layer changed: Bullet must look at their pairs again.
    std::vector<btCollisionObject*> moved;
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        Transform* t = b.rb->transform();
        int layer = b.rb->gameObject()->layer();
        if (layer != b.layer) {
            b.layer = layer;
            moved.push_back(b.body.get());
        }
        if (b.hasMovePosition || b.hasMoveRotation) {
            btTransform pivot = b.Pivot();
            if (b.hasMovePosition) pivot.setOrigin(ToBt(b.movePosition));
            if (b.hasMoveRotation) pivot.setRotation(ToBt(b.moveRotation));
            btTransform pose = b.PivotToBody(pivot);
            b.body->setWorldTransform(pose);
            if (b.IsDynamic()) b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
            b.seenPose = t->poseVersion();
            continue;
        }
        if (t->poseVersion() == b.seenPose) continue;
        b.seenPose = t->poseVersion();
        btTransform pose = b.PivotToBody(ToBt(t->position(), t->rotation()));
        b.body->setWorldTransform(pose);
        // A dynamic body moved by its transform is teleported; a kinematic one travels
        // there during the step, so it pushes what it meets.
        if (b.IsDynamic()) b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    for (auto& cp : colliders) {
        ColliderProxy& c = *cp;
        Collider* col = c.collider;
        int layer = col->gameObject()->layer();
        if (layer != c.layer) {
            c.layer = layer;
            if (c.objectInWorld) moved.push_back(c.object.get());
        }
        Transform* t = col->transform();
        if (t->poseVersion() == c.seenPose) continue;
        c.seenPose = t->poseVersion();
        // Moved under another body, or out of one (re-parenting marks the pose changed).
        if (FindBodyFor(col) != c.body) {
            ForgetPairsOf(c);
            DetachCollider(c);
            PlaceCollider(c);
            continue;
        }
        Vector3 scale = t->lossyScale();
        if (scale != c.seenScale) {
            // New dimensions: rebuild the shape where it lives.
            if (c.OwnsObject() || !c.body) {
                RemoveOwnObject(c);
                BuildColliderShape(c);
                AddOwnObject(c);
            } else {
                BuildColliderShape(c);
                if (std::find(rebuild.begin(), rebuild.end(), c.body) == rebuild.end()) rebuild.push_back(c.body);
            }
            continue;
        }
        if (c.objectInWorld) {
            bool wakes = c.IsStatic() && !c.isTrigger;
            if (wakes) WakeTouching(c.object.get());  // what rested on it where it was
            btTransform pose = ColliderWorldPose(col);
            c.object->setWorldTransform(pose);
            world.updateSingleAabb(c.object.get());
            if (wakes) WakeTouching(c.object.get());
        } else if (c.body && t != c.body->rb->transform()) {
            // A solid part on a child object: follow it if it moved within the body.
            btTransform local = c.body->body->getWorldTransform().inverse() * ColliderWorldPose(col);
            if (!(local.getOrigin() - c.localPose.getOrigin()).fuzzyZero() ||
                local.getRotation().angleShortestPath(c.localPose.getRotation()) > 1e-4f) {
                if (std::find(rebuild.begin(), rebuild.end(), c.body) == rebuild.end()) rebuild.push_back(c.body);
            }
        }
    }
    for (BodyProxy* b : rebuild) RebuildBody(*b);
    if (refilter) {
        ReAddAll();
        return;
    }
    for (btCollisionObject* o : moved) {
        auto* sim = static_cast<SimObject*>(o->getUserPointer());
        if (sim->kind == SimObject::BodyObject) {
            auto* b = static_cast<BodyProxy*>(sim);
            if (!b->inWorld) continue;
            world.removeRigidBody(b->body.get());
            world.addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            ConfigureBody(*b);
        } else {
            world.removeCollisionObject(o);
            world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
}

void WorldImpl::WriteBack() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        Transform* t = b.rb->transform();
        if (b.hasMovePosition || b.hasMoveRotation) {
            b.hasMovePosition = b.hasMoveRotation = false;
        } else if (!b.IsDynamic() || !b.body->isActive()) {
            continue;
        }
        btTransform pivot = b.Pivot();
        t->SetPositionAndRotation(FromBt(pivot.getOrigin()), FromBt(pivot.getRotation()));
        b.seenPose = t->poseVersion();
        for (ColliderProxy* c : b.solids)
            if (c->collider->transform() == t) c->seenPose = b.seenPose;
    }
}

}  // namespace physics_detail

// ------------------------------------------------------------------ contacts

namespace {

struct PointRecord {
    PairKey key;
    ColliderProxy* a;
    ColliderProxy* b;
    bool trigger;
    Vector3 point;   // midway between the surfaces
    Vector3 normal;  // from b towards a
    float distance;
    float impulse;
};

enum class EventKind { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter, TriggerStay };

struct PendingEvent {
    EventKind kind;
    Ref<Collider> a, b;
    size_t firstPoint = 0, pointCount = 0;
    // Taken before any callback runs, so they hold even if one side leaves the world.
    Ref<Rigidbody> bodyA, bodyB;
    Vector3 velocityA{0.0f}, velocityB{0.0f};
};

Vector3 VelocityOf(const ColliderProxy* c) {
    if (c && c->body) {
        const BodyProxy* b = c->body;
        return b->IsDynamic() ? b->preStepVelocity : FromBt(b->body->getLinearVelocity());
    }
    return Vector3(0.0f);
}

// A receiver must still be in the world and not marked for destruction. The collider it
// is told about only has to exist: a bullet that returned itself to its pool in its own
// callback is still reported to the zombie it touched.
bool CanReceive(Collider* c) {
    return c && c->proxy() && !c->gameObject()->IsDestroying() && !c->IsDestroying() &&
           c->gameObject()->activeInHierarchy();
}

// Calls `call` on every component of the collider's object and of its body's object,
// while the receiver can receive and the other collider exists.
template <class F>
void RaiseOn(Ref<Collider>& self, Ref<Collider>& other, std::vector<Ref<Component>>& scratch, F&& call) {
    Collider* c = self.Get();
    GameObject* targets[2] = {c->gameObject(), nullptr};
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != targets[0]) targets[1] = rb->gameObject();
    for (GameObject* g : targets) {
        if (!g) continue;
        scratch.clear();
        for (auto& comp : g->components()) scratch.emplace_back(comp.get());
        Ref<GameObject> gref(g);
        for (auto& r : scratch) {
            if (!gref || !CanReceive(self.Get()) || !other) return;
            Component* comp = r.Get();
            if (!comp || comp->IsDestroying() || comp->GetType().IsA(Transform::StaticType())) continue;
            call(comp, other.Get());
        }
    }
}

}  // namespace

void WorldImpl::RaiseContacts() {
    ++contactStep;
    static thread_local std::vector<PointRecord> records;
    records.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderProxy* c0 = ResolveCollider(o0, p.m_index0);
            ColliderProxy* c1 = ResolveCollider(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            if (p.getDistance() > (trigger ? kTriggerDistance : kTouchDistance)) continue;
            PointRecord r;
            bool swap = c1->serial < c0->serial;
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.key = {r.a->serial, r.b->serial};
            r.trigger = trigger;
            // Bullet's normal on body 1 points towards body 0.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            r.point = FromBt((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
            r.normal = swap ? -normal : normal;
            r.distance = p.getDistance();
            r.impulse = p.getAppliedImpulse();
            records.push_back(r);
            if (trigger) break;  // one point is enough to know a trigger is touched
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const PointRecord& x, const PointRecord& y) { return x.key < y.key; });

    // Diff with the pairs that touched after the previous step.
    std::vector<TouchingPair>& now = scratchPairs;
    now.clear();
    std::vector<PendingEvent> exits, enters, stays;
    size_t prev = 0;
    auto withBodies = [](PendingEvent e) {
        if (Collider* a = e.a.Get()) {
            e.bodyA.Reset(a->attachedRigidbody());
            e.velocityA = VelocityOf(a->proxy());
        }
        if (Collider* b = e.b.Get()) {
            e.bodyB.Reset(b->attachedRigidbody());
            e.velocityB = VelocityOf(b->proxy());
        }
        return e;
    };
    auto emitExit = [&](const TouchingPair& p) {
        exits.push_back(withBodies({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b}));
    };
    for (size_t i = 0; i < records.size();) {
        size_t j = i;
        while (j < records.size() && records[j].key == records[i].key) ++j;
        const PointRecord& r = records[i];
        // Only pairs that may report: a trigger with a body or character on one side, or
        // solid contact with a dynamic body.
        bool reportable = r.trigger ? (r.a->body || r.a->isCharacter || r.b->body || r.b->isCharacter)
                                    : ((r.a->body && r.a->body->IsDynamic()) || (r.b->body && r.b->body->IsDynamic()));
        if (reportable) {
            while (prev < touching.size() && touching[prev].key < r.key) emitExit(touching[prev++]);
            bool existed = prev < touching.size() && touching[prev].key == r.key;
            if (existed) ++prev;
            TouchingPair tp{r.key, r.trigger, Ref<Collider>(r.a->collider), Ref<Collider>(r.b->collider)};
            now.push_back(tp);
            r.a->touchStep = r.b->touchStep = contactStep;
            if (!existed)
                enters.push_back(withBodies(
                    {r.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, tp.a, tp.b, i, j - i}));
            else if (r.trigger)
                stays.push_back({EventKind::TriggerStay, tp.a, tp.b});
        }
        i = j;
    }
    while (prev < touching.size()) emitExit(touching[prev++]);
    touching.swap(now);

    if (exits.empty() && enters.empty() && stays.empty()) return;
    // Records may be reused by a nested step; keep what the events need.
    std::vector<PointRecord> points(records.begin(), records.end());
    std::vector<Ref<Component>> scratch;
    auto makeCollision = [&](const PendingEvent& e, bool forA, Collision& out) {
        Collider* self = forA ? e.a.Get() : e.b.Get();
        Collider* other = forA ? e.b.Get() : e.a.Get();
        out.collider = other;
        out.gameObject = other->gameObject();
        out.transform = other->transform();
        out.rigidbody = forA ? e.bodyB.Get() : e.bodyA.Get();
        out.relativeVelocity = forA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        out.impulse = Vector3(0.0f);
        out.contacts.clear();
        for (size_t k = e.firstPoint; k < e.firstPoint + e.pointCount; ++k) {
            const PointRecord& r = points[k];
            ContactPoint cp;
            cp.point = r.point;
            cp.normal = forA ? r.normal : -r.normal;
            cp.separation = r.distance;
            cp.thisCollider = self;
            cp.otherCollider = other;
            out.contacts.push_back(cp);
            out.impulse += cp.normal * r.impulse;
        }
    };
    auto dispatch = [&](std::vector<PendingEvent>& list) {
        for (PendingEvent& e : list) {
            for (int side = 0; side < 2; ++side) {
                Ref<Collider>& self = side == 0 ? e.a : e.b;
                Ref<Collider>& other = side == 0 ? e.b : e.a;
                if (!CanReceive(self.Get()) || !other) continue;
                switch (e.kind) {
                    case EventKind::TriggerEnter:
                        RaiseOn(self, other, scratch, [](Component* c, Collider* o) { c->OnTriggerEnter(o); });
                        break;
                    case EventKind::TriggerStay:
                        RaiseOn(self, other, scratch, [](Component* c, Collider* o) { c->OnTriggerStay(o); });
                        break;
                    case EventKind::TriggerExit:
                        RaiseOn(self, other, scratch, [](Component* c, Collider* o) { c->OnTriggerExit(o); });
                        break;
                    case EventKind::CollisionEnter:
                    case EventKind::CollisionExit: {
                        Collision col;
                        makeCollision(e, side == 0, col);
                        bool enter = e.kind == EventKind::CollisionEnter;
                        RaiseOn(self, other, scratch, [&](Component* c, Collider*) {
                            if (enter) c->OnCollisionEnter(col);
                            else c->OnCollisionExit(col);
                        });
                        break;
                    }
                }
            }
        }
    };
    dispatch(exits);
    dispatch(enters);
    dispatch(stays);
}

// ------------------------------------------------------------------ the system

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

PhysicsWorld* PhysicsWorld::Find() {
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
    if (PhysicsWorld* p = Find()) return *p;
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
        if (!keepShape || cp->isTrigger != collider->isTrigger()) w.LeaveHome(*cp);
    } else {
        auto proxy = std::make_unique<ColliderProxy>();
        proxy->collider = collider;
        proxy->ref.Reset(collider);
        proxy->isCharacter = collider->GetType().IsA(CharacterController::StaticType());
        proxy->isMesh = collider->GetType().IsA(MeshCollider::StaticType());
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
        c.isTrigger = collider->isTrigger();
        c.layer = collider->gameObject()->layer();
        c.seenPose = collider->transform()->poseVersion();
        c.home = nullptr;
        w.SetBody(c, body);
        if (!w.Awaiting(*body)) w.Resume(*body);
        return;
    }
    if (!body && bodyPending) {
        // Its body is enabled next in this cascade: wait for it rather than standing in the
        // world as a static collider for a moment.
        c.isTrigger = collider->isTrigger();
        c.layer = collider->gameObject()->layer();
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
    } else if (b && !c->isTrigger && (b->suspended || !b->rb->gameObject()->activeInHierarchy())) {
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
    if (c->isTrigger != collider->isTrigger()) w.ForgetPairsOf(*c);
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
    rb->gameObject()->GetComponentsInChildren(Collider::StaticType(), true, below);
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
        if (!c->collider->gameObject()->activeInHierarchy()) {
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
