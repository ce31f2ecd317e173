// Queries on the walkable mesh of the active scene (baked by its NavMeshSurface):
// paths with a completeness status, the nearest point on the mesh, and walkability rays.
#pragma once
#include <vector>

#include "platform/Math.h"

namespace gn {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    // Turning points from the start to the end of the path, both included.
    std::vector<Vector3> corners;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

struct NavMeshHit {
    Vector3 position{0.0f};
    Vector3 normal{0.0f};
    float distance = INFINITY;
    int mask = 0;  // area mask bit of the polygon found
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;

    // Both ends are snapped to the mesh near them. Complete when the end is reached,
    // Partial when the path stops at the reachable point closest to it, Invalid (and
    // false) when either end is not near the mesh or there is no mesh.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
    // The closest point on the mesh within maxDistance of the point.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // Walks a straight line over the mesh; true (with the hit) when an edge blocks it
    // before the target, false when the target is reached.
    static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit, int areaMask);
    // True when the active scene has a baked mesh.
    static bool HasData();
};

}  // namespace gn
