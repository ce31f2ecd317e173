// Scene queries and global physics settings: ray casts, sphere casts and overlaps against
// the colliders of the current world, filtered by layer mask and trigger interaction, and
// the layer collision matrix (authored in assets/settings/layers.json, "collisions").
//
// Queries see colliders where the last fixed step (or their enabling) put them; a
// transform moved since then is seen after the next step, unless autoSyncTransforms is
// set or SyncTransforms() is called.
#pragma once
#include <cmath>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Layers.h"

namespace gn {

class Collider;
class Rigidbody;
class Transform;
struct Ray;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
};

// A layer mask argument: an int of layer bits or a LayerMask.
struct QueryMask {
    int value;
    QueryMask(int bits) : value(bits) {}
    QueryMask(LayerMask mask) : value(mask.value) {}
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = INFINITY;

    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;
    static inline bool autoSyncTransforms = false;

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        QueryMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, QueryMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        QueryMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              QueryMask layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              QueryMask layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in a stable order (oldest collider first).
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                QueryMask layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, QueryMask layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere; colliders it overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, QueryMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           QueryMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The layer collision matrix. Changes apply from the next step on.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that collide with the given one, as a mask.
    static int GetLayerCollisionMask(int layer);
    // Replaces the matrix: everything collides except the pairs listed in
    // {"ignore": [["LayerA", "LayerB"], ...]}. Throws AssetError naming `file` on bad data.
    static void LoadLayerCollisions(const std::string& jsonText, const std::string& file);
    // Back to the authored matrix of assets/settings/layers.json.
    static void ResetLayerCollisions();

    // Pushes moved transforms into the physics world now.
    static void SyncTransforms();

    // Bumped on every change of the matrix.
    static int LayerCollisionVersion() { return matrixVersion_; }

private:
    static void EnsureMatrix();
    static inline bool matrixLoaded_ = false;
    static inline int matrixVersion_ = 1;
    static inline int collisionMasks_[32] = {};
};

}  // namespace gn
