/*
 * Answers path, nearest-point and straight-walk queries on the current world's Detour navigation
 * mesh. Each query clears its output first, so results of an earlier call never linger, then gets
 * the mesh through Mesh, picks a filter for the area mask and snaps its points to polygons with
 * Nearest before asking Detour.
 */
#include "platform/navigation/NavMesh.h"

#include <cfloat>

#include "platform/navigation/NavigationSystemImpl.h"

namespace gn {

namespace {

// A route through more polygons than this is cut short; its last polygon is then not the target's,
// so CalculatePath reports it as partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

NavigationSystem::Impl* Mesh() {
    World* w = World::Current();
    if (!w) return nullptr;
    auto& sys = w->GetSystem<NavigationSystem>();
    sys.EnsureBuilt();
    return sys.HasMesh() ? &sys.GetImpl() : nullptr;
}

// How far off the mesh a query end may lie and still count as on it.
Vector3 QueryExtents(const NavMeshBuildSettings& s) {
    // The sideways reach is at least 1: a radius of 0.3 gives max(1, 0.6) = 1, a radius of 0.8
    // gives 1.6.
    float h = std::max(1.0f, 2.0f * s.agentRadius);
    return {h, s.agentHeight, h};
}

int AreaBit(const dtNavMesh* mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    // Area numbers become mask bits: area 0 gives 1, area 3 gives 8. A reference the mesh does not
    // know gives 0.
    return 1 << poly->getArea();
}

}  // namespace

bool NavMesh::HasData() { return Mesh() != nullptr; }

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    NavigationSystem::Impl* m = Mesh();
    if (!m) return false;
    dtQueryFilter scratch;
    const dtQueryFilter* filter = m->FilterFor(areaMask, scratch);
    Vector3 extents = QueryExtents(m->settings);
    Vector3 start, end;
    dtPolyRef startRef = m->Nearest(from, extents, filter, start);
    dtPolyRef endRef = m->Nearest(to, extents, filter, end);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status = m->query->findPath(startRef, endRef, &start.x, &end.x, filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // findPath also succeeds when the target cannot be reached, ending at the polygon nearest to
    // it, so the last polygon has to be compared.
    bool partial = polys[count - 1] != endRef;
    if (partial) {
        // Stop at the reachable point nearest the target.
        Vector3 closest = end;
        if (dtStatusSucceed(m->query->closestPointOnPoly(polys[count - 1], &end.x, &closest.x, nullptr))) end = closest;
    }
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    status = m->query->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                                        kMaxCorners, 0);
    if (dtStatusFailed(status) || cornerCount == 0) return false;
    path.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVector(&corners[i * 3]));
    // Nearest may have moved the target sideways onto the mesh. With radius 0.5 and cell size 0.2,
    // a shift above 0.9 makes the path partial; height differences do not count.
    float offMesh = std::hypot(end.x - to.x, end.z - to.z);
    if (offMesh > m->settings.agentRadius + 2.0f * m->settings.cellSize) partial = true;
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavigationSystem::Impl* m = Mesh();
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!m || !(maxDistance >= 0.0f)) return false;
    dtQueryFilter scratch;
    const dtQueryFilter* filter = m->FilterFor(areaMask, scratch);
    Vector3 extents(maxDistance);
    Vector3 found;
    dtPolyRef ref = m->Nearest(point, extents, filter, found);
    if (!ref) return false;
    float d = glm::distance(point, found);
    // The search box reaches maxDistance along each axis, so its corners lie about 1.73 times as
    // far away; this check cuts it down to a sphere.
    if (d > maxDistance) return false;
    hit.position = found;
    hit.normal = Vec3::up;
    hit.distance = d;
    hit.mask = AreaBit(m->mesh, ref);
    hit.hit = true;
    return true;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavigationSystem::Impl* m = Mesh();
    if (!m) return false;
    dtQueryFilter scratch;
    const dtQueryFilter* filter = m->FilterFor(areaMask, scratch);
    Vector3 start;
    dtPolyRef startRef = m->Nearest(from, QueryExtents(m->settings), filter, start);
    if (!startRef) {
        // Off the mesh the ray is blocked where it starts.
        hit.position = from;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    float t = FLT_MAX;
    Vector3 normal(0.0f);
    dtPolyRef visited[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(m->query->raycast(startRef, &start.x, &to.x, filter, &t, &normal.x, visited, &count, kMaxPathPolys)))
        return false;
    // Detour leaves t at FLT_MAX when the target is reached, otherwise it is the fraction walked:
    // from x = 0 to 10, t = 0.25 stops at 2.5.
    bool blocked = t <= 1.0f;
    Vector3 at = blocked ? start + (to - start) * t : to;
    if (count > 0) {
        float h = at.y;
        // The ray is walked in the horizontal plane, so the height comes from the last polygon
        // visited; if that fails, the interpolated one stays.
        if (dtStatusSucceed(m->query->getPolyHeight(visited[count - 1], &at.x, &h))) at.y = h;
        hit.mask = AreaBit(m->mesh, visited[count - 1]);
    }
    hit.position = at;
    hit.normal = blocked ? normal : Vector3(0.0f);
    hit.distance = glm::distance(start, at);
    hit.hit = blocked;
    return blocked;
}

}  // namespace gn
