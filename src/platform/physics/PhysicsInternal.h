// Inside the physics world: the Bullet objects behind colliders and bodies. Only the
// physics sources include this; game code never sees Bullet.
#pragma once
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace gn::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

struct BodyProxy;

// What every Bullet collision object points back to.
struct SimObject {
    enum Kind { ColliderObject, BodyObject };
    explicit SimObject(Kind k) : kind(k) {}
    Kind kind;
};

struct ColliderProxy : SimObject {
    ColliderProxy() : SimObject(ColliderObject) {}
    Collider* collider = nullptr;
    Ref<Collider> ref;
    uint64_t serial = 0;
    size_t index = 0;
    bool isCharacter = false;
    bool isMesh = false;
    bool isTrigger = false;
    BodyProxy* body = nullptr;  // the body it belongs to (solid part, or a trigger riding on it)
    int childIndex = -1;        // position among the body's solid parts
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // own object: static, trigger or character
    bool objectInWorld = false;
    btTransform localPose = btTransform::getIdentity();  // relative to the body (solid parts)
    uint32_t seenPose = 0;
    Vector3 seenScale{1.0f};
    int layer = 0;
    Vector3 lastPosition{0.0f};  // own objects: for the velocity of moved triggers
    // What the shape was built from, to tell on re-enabling whether it still fits.
    ColliderShape builtShape;
    uint32_t builtVersion = 0;
    // Disabled: the Bullet objects are kept, out of the simulation, for the next enable.
    bool parked = false;
    // Enabled but not placed yet: its body is being enabled later in the same cascade (or
    // the collider is being disabled in it). Flush places whatever is still waiting.
    bool pending = false;
    // A body out of the world whose kept build still holds this collider's shape: the
    // collider goes back into it unchanged if nothing structural changed meanwhile.
    BodyProxy* home = nullptr;
    // The contactStep whose touching pairs included this collider (none if older).
    uint64_t touchStep = 0;

    bool OwnsObject() const { return object != nullptr; }
    // Static: no body and not a character.
    bool IsStatic() const { return !body && !isCharacter; }
};

struct BodyProxy : SimObject {
    BodyProxy() : SimObject(BodyObject) {}
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    uint64_t serial = 0;
    size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::vector<ColliderProxy*> solids;  // by serial
    std::vector<ColliderProxy*> riders;  // triggers carried along (own objects)
    bool inWorld = false;
    // Disabled: body, shapes and compound are kept, out of the world.
    bool parked = false;
    // Enabled but out of the world until the colliders of its kept build are back (or the
    // next flush); its solids may hold colliders that are not attached to it yet.
    bool suspended = false;
    // The kept build no longer matches its colliders: rebuild instead of reusing it.
    bool stale = true;
    // What ConfigureBody last applied, so putting a kept body back can skip it.
    struct Config {
        float mass = -1, drag = 0, angularDrag = 0, dt = 0;
        int constraints = 0, mode = 0;
        bool useGravity = false, kinematic = false;
        Vector3 gravity{0.0f};
        bool operator==(const Config&) const = default;
    } configured;
    bool shapeless = false;
    uint32_t seenPose = 0;
    int layer = 0;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0.0f};
    Quaternion moveRotation{1, 0, 0, 0};
    Vector3 preStepVelocity{0.0f};
    // Centre of mass in the pivot's frame: Bullet's body sits there, the transform at the pivot.
    btVector3 com{0, 0, 0};

    bool IsDynamic() const { return !rb->IsKinematic(); }
    btTransform PivotToBody(const btTransform& pivot) const {
        return pivot * btTransform(btQuaternion::getIdentity(), com);
    }
    btTransform BodyToPivot(const btTransform& body) const {
        return body * btTransform(btQuaternion::getIdentity(), -com);
    }
    btTransform Pivot() const { return BodyToPivot(body->getWorldTransform()); }
};

// One touching collider pair as the contact bookkeeping keeps it.
struct PairKey {
    uint64_t a = 0, b = 0;  // serials, a < b
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct TouchingPair {
    PairKey key;
    bool trigger = false;
    Ref<Collider> a, b;
};

struct WorldImpl;

// Moves a record between the live and the kept lists (the last one fills the gap).
template <class P>
inline std::unique_ptr<P> TakeOut(std::vector<std::unique_ptr<P>>& v, size_t i) {
    std::unique_ptr<P> p = std::move(v[i]);
    if (i != v.size() - 1) {
        v[i] = std::move(v.back());
        v[i]->index = i;
    }
    v.pop_back();
    return p;
}
template <class P>
inline P* PutIn(std::vector<std::unique_ptr<P>>& v, std::unique_ptr<P> p) {
    p->index = v.size();
    v.push_back(std::move(p));
    return v.back().get();
}
template <class T>
inline bool EraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}

