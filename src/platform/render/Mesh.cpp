/*
 * Builds the built-in shapes as indexed triangle lists and looks after the derived data of a mesh,
 * its bounds and its flat normals. Primitive creates a shape on first request through
 * BuildPrimitive, which points a Builder at an empty mesh, lets the shape generators append
 * vertices and triangles to it, and computes the bounds last. Round shapes come from a profile of
 * radius and height that is swept around Y, with flat caps added where the profile leaves an
 * opening. The enum order, the name list and the cache slots share one numbering, so they have to
 * change together.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

namespace gn {

// Must be run again after vertices change, because the box is stored rather than derived on
// demand. An empty mesh gets a default Bounds.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 mn = vertices[0].position, mx = mn;
    for (auto& v : vertices) {
        mn = glm::min(mn, v.position);
        mx = glm::max(mx, v.position);
    }
    bounds_.SetMinMax(mn, mx);
}

// Gives every triangle three vertices of its own, so the vertex count becomes the index count: 8
// shared cube corners with 36 indices turn into 36 vertices. Normals follow the winding of the
// indices, and texture coordinates are kept. Vertices that no triangle uses disappear, so the
// stored bounds may need recalculating afterwards.
void Mesh::MakeFlatShaded() {
    std::vector<MeshVertex> flat;
    flat.reserve(indices.size());
    // Writing the test as i + 2 < size avoids the unsigned wrap that size - 2 would give on a
    // short list. One or two leftover indices are dropped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshVertex a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        float len = glm::length(n);
        // A triangle with practically no area has no usable direction, so it gets an up normal
        // instead of a division by nearly zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
        a.normal = b.normal = c.normal = n;
        flat.push_back(a);
        flat.push_back(b);
        flat.push_back(c);
    }
    // The old vertices are replaced only now, since the loop above still looks them up through the
    // old indices.
    vertices = std::move(flat);
    indices.resize(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint32_t>(i);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects triangles and winds each one so its face normal agrees with the vertex
// normals: every generator below can then list corners in any order.
struct Builder {
    Mesh& mesh;
    // Appends a vertex and returns its index for use in Tri or Quad. The normal may have any
    // length except zero, which cannot be normalised.
    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        mesh.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& va = mesh.vertices[a];
        const auto& vb = mesh.vertices[b];
        const auto& vc = mesh.vertices[c];
        Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        // The summed vertex normals stand for the outside. The Quad primitive shows the swap: its
        // first triangle has edges (1, 0, 0) and (1, 1, 0), whose cross product is (0, 0, 1),
        // while its normals point to -Z, so the dot product is negative and b and c change places.
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // Splits along the a-c diagonal, so the corners must follow the outline in either direction; a
    // crossed order would give overlapping triangles.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

void BuildBox(Builder& b) {
    const std::array<Vector3, 6> normals = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                            Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // The first face axis must not be parallel to the normal, so the Y faces take X and the
        // others take Y. For n = (1, 0, 0) this gives u = (0, 1, 0) and v = (0, 0, 1), with
        // corners from (0.5, -0.5, -0.5) to (0.5, 0.5, 0.5). Faces share no vertices, which keeps
        // the edges hard.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        Vector3 c = n * 0.5f;
        uint32_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
}

// A ring-by-ring surface of revolution around Y: profile points (radius, height, normal).
struct ProfilePoint {
    float radius, y;
    Vector2 normal;  // (outward, up)
};

// Lays one ring of vertices per profile point, then joins neighbouring rings. The profile needs at
// least two points, because the v coordinate divides by its size minus one.
void BuildRevolution(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t first = static_cast<uint32_t>(b.mesh.vertices.size());
    for (size_t r = 0; r < profile.size(); ++r) {
        // The loop includes s == segments, so the seam has two vertices at the same place, one
        // with u = 0 and one with u = 1. Sharing them would squeeze the whole texture backwards
        // into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float cx = std::cos(a), cz = std::sin(a);
            const ProfilePoint& p = profile[r];
            Vector3 n(cx * p.normal.x, p.normal.y, cz * p.normal.x);
            // A profile normal of about zero would fail in Add, so it is replaced by straight up
            // or down.
            if (glm::length(n) < 1e-6f) n = Vector3(0, p.normal.y >= 0 ? 1.0f : -1.0f, 0);
            b.Add({cx * p.radius, p.y, cz * p.radius}, n,
                  {static_cast<float>(s) / segments, static_cast<float>(r) / (profile.size() - 1)});
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 16 segments the stride is 17, so ring 0, segment 0 of an empty mesh joins
            // vertices 0, 1, 18 and 17. Adding first keeps this right when the mesh already holds
            // vertices.
            uint32_t i0 = first + static_cast<uint32_t>(r) * stride + s;
            uint32_t i1 = i0 + 1, i2 = i0 + stride + 1, i3 = i0 + stride;
            // At a pole the whole ring falls on one point, and a quad there would include a
            // triangle without area, so just the other half is emitted. The comparison has a
            // tolerance because the cosine of a float half pi is not exactly zero.
            bool degenerateLow = profile[r].radius < 1e-6f, degenerateHigh = profile[r + 1].radius < 1e-6f;
            if (degenerateLow && degenerateHigh) continue;
            if (degenerateLow) b.Tri(i0, i2, i3);
            else if (degenerateHigh) b.Tri(i0, i1, i2);
            else b.Quad(i0, i1, i2, i3);
        }
    }
}

// Makes its own rim vertices instead of reusing those of the side wall, since the two need
// different normals at the same place. The sign of up also decides which way Tri winds the fan.
void BuildCap(Builder& b, float y, float radius, float up, int segments) {
    uint32_t centre = b.Add({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        ring.push_back(b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, {0, up, 0},
                             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
    }
    for (int s = 0; s < segments; ++s) b.Tri(centre, ring[s], ring[s + 1]);
}

// Appends rings + 1 points from the equator to the pole. For the lower half that means downwards,
// so callers reverse it to get a profile running from bottom to top.
void AddHemisphere(std::vector<ProfilePoint>& out, float centreY, float radius, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;  // 0 at the equator
        float phi = t * kPi * 0.5f;
        float r = std::cos(phi) * radius, dy = std::sin(phi) * radius;
        ProfilePoint p{r, top ? centreY + dy : centreY - dy, {std::cos(phi), top ? std::sin(phi) : -std::sin(phi)}};
        out.push_back(p);
    }
}

}  // namespace

std::unique_ptr<Mesh> BuildPrimitive(PrimitiveType type) {
    auto mesh = std::make_unique<Mesh>();
    Builder b{*mesh};
    const int segments = 16;
    switch (type) {
        case PrimitiveType::Cube:
            mesh->name = "Cube";
            BuildBox(b);
            break;
        case PrimitiveType::Sphere: {
            mesh->name = "Sphere";
            std::vector<ProfilePoint> profile;
            std::vector<ProfilePoint> lower;
            AddHemisphere(lower, 0.0f, 0.5f, false, 6);
            for (auto it = lower.rbegin(); it != lower.rend(); ++it) profile.push_back(*it);
            std::vector<ProfilePoint> upper;
            AddHemisphere(upper, 0.0f, 0.5f, true, 6);
            // Skips the upper equator because the lower half already ends on it. With 6 rings that
            // leaves 7 + 6 = 13 profile points.
            profile.insert(profile.end(), upper.begin() + 1, upper.end());
            BuildRevolution(b, profile, segments);
            break;
        }
        case PrimitiveType::Capsule: {
            mesh->name = "Capsule";
            std::vector<ProfilePoint> lower, upper, profile;
            AddHemisphere(lower, -0.5f, 0.5f, false, 5);
            AddHemisphere(upper, 0.5f, 0.5f, true, 5);
            for (auto it = lower.rbegin(); it != lower.rend(); ++it) profile.push_back(*it);
            // Both equators stay here: they lie at y = -0.5 and y = 0.5, and the band between them
            // is the straight side of the capsule.
            profile.insert(profile.end(), upper.begin(), upper.end());
            BuildRevolution(b, profile, segments);
            break;
        }
        case PrimitiveType::Cylinder:
            mesh->name = "Cylinder";
            BuildRevolution(b, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}}, segments);
            BuildCap(b, 1.0f, 0.5f, 1.0f, segments);
            BuildCap(b, -1.0f, 0.5f, -1.0f, segments);
            break;
        case PrimitiveType::Cone: {
            mesh->name = "Cone";
            // Height 1 from y -0.5 (base) to 0.5 (tip); slant normals.
            Vector2 n = glm::normalize(Vector2(1.0f, 0.5f));
            BuildRevolution(b, {{0.5f, -0.5f, n}, {0.0f, 0.5f, n}}, segments);
            BuildCap(b, -0.5f, 0.5f, -1.0f, segments);
            break;
        }
        case PrimitiveType::Plane: {
            mesh->name = "Plane";
            const int cells = 10;
            for (int z = 0; z <= cells; ++z)
                for (int x = 0; x <= cells; ++x)
                    b.Add({-5.0f + x, 0.0f, -5.0f + z}, {0, 1, 0},
                          {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
            for (int z = 0; z < cells; ++z)
                for (int x = 0; x < cells; ++x) {
                    // Rows hold 11 vertices, so cell x = 3, z = 2 starts at 25 and uses 25, 26, 37
                    // and 36. This counts from zero and therefore relies on the mesh being empty
                    // beforehand.
                    uint32_t i0 = z * (cells + 1) + x;
                    b.Quad(i0, i0 + 1, i0 + cells + 2, i0 + cells + 1);
                }
            break;
        }
        case PrimitiveType::Quad: {
            mesh->name = "Quad";
            Vector3 n(0, 0, -1);
            uint32_t i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
            uint32_t i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
            uint32_t i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
            uint32_t i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
            b.Quad(i0, i1, i2, i3);
            break;
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

// The order must match PrimitiveType, because PrimitiveFromName casts the position in this list to
// the enum.
const std::vector<std::string>& Mesh::PrimitiveNames() {
    static const std::vector<std::string> names = {"Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad"};
    return names;
}

// Matching is exact, including case, and out is left untouched when the name is not found.
bool Mesh::PrimitiveFromName(const std::string& name, PrimitiveType& out) {
    const auto& names = PrimitiveNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            out = static_cast<PrimitiveType>(i);
            return true;
        }
    return false;
}

const Mesh* Mesh::Primitive(PrimitiveType type) {
    // One slot per enum value, so a new primitive needs a larger array as well. The slots keep
    // ownership; callers get a pointer to a mesh that is shared by all users of that shape.
    static std::array<std::unique_ptr<Mesh>, 7> built;
    auto& slot = built[static_cast<size_t>(type)];
    if (!slot) slot = BuildPrimitive(type);
    return slot.get();
}

}  // namespace gn
