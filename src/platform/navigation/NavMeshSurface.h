// Bakes the walkable mesh of its scene from the static geometry (colliders of objects
// without a rigid body, and NavMeshSource boxes) for one agent size. The bake is cached
// under the data directory by a hash of its inputs and settings, so loading the same
// scene again reads the mesh instead of baking it.
#pragma once
#include "platform/Bounds.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"

namespace gn {

struct NavMeshGeometry;
struct NavMeshBuildSettings;

enum class CollectObjects { All, Children };

class NavMeshSurface : public Behaviour {
    GN_COMPONENT(NavMeshSurface, Behaviour)
public:
    static void Fields(FieldList& f);

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;   // the highest step an agent walks up
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 1.0f / 6.0f;
    float cellHeight = 0.1f;
    float minRegionArea = 2.0f;   // square metres
    // Only geometry inside this box (around the surface's position) is baked.
    bool useBounds = false;
    Vector3 center{0.0f};
    Vector3 size{10.0f};
    CollectObjects collectObjects = CollectObjects::All;
    LayerMask layerMask = LayerMask::Everything();
    bool buildOnEnable = true;

    enum class BuildResult { None, Baked, FromCache, Shipped, Failed };
    // Bakes now (or reads the cache) and makes this the scene's mesh.
    bool BuildNavMesh();
    // Drops the mesh built from this surface.
    void RemoveData();
    BuildResult LastBuildResult() const { return lastResult_; }
    const std::string& LastBuildError() const { return lastError_; }
    // The cache file of the last build.
    const std::string& CacheFile() const { return cacheFile_; }

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The geometry and settings a bake would use now: the static geometry, and with
    // obstacles also every enabled NavMeshObstacle's colliders.
    void CollectGeometry(NavMeshGeometry& geometry, bool withObstacles = false) const;
    void GetSettings(NavMeshBuildSettings& settings) const;

private:
    friend class NavigationSystem;
    BuildResult lastResult_ = BuildResult::None;
    std::string lastError_;
    std::string cacheFile_;
};

}  // namespace gn