// A collider's world pose (centre included, scale excluded); inline, as the fixed step
// asks for it for every collider.
inline btTransform ColliderWorldPose(const Collider* c) {
    Transform* t = c->GetTransform();
    Vector3 center = c->Shape().center;
    Vector3 p = center == Vector3(0.0f) ? t->Position() : t->TransformPoint(center);
    return ToBt(p, t->Rotation());
}
// Builds the Bullet shape of a collider at the given scale (null for an empty mesh).
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s, const Vector3& scale,
                                             std::unique_ptr<btTriangleMesh>& meshOut);
// The collider behind a collision object (and a compound part index); inline, as the
// contacts ask for it for every touching pair.
inline ColliderProxy* ResolveCollider(const btCollisionObject* object, int partIndex) {
    auto* sim = static_cast<SimObject*>(object->getUserPointer());
    if (!sim) return nullptr;
    if (sim->kind == SimObject::ColliderObject) return static_cast<ColliderProxy*>(sim);
    auto* b = static_cast<BodyProxy*>(sim);
    if (b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids.front();
    if (partIndex < 0 || partIndex >= static_cast<int>(b->solids.size())) return b->solids.front();
    return b->solids[static_cast<size_t>(partIndex)];
}
// Whether a query with this mask and trigger rule may see the collider.
bool QueryAccepts(const ColliderProxy* c, int mask, bool hitTriggers);
bool HitTriggers(QueryTriggerInteraction q);

}  // namespace gn::physics_detail

namespace gn::physics_detail {

// Decides which collision object pairs Bullet looks at: the layer matrix, and only pairs
// that can move or report something.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldImpl {
    WorldImpl();
    ~WorldImpl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    uint64_t nextSerial = 1;
    std::vector<TouchingPair> touching;  // by key
    uint64_t contactStep = 0;            // counts RaiseContacts calls
    std::vector<TouchingPair> scratchPairs;
    int matrixVersion = 0;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // Disabled colliders and bodies, kept with their Bullet objects until enabled again or
    // destroyed.
    std::vector<std::unique_ptr<ColliderProxy>> parkedColliders;
    std::vector<std::unique_ptr<BodyProxy>> parkedBodies;
    std::vector<ColliderProxy*> pendingColliders;
    std::vector<BodyProxy*> suspendedBodies;

    // Settles what enabling and disabling left waiting; everything that looks at the
    // simulation calls this first.
    void Flush() {
        if (!pendingColliders.empty() || !suspendedBodies.empty()) FlushWaiting();
    }
    void FlushWaiting();

    // Placing colliders into the simulation.
    void PlaceCollider(ColliderProxy& c, bool keepShape = false);
    void DetachCollider(ColliderProxy& c);
    void SetBody(ColliderProxy& c, BodyProxy* b);
    bool ShapeCurrent(const ColliderProxy& c) const;
    void LeaveHome(ColliderProxy& c);
    void MarkStale(BodyProxy& b);
    void LostSolid(BodyProxy& b);
    void Adopt(BodyProxy& b, ColliderProxy& c);
    bool Awaiting(const BodyProxy& b) const;
    void Suspend(BodyProxy& b);
    void Resume(BodyProxy& b);
    bool PosesMatch(const BodyProxy& b) const;
    void Reinsert(BodyProxy& b);
    void Unpend(ColliderProxy& c);
    void BuildColliderShape(ColliderProxy& c);
    void AddOwnObject(ColliderProxy& c);
    void RemoveOwnObject(ColliderProxy& c);
    // The body a collider belongs to; `pending` tells whether one above is about to be
    // enabled (when none is in the world).
    BodyProxy* FindBodyFor(Collider* c, bool* pending = nullptr) const;
    void RebuildBody(BodyProxy& b);
    void ConfigureBody(BodyProxy& b);
    void ReAddAll();
    void ForgetPairsOf(ColliderProxy& c);
    void WakeTouching(btCollisionObject* object);

    void SyncPoses();
    void WriteBack();
    void RaiseContacts();
};

}  // namespace gn::physics_detail
