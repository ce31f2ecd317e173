/*
 * Answers ray, sphere-sweep and overlap queries against the current Bullet world and holds the
 * layer collision matrix. A query gets the world from QueryWorld, which prepares it first, then
 * runs a Bullet test with a callback that filters twice: coarsely per broadphase proxy, then per
 * collider once the hit part is known. Ray and sweep hits become RaycastHit values through Fill.
 * The matrix is separate from the queries, which look only at the mask they are given; it is read
 * from the settings file on first use, and its version counter lets others notice changes.
 */
#include "platform/physics/Physics.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/Files.h"
#include "platform/Geometry.h"
#include "platform/core/AssetError.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace gn {

using namespace physics_detail;

// What every query asks of a hit collider.
namespace physics_detail {

bool HitTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

bool QueryAccepts(const ColliderProxy* c, int mask, bool hitTriggers) {
    // Callbacks pass the result of ResolveCollider straight in, so a null collider counts as a
    // refusal.
    if (!c) return false;
    // The object's layer as it is now: queries see a layer change at once.
    if (!((mask >> c->collider->GetGameObject()->Layer()) & 1)) return false;
    // A trigger that passes the mask still needs hitTriggers. With DefaultRaycastLayers, bit 2 is
    // clear, so an object on layer 2 has already been refused above, trigger or not.
    return hitTriggers || !c->isTrigger;
}

}  // namespace physics_detail

namespace {

// Bullet works in floats: an endless ray is a long one.
constexpr float kLongest = 1e5f;

// A distance of 250 stays 250, while 2e6 and infinity both become 100000, so nothing beyond that
// is found. Callers scale hit fractions by this clamped length, not by the distance they were
// given.
float Length(float maxDistance) { return std::isfinite(maxDistance) ? std::min(maxDistance, kLongest) : kLongest; }

// Returns null when there is no current world, which the queries report as no hit. Prepare runs
// before every query; its argument decides whether moved transforms are pushed as well.
WorldImpl* QueryWorld() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return nullptr;
    w->Prepare(Physics::autoSyncTransforms);
    return &w->Impl();
}

// Whether any collider behind a broadphase proxy could pass the query.
bool MayAccept(btBroadphaseProxy* proxy, int mask, bool triggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* sim = static_cast<SimObject*>(o->getUserPointer());
    if (!sim) return false;
    if (sim->kind == SimObject::ColliderObject) return QueryAccepts(static_cast<ColliderProxy*>(sim), mask, triggers);
    // One body may carry parts on different layers, so a single acceptable part lets the whole
    // body through. The part really hit is checked again in addSingleResult. Triggers are not in
    // solids; they have their own collision objects and take the branch above.
    for (ColliderProxy* c : static_cast<BodyProxy*>(sim)->solids)
        if (QueryAccepts(c, mask, triggers)) return true;
    return false;
}

void Fill(RaycastHit& hit, ColliderProxy* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = FromBt(point);
    // A normal of almost zero length is passed on as it is, because normalizing it would divide by
    // zero.
    hit.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    hit.collider = c->collider;
    hit.transform = c->collider->GetTransform();
    hit.rigidbody = c->collider->AttachedRigidbody();
}

