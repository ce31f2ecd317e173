// Inside of NavigationSystem, shared by the navigation sources only: it holds the Detour
// objects, which no public header may pull in.
#pragma once
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <future>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationSystem.h"

namespace gn {

class Scene;

struct NavigationSystem::Impl {
    ~Impl();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavMeshBuildSettings settings;
    Scene* meshScene = nullptr;
    NavMeshSurface* meshSurface = nullptr;
    std::vector<NavMeshSurface*> surfaces;
    NavMeshSurface* pendingBuild = nullptr;

    // Obstacles and their re-bake: dirty until the mesh holds the current set; a bake in
    // the background delivers its data (empty on failure) for the key it was started for.
    std::vector<NavMeshObstacle*> obstacles;
    bool obstaclesDirty = false;
    bool meshHasObstacles = false;
    std::future<std::vector<uint8_t>> carving;
    uint64_t carvingKey = 0;
    NavMeshSurface* carvingSurface = nullptr;
    int carveCount = 0;

    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;
    float crowdMaxRadius = 0.0f;
    std::vector<NavMeshAgent*> agents;
    // Many agents are often sent to the same point in one frame; its snap is kept.
    struct Snap {
        Vector3 point{INFINITY};
        Vector3 onMesh{0.0f};
        dtPolyRef ref = 0;
    } lastDestination;
    int agentsOnMesh = 0;

    void FreeMesh();
    // Puts a mesh made for the surface in place and the agents back on it.
    void Adopt(NavMeshSurface* surface, const NavMeshBuildSettings& s);
    bool Install(const std::vector<uint8_t>& data);
    void FreeCrowd();
    // Makes a crowd of at least this size for the current mesh and puts every agent back
    // on it, keeping their destinations.
    void RebuildCrowd(int capacity, float maxRadius);

    // Filter limited to the area mask (bit i: area i; polygons carry 1 << area as flag).
    const dtQueryFilter* FilterFor(int areaMask, dtQueryFilter& scratch) const;
    // Nearest polygon within the half extents; 0 when none.
    dtPolyRef Nearest(const Vector3& point, const Vector3& halfExtents, const dtQueryFilter* f, Vector3& onMesh) const;
    // Widening search for destinations that may lie off the mesh.
    dtPolyRef NearestForDestination(const Vector3& point, const dtQueryFilter* f, Vector3& onMesh);
    dtPolyRef NearestWidening(const Vector3& point, const dtQueryFilter* f, Vector3& onMesh) const;
    Vector3 PlacementExtents(const NavMeshAgent* agent) const;

    bool PlaceAgent(NavMeshAgent* agent);
    bool AddToCrowd(NavMeshAgent* agent, const Vector3& at);
    void UnplaceAgent(NavMeshAgent* agent);
    dtCrowdAgentParams ParamsFor(const NavMeshAgent* agent) const;
    bool RequestTarget(NavMeshAgent* agent, bool allowAdjust);
    void PrepareAgent(NavMeshAgent* agent);
    void ApplyAgent(NavMeshAgent* agent, float dt);
    // Distance along the agent's path to its end; deep also follows the corridor past the
    // few corners the crowd keeps.
    float RemainingDistance(NavMeshAgent* agent, bool deep);
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent* agent) const;
    dtCrowdAgent* EditableCrowdAgent(const NavMeshAgent* agent);
};

inline Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace gn
