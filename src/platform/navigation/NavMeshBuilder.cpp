/*
 * Turns loose world-space triangles into one tile of Detour mesh data and computes the keys that
 * identify such a result. The Add methods append to shared vertex and index arrays and fix the
 * winding as they go, because the bake later reads walkability from the sign of each normal. Bake
 * then runs the Recast stages in a fixed order, each consuming the result of the one before:
 * height field, filled solids, filters, compact field, regions, contours, polygons, detail. Hash
 * covers the settings and geometry arrays that Bake reads, so a new setting that affects the bake
 * has to be added to both.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace gn {

namespace {

// Unnormalised, since callers use only its sign. With a=(0,0,0), b=(0,0,1), c=(1,0,0) the y part
// is 1*1 - 0*0 = 1, so that order faces up; swapping b and c gives -1.
Vector3 RecastNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    // The same product Recast uses to decide which triangles face up.
    Vector3 e0 = b - a, e1 = c - a;
    return {e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x};
}

// The mesh key and the cache checksum run over the whole walkable geometry (hundreds of
// kilobytes for the open map) on every load, so they take eight bytes a step: each word
// is multiplied in and rotated, and the end is mixed so that every input bit reaches
// every bit of the key.
struct WordHash {
    static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full,
                              kPrime3 = 0x165667B19E3779F9ull;
    uint64_t value = 0x27D4EB2F165667C5ull;
    uint64_t length = 0;
    // r must lie in 1..63, because a shift by 64 is undefined.
    static uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    // The rotation makes the result depend on word order, so the same words in another sequence
    // give another key.
    void Word(uint64_t w) { value = Rotl(value ^ (w * kPrime2), 31) * kPrime1; }
    // Chunking restarts on each call: the same bytes split over two calls hash differently unless
    // the split falls on a multiple of eight. Twelve bytes make one full word and a tail of four.
    void Bytes(const void* data, size_t size) {
        auto* p = static_cast<const uint8_t*>(data);
        length += size;
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            // Copied rather than cast, as the data need not be aligned for a 64-bit read.
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        if (i < size) {
            uint64_t w = 0;
            std::memcpy(&w, p + i, size - i);
            // A tail holds at most seven bytes, so on a little-endian machine its top byte is free
            // to carry the tail's size. That tells one trailing zero byte from two.
            Word(w ^ (uint64_t{size - i} << 56) ^ kPrime3);
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the raw object bytes, so T must have no padding: padding is indeterminate and
        // would make equal values hash differently.
        Bytes(&v, sizeof v);
    }
    uint64_t Final() const {
        // Works on a copy, so more bytes may be added after a call.
        uint64_t h = value ^ (length * kPrime3);
        h ^= h >> 33;
        h *= kPrime2;
        h ^= h >> 29;
        h *= kPrime3;
        h ^= h >> 32;
        return h;
    }
};

// The free function is a template argument, so the deleter holds no state and every early return
// in Bake releases its Recast objects.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast keeps only surfaces; a closed shape is hollow to it, and the floor inside a
// block taller than an agent would count as walkable. Each cell column under a solid
// gets one unwalkable span from the lowest to the highest face above it.
void FillSolids(rcContext* ctx, const NavMeshGeometry& g, const rcConfig& cfg, rcHeightfield& hf) {
    const float* v = g.vertices.data();
    const int* t = g.triangles.data();
    for (const auto& solid : g.solids) {
        // Starting from infinities lets the first vertex set both ends of the box.
        float mn[3] = {INFINITY, INFINITY, INFINITY}, mx[3] = {-INFINITY, -INFINITY, -INFINITY};
        for (int i = solid.firstTriangle * 3; i < (solid.firstTriangle + solid.triangleCount) * 3; ++i)
            for (int k = 0; k < 3; ++k) {
                mn[k] = std::min(mn[k], v[t[i] * 3 + k]);
                mx[k] = std::max(mx[k], v[t[i] * 3 + k]);
            }
        // Limits the scan to cells the solid's box touches. With bmin 0 and cells of 0.5, a solid
        // from x=1 to x=2 covers cells 2 to 4. One wholly outside the grid ends up with x0 > x1 or
        // z0 > z1, and the loops don't run.
        int x0 = std::max(0, static_cast<int>(std::floor((mn[0] - cfg.bmin[0]) / cfg.cs)));
        int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((mx[0] - cfg.bmin[0]) / cfg.cs)));
        int z0 = std::max(0, static_cast<int>(std::floor((mn[2] - cfg.bmin[2]) / cfg.cs)));
        int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((mx[2] - cfg.bmin[2]) / cfg.cs)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                // Only the cell centre is sampled, so a cell the solid merely clips at its edge
                // gets no fill.
                float px = cfg.bmin[0] + (x + 0.5f) * cfg.cs, pz = cfg.bmin[2] + (z + 0.5f) * cfg.cs;
                float lo = INFINITY, hi = -INFINITY;
                for (int i = solid.firstTriangle; i < solid.firstTriangle + solid.triangleCount; ++i) {
                    const float* a = &v[t[i * 3] * 3];
                    const float* b = &v[t[i * 3 + 1] * 3];
                    const float* c = &v[t[i * 3 + 2] * 3];
                    // Where the vertical line through the cell centre meets the triangle.
                    float d = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2]);
                    // d is twice the triangle's area seen from above. Upright walls have almost
                    // none and would divide by zero; they can be skipped because the faces above
                    // and below them supply the heights.
                    if (std::fabs(d) < 1e-12f) continue;
                    float wa = ((b[2] - c[2]) * (px - c[0]) + (c[0] - b[0]) * (pz - c[2])) / d;
                    float wb = ((c[2] - a[2]) * (px - c[0]) + (a[0] - c[0]) * (pz - c[2])) / d;
                    float wc = 1.0f - wa - wb;
                    // The small tolerance keeps a centre lying exactly on a shared edge from being
                    // missed by both neighbours. Hitting both is harmless to a minimum and
                    // maximum.
                    if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
                    float y = wa * a[1] + wb * b[1] + wc * c[1];
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                }
                // Also rejects a column with no hit, where lo is still +infinity and hi -infinity,
                // and one that only grazes the solid at a single height.
                if (!(hi > lo)) continue;
                // Rounded outwards to whole cells: with a cell height of 0.1, heights 0.04 to 0.95
                // above the grid floor become 0 to 10. The clamp keeps both within what a span can
                // store.
                int smin = Mathf::Clamp(static_cast<int>(std::floor((lo - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
                int smax = Mathf::Clamp(static_cast<int>(std::ceil((hi - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
                if (smax <= smin) continue;
                // When spans merge and their tops differ by no more than walkableClimb, Recast
                // keeps the larger area id. The walkable top face rasterised earlier therefore
                // survives this unwalkable fill.
                rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                          RC_NULL_AREA, cfg.walkableClimb);
            }
    }
}

}  // namespace

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Taken before the new vertices go in; the array holds three floats per vertex, hence the
    // division.
    int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : {a, b, c}) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    // Exchanging the last two corners reverses the normal. An upright triangle has y = 0 and keeps
    // its order; the slope test rejects it either way.
    bool flip = RecastNormal(a, b, c).y < 0.0f;
    triangles.push_back(base);
    triangles.push_back(flip ? base + 2 : base + 1);
    triangles.push_back(flip ? base + 1 : base + 2);
}

// Indices count from the start of points and are shifted by base. The centre must lie inside the
// shape, since it decides which way is out. Unlike AddTriangle, undersides stay facing down and so
// never become walkable.
void NavMeshGeometry::AddConvex(const std::vector<Vector3>& points, const std::vector<int>& indices,
                                const Vector3& center) {
    int base = static_cast<int>(vertices.size() / 3);
    for (auto& v : points) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    int first = static_cast<int>(triangles.size() / 3);
    // An incomplete triple at the end is ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        Vector3 n = RecastNormal(points[a], points[b], points[c]);
        // From the centre to the middle of the face; a normal pointing against it means the face
        // is wound inwards.
        Vector3 out = (points[a] + points[b] + points[c]) / 3.0f - center;
        if (glm::dot(n, out) < 0.0f) std::swap(b, c);
        triangles.push_back(base + a);
        triangles.push_back(base + b);
        triangles.push_back(base + c);
    }
    // Counted from what was actually appended, so the run matches the triangles FillSolids will
    // read.
    solids.push_back({first, static_cast<int>(triangles.size() / 3) - first});
}

void NavMeshGeometry::AddBox(const Matrix4x4& m, const Vector3& center, const Vector3& size) {
    Vector3 h = size * 0.5f;
    std::vector<Vector3> corner(8);
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of i picks the x side, bit 1 y and bit 2 z: corner 5 (binary 101) is +x, -y, +z.
        Vector3 local = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = Vector3(m * Vector4(local, 1.0f));
    }
    // Two triangles per side, in the order -z, +z, -y, +y, -x, +x. A mirroring matrix would turn
    // them inside out, but AddConvex reorients each face after the transform.
    static const std::vector<int> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    AddConvex(corner, faces, Vector3(m * Vector4(center, 1.0f)));
}

Bounds NavMeshGeometry::ComputeBounds() const {
    Bounds b;
    // Without vertices the result is a default Bounds, which says nothing about a place; Bake
    // rejects empty geometry before it gets here.
    if (vertices.empty()) return b;
    Vector3 mn(vertices[0], vertices[1], vertices[2]), mx = mn;
    for (size_t i = 0; i < vertices.size(); i += 3) {
        Vector3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    b.SetMinMax(mn, mx);
    return b;
}

// Floats enter by their bit patterns, so 0.0 and -0.0 give different keys, and so does the same
// geometry appended in another order.
uint64_t NavMeshBuilder::Hash(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    WordHash h;
    h.Value(FormatVersion);
    h.Value(s.agentRadius);
    h.Value(s.agentHeight);
    h.Value(s.agentMaxClimb);
    h.Value(s.agentMaxSlope);
    h.Value(s.cellSize);
    h.Value(s.cellHeight);
    h.Value(s.minRegionArea);
    h.Value(s.useBounds);
    // Unused bounds stay out of the key, so editing them does not force a new bake.
    if (s.useBounds) {
        h.Value(s.bounds.center);
        h.Value(s.bounds.extents);
    }
    // Fixes where the vertex bytes end and the index bytes begin.
    uint64_t counts[2] = {g.vertices.size(), g.triangles.size()};
    h.Value(counts);
    h.Bytes(g.vertices.data(), g.vertices.size() * sizeof(float));
    h.Bytes(g.triangles.data(), g.triangles.size() * sizeof(int));
    h.Bytes(g.solids.data(), g.solids.size() * sizeof(NavMeshGeometry::Solid));
    return h.Final();
}

uint64_t NavMeshBuilder::Checksum(const void* data, size_t size) {
    WordHash h;
    h.Bytes(data, size);
    return h.Final();
}

bool NavMeshBuilder::Bake(const NavMeshGeometry& g, const NavMeshBuildSettings& s, std::vector<uint8_t>& data,
                          std::string& error) {
    // Cleared first, so data is empty after any failure; error is written only on failure.
    data.clear();
    if (g.Empty()) {
        error = "no static geometry to bake";
        return false;
    }
    // The negated comparisons also catch NaN in the three sizes, which a plain <= 0 would let
    // through.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f ||
        s.agentMaxClimb < 0.0f) {
        error = "cell size, cell height and agent height must be positive, radius and climb not negative";
        return false;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = Mathf::Clamp(s.agentMaxSlope, 0.0f, 89.9f);
    // Height and radius round up and climb rounds down, so the grid never promises more room or
    // step than the agent has. The defaults give 20 cells of height, 4 of climb and a radius of 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast counts regions in cells: with cells of 0.5, an area of 2 becomes 8 cells, and the
    // merge limit of 10 becomes 40.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(10.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    Bounds area = g.ComputeBounds();
    if (s.useBounds) {
        Vector3 mn = glm::max(area.Min(), s.bounds.Min()), mx = glm::min(area.Max(), s.bounds.Max());
        // Strictly less, so a flat floor, whose box has no height, still passes.
        if (glm::any(glm::lessThan(mx, mn))) {
            error = "the bounds hold no geometry";
            return false;
        }
        area.SetMinMax(mn, mx);
    }
    Vector3 mn = area.Min(), mx = area.Max();
    // Room above the highest surface for an agent to stand on it.
    mx.y += s.agentHeight;
    // Copies three floats starting at x, so Vector3 must keep x, y and z contiguous.
    std::memcpy(cfg.bmin, &mn.x, sizeof cfg.bmin);
    std::memcpy(cfg.bmax, &mx.x, sizeof cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying, as the product can overflow an int. The limit of 16,777,216
    // columns is a square of about 682 units a side with cells of 1/6.
    if (static_cast<int64_t>(cfg.width) * cfg.height > 4096ll * 4096ll) {
        error = "the area is too large for the cell size";
        return false;
    }

    rcContext ctx(false);
    const int nverts = static_cast<int>(g.vertices.size() / 3);
    const int ntris = static_cast<int>(g.triangles.size() / 3);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return false;
    }
    // Zero means unwalkable; the next call marks only triangles facing up within the slope limit,
    // which is why winding matters.
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nverts, g.triangles.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, g.triangles.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        error = "rasterising the geometry failed";
        return false;
    }
    // Has to come before the filters and the compact field, which read the open space between
    // spans: the hollow inside a solid would otherwise count as floor.
    FillSolids(&ctx, g, cfg, *solid);
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "building the compact height field failed";
        return false;
    }
    // The compact field holds its own data, so the height field's memory can go before the next
    // stages allocate.
    solid.reset();
    // Erosion pulls the edges in by the agent's radius so its centre can follow them. The distance
    // field must then exist before regions are grown from it.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building the walkable regions failed";
        return false;
    }
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "building the contours failed";
        return false;
    }
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = "building the polygons failed";
        return false;
    }
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "building the detail mesh failed";
        return false;
    }
    // Recast treats an empty result as success, so it has to be caught here.
    if (mesh->npolys == 0) {
        error = "nothing is walkable";
        return false;
    }
    // Polygons store 16-bit vertex indices and 0xffff marks an unused corner, so it cannot number
    // a vertex.
    if (mesh->nverts >= 0xffff) {
        error = "too many vertices for one mesh";
        return false;
    }
    // One area (0, "Walkable") whose flag bit is the area mask bit.
    for (int i = 0; i < mesh->npolys; ++i) {
        // The flag is read from the area, so it must be set before the area is overwritten with 0.
        // Area 0 matches mask bit 1 << 0 = 1.
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        mesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // In world units, unlike the cell counts given to Recast above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* out = nullptr;
    int outSize = 0;
    if (!dtCreateNavMeshData(&params, &out, &outSize)) {
        error = "creating the mesh data failed";
        return false;
    }
    // Detour allocated the buffer, so it is copied and then released with Detour's own dtFree.
    data.assign(out, out + outSize);
    dtFree(out);
    return true;
}

}  // namespace gn