// Keeps the nearest accepted hit. The base class tracks fraction, point and normal, and hit
// follows it, so both must be updated for the same result.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, int m, bool t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    int mask;
    bool triggers;
    ColliderProxy* hit = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet gives the child index of a compound or the triangle index of a mesh here, and no
        // shape info at all for a plain shape, which becomes -1.
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = ResolveCollider(r.m_collisionObject, part);
        // Returning the unchanged fraction leaves the ray at its present length, so a refused
        // collider cannot hide an accepted one behind it.
        if (!QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Collects accepted hits without ever lowering m_closestHitFraction. It stays at 1, so Bullet does
// not drop the hits that lie farther away.
struct AllRay : btCollisionWorld::RayResultCallback {
    AllRay(const btVector3& from, const btVector3& to, int m, bool t) : from(from), to(to), mask(m), triggers(t) {}
    struct Found {
        float fraction;
        ColliderProxy* collider;
        btVector3 normal;
    };
    btVector3 from, to;
    int mask;
    bool triggers;
    std::vector<Found> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = ResolveCollider(r.m_collisionObject, part);
        if (!QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
        // Bullet may report the normal in the object's local space; the object's rotation then
        // brings it into world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        found.push_back({r.m_hitFraction, c, n});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit counts
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* self, int m, bool t) : self(self), mask(m), triggers(t) {}
    const btCollisionObject* self;
    int mask;
    bool triggers;
    std::vector<ColliderProxy*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are merely close, with a positive distance. Exact
        // touching, at distance 0, counts as an overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can arrive as either of the two objects, so both the other object and its part
        // index have to be picked from the opposite side.
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderProxy* c = ResolveCollider(other, selfFirst ? index1 : index0);
        // Several contact points or triangles can belong to one collider, hence the search before
        // adding.
        if (QueryAccepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, int m, bool t)
        : ClosestConvexResultCallback(from, to), mask(m), triggers(t) {}
    int mask;
    bool triggers;
    ColliderProxy* hit = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The unchanged fraction lets the sweep go on, so a wall farther along is still found when
        // the sphere starts inside something else.
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;  // overlapping at the start
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = ResolveCollider(r.m_hitCollisionObject, part);
        if (!QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
        hit = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, QueryMask layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      QueryMask layerMask, QueryTriggerInteraction triggers) {
    WorldImpl* w = QueryWorld();
    Vector3 dir = Vec3::Normalized(direction);
    // The negated comparison also refuses NaN, as well as zero and negative distances. On a false
    // return the caller's hit is left untouched.
    if (!w || dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return false;
    float length = Length(maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb(from, to, layerMask.value, HitTriggers(triggers));
    w->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    // The fraction runs from 0 at the origin to 1 at the end of the ray: with a length of 50, a
    // fraction of 0.3 gives a distance of 15.
    Fill(hit, cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            QueryMask layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    WorldImpl* w = QueryWorld();
    Vector3 dir = Vec3::Normalized(direction);
    if (!w || dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return out;
    float length = Length(maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    AllRay cb(from, to, layerMask.value, HitTriggers(triggers));
    w->world.rayTest(from, to, cb);
    // Sorting must come before duplicates are skipped, so that the first hit seen for a collider
    // is its nearest. Hits at equal fractions keep the order in which Bullet reported them.
    std::stable_sort(cb.found.begin(), cb.found.end(),
                     [](const AllRay::Found& a, const AllRay::Found& b) { return a.fraction < b.fraction; });
    std::vector<ColliderProxy*> seen;
    for (auto& f : cb.found) {
        // With a length of 100 and hits A at 0.2, B at 0.3 and A at 0.5, the result is A at 20 and
        // B at 30; the second hit on A is dropped.
        if (std::find(seen.begin(), seen.end(), f.collider) != seen.end()) continue;
        seen.push_back(f.collider);
        RaycastHit hit;
        Fill(hit, f.collider, from.lerp(to, f.fraction), f.normal, f.fraction * length);
        out.push_back(hit);
    }
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, QueryMask layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, QueryMask layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    WorldImpl* w = QueryWorld();
    // Negative and NaN radii give an empty result. A radius of 0 is allowed and becomes a tiny
    // sphere, which makes it a point test.
    if (!w || !(radius >= 0.0f)) return out;
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world; it and its shape only have to live until contactTest
    // returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback cb(&probe, layerMask.value, HitTriggers(triggers));
    w->world.contactTest(&probe, cb);
    // Bullet reports contacts in an order that depends on its own structures; sorting by serial
    // makes the result repeatable.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
    out.reserve(cb.found.size());
    for (ColliderProxy* c : cb.found) out.push_back(c->collider);
    return out;
}

bool Physics::CheckSphere(const Vector3& position, float radius, QueryMask layerMask,
                          QueryTriggerInteraction triggers) {
    // Costs as much as OverlapSphere, since the full list is built. The default masks differ:
    // called without a mask, this one skips layer 2 while OverlapSphere includes it.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, QueryMask layerMask, QueryTriggerInteraction triggers) {
    WorldImpl* w = QueryWorld();
    Vector3 dir = Vec3::Normalized(direction);
    // A radius of 0 is refused here, unlike in OverlapSphere.
    if (!w || dir == Vector3(0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    float length = Length(maxDistance);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), layerMask.value, HitTriggers(triggers));
    w->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    // The distance is how far the centre travelled, while the point lies on the surface hit. A
    // sphere of radius 0.5 cast at a wall 10 away over a length of 20 stops near fraction 0.475, a
    // distance of 9.5.
    Fill(hit, cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, QueryMask layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

// ------------------------------------------------------------------ layer matrix

void Physics::EnsureMatrix() {
    if (matrixLoaded_) return;
    // Set before loading, so an AssetError thrown below comes up once and later calls do not read
    // the file again; until then every layer collides with every other.
    matrixLoaded_ = true;
    std::fill(std::begin(collisionMasks_), std::end(collisionMasks_), -1);
    std::string path = Files::Join(Files::AssetsPath(), "settings/layers.json");
    auto text = Files::ReadAllText(path);
    if (!text) return;  // no settings: everything collides
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        throw AssetError(path, "", std::string("malformed JSON: ") + e.what());
    }
    // The section is turned back into text so that file data and direct callers pass through the
    // same checks. Without this key the all-colliding matrix stays.
    if (auto it = j.find("collisions"); it != j.end()) LoadLayerCollisions(it->dump(), path);
}

void Physics::LoadLayerCollisions(const std::string& jsonText, const std::string& file) {
    // Keeps a later EnsureMatrix from replacing this matrix with the one in the settings file.
    matrixLoaded_ = true;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(jsonText);
    } catch (const std::exception& e) {
        throw AssetError(file, "collisions", std::string("malformed JSON: ") + e.what());
    }
    if (!j.is_object()) throw AssetError(file, "collisions", "expected an object with an \"ignore\" list");
    // The new matrix is built apart and copied only at the end, so an error in a late pair does
    // not leave half of the list applied.
    int masks[32];
    std::fill(std::begin(masks), std::end(masks), -1);
    for (auto& [key, value] : j.items()) {
        if (key != "ignore") throw AssetError(file, "collisions", "unknown key \"" + key + "\"");
        if (!value.is_array()) throw AssetError(file, "collisions/ignore", "expected a list of layer pairs");
        for (size_t i = 0; i < value.size(); ++i) {
            const auto& pair = value[i];
            std::string where = "collisions/ignore[" + std::to_string(i) + "]";
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                throw AssetError(file, where, "expected two layer names");
            int a = Layers::NameToLayer(pair[0].get<std::string>());
            int b = Layers::NameToLayer(pair[1].get<std::string>());
            if (a < 0) throw AssetError(file, where, "unknown layer \"" + pair[0].get<std::string>() + "\"");
            if (b < 0) throw AssetError(file, where, "unknown layer \"" + pair[1].get<std::string>() + "\"");
            // Both rows are cleared because readers such as PairFilter look at one row only.
            // Ignoring layers 3 and 5 takes bit 5 from row 3, giving -33, and bit 3 from row 5,
            // giving -9. A layer paired with itself stops colliding with its own kind.
            masks[a] &= ~(1 << b);
            masks[b] &= ~(1 << a);
        }
    }
    std::copy(std::begin(masks), std::end(masks), std::begin(collisionMasks_));
    ++matrixVersion_;
}

void Physics::ResetLayerCollisions() {
    matrixLoaded_ = false;
    EnsureMatrix();
    // EnsureMatrix may or may not have raised the version, depending on the file, so it is raised
    // here too. Compare versions for inequality, not for a step of one.
    ++matrixVersion_;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    // The authored matrix has to be in place first; loading it later would overwrite this change.
    EnsureMatrix();
    if (ignore) {
        collisionMasks_[layer1] &= ~(1 << layer2);
        collisionMasks_[layer2] &= ~(1 << layer1);
    } else {
        collisionMasks_[layer1] |= 1 << layer2;
        collisionMasks_[layer2] |= 1 << layer1;
    }
    ++matrixVersion_;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Layers out of range count as not ignored, although GetLayerCollisionMask gives them an empty
    // mask.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !((GetLayerCollisionMask(layer1) >> layer2) & 1);
}

int Physics::GetLayerCollisionMask(int layer) {
    // PairFilter calls this for candidate pairs, so the flag is tested here and EnsureMatrix is
    // entered only when needed.
    if (!matrixLoaded_) EnsureMatrix();
    return layer >= 0 && layer < 32 ? collisionMasks_[layer] : 0;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Prepare(true);
}

}  // namespace gn
