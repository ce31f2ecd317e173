// The navigation service of the world: the walkable mesh of the active scene, baked or
// read from the cache by its NavMeshSurface, and the crowd that moves every NavMeshAgent
// after Update. A scene change discards that scene's mesh and crowd.
#pragma once
#include <memory>

#include "platform/core/System.h"
#include "platform/core/World.h"

class dtNavMesh;

namespace gn {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavigationSystem final : public System {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    void FrameStart() override;
    void AfterUpdate() override;
    void SceneUnloading(Scene* scene) override;

    // Whether meshes shipped in assets/navmesh/ are used; the baking tool turns it off.
    static inline bool useShippedMeshes = true;

    void AddSurface(NavMeshSurface* surface);
    void RemoveSurface(NavMeshSurface* surface);
    // Bakes (or reads from the cache) the surface's mesh now and makes it the current one.
    bool BuildSurface(NavMeshSurface* surface);
    // Builds whatever surface is waiting; queries and agents call it before use.
    void EnsureBuilt();
    bool HasMesh() const;

    // Obstacles cut out of the mesh (see NavMeshObstacle).
    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);
    // Whether a re-bake for the obstacles is waiting or running.
    bool IsCarving() const;
    // Bakes for the obstacles in the background (the default in a window) or at once.
    static inline bool carveInBackground = true;
    // Bakes that carved obstacles, since the start (tests and benchmarks).
    int CarveCount() const;

    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    int CrowdCapacity() const;
    int AgentsOnMesh() const;

    // The Detour mesh, for benchmarks and developer tools that compare against it.
    dtNavMesh* DetourMesh() const;

    struct Impl;
    Impl& GetImpl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace gn
