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
}

BodyProxy* WorldImpl::FindBodyFor(Collider* c) const {
    if (c->GetType().IsA(MeshCollider::StaticType()) || c->GetType().IsA(CharacterController::StaticType()))
        return nullptr;
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
    }
    return nullptr;
}

void WorldImpl::BuildColliderShape(ColliderProxy& c) {
    c.seenScale = c.collider->transform()->lossyScale();
    c.mesh.reset();
    c.shape = BuildShape(c.collider->Shape(), c.seenScale, c.mesh);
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
        c.body = nullptr;
        auto it = std::find(b->solids.begin(), b->solids.end(), &c);
        if (it != b->solids.end()) {
            b->solids.erase(it);
            c.childIndex = -1;
            RebuildBody(*b);
        }
    }
}

void WorldImpl::PlaceCollider(ColliderProxy& c) {
    c.isTrigger = c.collider->isTrigger();
    c.layer = c.collider->gameObject()->layer();
    BuildColliderShape(c);
    c.body = FindBodyFor(c.collider);
    if (c.body && !c.isTrigger) {
        auto& s = c.body->solids;
        s.insert(std::upper_bound(s.begin(), s.end(), &c,
                                  [](const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; }),
                 &c);
        c.seenPose = c.collider->transform()->poseVersion();
        RebuildBody(*c.body);
    } else {
        AddOwnObject(c);
    }
}

void WorldImpl::ConfigureBody(BodyProxy& b) {
    Rigidbody* rb = b.rb;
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
    btVector3 v(0, 0, 0), w(0, 0, 0);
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
        v = ToBt(b.rb->velocity_);
        w = ToBt(b.rb->angularVelocity_);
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

void WorldImpl::ForgetPairsOf(uint64_t serial) {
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
            ForgetPairsOf(c.serial);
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

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find() {
    World* w = World::Current();
    return w ? w->FindSystem<PhysicsWorld>() : nullptr;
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
}

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->proxy_) return;
    WorldImpl& w = *impl_;
    auto proxy = std::make_unique<ColliderProxy>();
    ColliderProxy& c = *proxy;
    c.collider = collider;
    c.ref.Reset(collider);
    c.serial = w.nextSerial++;
    c.index = w.colliders.size();
    c.isCharacter = collider->GetType().IsA(CharacterController::StaticType());
    c.isMesh = collider->GetType().IsA(MeshCollider::StaticType());
    collider->proxy_ = &c;
    w.colliders.push_back(std::move(proxy));
    w.PlaceCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    ColliderProxy* c = collider->proxy_;
    if (!c) return;
    WorldImpl& w = *impl_;
    w.ForgetPairsOf(c->serial);
    w.DetachCollider(*c);
    collider->proxy_ = nullptr;
    size_t i = c->index;
    if (i != w.colliders.size() - 1) {
        std::swap(w.colliders[i], w.colliders.back());
        w.colliders[i]->index = i;
    }
    w.colliders.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider* collider) {
    ColliderProxy* c = collider->proxy_;
    if (!c) return;
    WorldImpl& w = *impl_;
    // Becoming or ceasing to be a trigger ends its contacts, as if re-enabled.
    if (c->isTrigger != collider->isTrigger()) w.ForgetPairsOf(c->serial);
    w.DetachCollider(*c);
    w.PlaceCollider(*c);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->proxy_) return;
    WorldImpl& w = *impl_;
    auto proxy = std::make_unique<BodyProxy>();
    BodyProxy& b = *proxy;
    b.rb = rb;
    b.ref.Reset(rb);
    b.serial = w.nextSerial++;
    b.index = w.bodies.size();
    rb->proxy_ = &b;
    w.bodies.push_back(std::move(proxy));
    w.RebuildBody(b);
    // Colliders already in the world below this body now belong to it.
    for (Collider* col : rb->gameObject()->GetComponentsInChildren<Collider>(true)) {
        ColliderProxy* c = col->proxy_;
        if (!c || w.FindBodyFor(col) != &b || c->body == &b) continue;
        w.ForgetPairsOf(c->serial);
        w.DetachCollider(*c);
        w.PlaceCollider(*c);
    }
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
    rb->proxy_ = nullptr;
    std::vector<ColliderProxy*> riders;
    for (auto& c : w.colliders)
        if (c->body == b) riders.push_back(c.get());
    b->solids.clear();
    for (ColliderProxy* c : riders) {
        w.ForgetPairsOf(c->serial);
        c->body = nullptr;
        c->childIndex = -1;
        w.RemoveOwnObject(*c);
        w.PlaceCollider(*c);
    }
    size_t i = b->index;
    if (i != w.bodies.size() - 1) {
        std::swap(w.bodies[i], w.bodies.back());
        w.bodies[i]->index = i;
    }
    w.bodies.pop_back();
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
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
int PhysicsWorld::SimulatedObjectCount() const { return impl_->world.getNumCollisionObjects(); }
int PhysicsWorld::ContactPairCount() const { return static_cast<int>(impl_->touching.size()); }

}  // namespace gn
