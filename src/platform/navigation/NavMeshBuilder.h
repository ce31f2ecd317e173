// Bakes static triangles into walkable-mesh data with Recast, and names the result by a
// hash of everything that shapes it so a bake can be reused from the cache.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Math.h"

namespace gn {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 1.0f / 6.0f;
    float cellHeight = 0.1f;
    float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
    bool useBounds = false;
    Bounds bounds;
};

// World-space triangles. Their winding is kept so that faces pointing up have an upward
// normal under Recast's cross product; walkability follows from that and the slope.
struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    // Closed convex shapes (runs of triangles): the bake fills them, so nothing can
    // stand inside a block taller than an agent.
    struct Solid {
        int firstTriangle;
        int triangleCount;
    };
    std::vector<Solid> solids;

    // A box given in the local space of a transform matrix.
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
    // A closed convex shape given by world-space points and index triples; faces are
    // turned outwards from the centre.
    void AddConvex(const std::vector<Vector3>& points, const std::vector<int>& indices, const Vector3& center);
    // A triangle whose upward side is walkable whichever way it was wound.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    bool Empty() const { return triangles.empty(); }
    Bounds ComputeBounds() const;
};

class NavMeshBuilder {
public:
    // Bumped whenever the bake, the stored layout or the key changes, so old cache files miss.
    static constexpr uint32_t FormatVersion = 2;

    static uint64_t Hash(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    // A 64-bit hash of the bytes, eight at a time; guards cache files against damage.
    static uint64_t Checksum(const void* data, size_t size);
    // Detour tile data for the whole area; false with a reason when nothing walkable
    // came out or the settings cannot be baked.
    static bool Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                     std::vector<uint8_t>& data, std::string& error);
};

}  // namespace gn
