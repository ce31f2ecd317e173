/*
 * Collects the geometry a surface is baked from and passes the surface's own requests on to the
 * navigation system, which holds the mesh. CollectGeometry walks the object hierarchy through
 * CollectFrom, which turns box sources and colliders into world-space solids or loose triangles.
 * GetSettings supplies the matching bake settings. Enabling adds the surface to the system and
 * disabling removes it.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationSystemImpl.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace gn {

// A new CollectObjects value needs its pair here to have a name.
template <>
struct EnumTraits<CollectObjects> {
    static const std::vector<std::pair<std::string, CollectObjects>>& Values() {
        static const std::vector<std::pair<std::string, CollectObjects>> v{{"All", CollectObjects::All},
                                                                           {"Children", CollectObjects::Children}};
        return v;
    }
};

GN_REGISTER(NavMeshSurface)

void NavMeshSurface::Fields(FieldList& f) {
    f.Add("agentRadius", &NavMeshSurface::agentRadius)
        .Add("agentHeight", &NavMeshSurface::agentHeight)
        .Add("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Add("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .Add("cellSize", &NavMeshSurface::cellSize)
        .Add("cellHeight", &NavMeshSurface::cellHeight)
        .Add("minRegionArea", &NavMeshSurface::minRegionArea)
        .Add("useBounds", &NavMeshSurface::useBounds)
        .Add("center", &NavMeshSurface::center)
        .Add("size", &NavMeshSurface::size)
        .Add("collectObjects", &NavMeshSurface::collectObjects)
        .Add("layerMask", &NavMeshSurface::layerMask)
        .Add("buildOnEnable", &NavMeshSurface::buildOnEnable);
}

// Refuses the values Bake would reject, but at validation time. The slope is stricter: Bake clamps
// it, whereas 90 fails here. The negated comparisons catch NaN as well.
void NavMeshSurface::OnValidate() {
    if (!(cellSize > 0.0f) || !(cellHeight > 0.0f)) throw ValidationFailure("cellSize and cellHeight must be positive");
    if (!(agentHeight > 0.0f) || agentRadius < 0.0f || agentMaxClimb < 0.0f)
        throw ValidationFailure("agentHeight must be positive, agentRadius and agentMaxClimb not negative");
    if (agentMaxSlope < 0.0f || agentMaxSlope >= 90.0f) throw ValidationFailure("agentMaxSlope must be in 0..90");
    if (useBounds && glm::any(glm::lessThanEqual(size, Vector3(0.0f))))
        throw ValidationFailure("size must be positive when useBounds is set");
}

void NavMeshSurface::OnEnable() { World::Current()->GetSystem<NavigationSystem>().AddSurface(this); }

void NavMeshSurface::OnDisable() {
    // The system is looked up and tested for null, so nothing happens when the world has none.
    if (auto* sys = World::Current()->FindSystem<NavigationSystem>()) sys->RemoveSurface(this);
}

bool NavMeshSurface::BuildNavMesh() { return World::Current()->GetSystem<NavigationSystem>().BuildSurface(this); }

void NavMeshSurface::RemoveData() {
    if (auto* sys = World::Current()->FindSystem<NavigationSystem>())
        if (sys->GetImpl().meshSurface == this) sys->GetImpl().FreeMesh();
}

namespace {

// Absolute values, so a mirroring scale still gives a positive size: (-3, 1, 2) gives 3.
float MaxAbs(const Vector3& v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

// A capsule (a sphere when the ends meet) as a closed low-poly solid. Every capsule has
// the same rings and triangles, so their angles and indices are worked out once (with the
// very same arithmetic, so the points and the mesh key come out as they always did).
void AddCapsule(NavMeshGeometry& geometry, const Vector3& a, const Vector3& b, float r) {
    // Together with the two poles this makes 66 points: 0 is the pole at a, 1 to 64 are the rings,
    // and 65 is the pole at b.
    constexpr int kSegments = 8, kRings = 8;
    struct Shape {
        float cosPhi[kRings], sinPhi[kRings], cosTheta[kSegments], sinTheta[kSegments];
        std::vector<int> tris;
    };
    static const Shape shape = [] {
        Shape s;
        // The equator appears twice because ring 3 belongs to end a and ring 4 to end b; the band
        // between them is the straight wall. For a sphere the two coincide, and that band
        // collapses to triangles without area, which add nothing.
        const float latitudes[] = {-67.5f, -45.0f, -22.5f, 0.0f, 0.0f, 22.5f, 45.0f, 67.5f};
        for (int ring = 0; ring < kRings; ++ring) {
            float phi = latitudes[ring] * Mathf::Deg2Rad;
            s.cosPhi[ring] = std::cos(phi);
            s.sinPhi[ring] = std::sin(phi);
        }
        for (int k = 0; k < kSegments; ++k) {
            float theta = 2.0f * Mathf::Pi * k / kSegments;
            s.cosTheta[k] = std::cos(theta);
            s.sinTheta[k] = std::sin(theta);
        }
        const int top = 1 + kRings * kSegments;
        // Wraps round the ring, so segment 8 is segment 0 again: at(0, 8) is point 1.
        auto at = [](int ring, int k) { return 1 + ring * kSegments + (k % kSegments); };
        // Each segment gives one triangle at either pole and two in each of the seven bands, 128
        // in all. Winding is left to AddConvex.
        for (int k = 0; k < kSegments; ++k) {
            s.tris.insert(s.tris.end(), {0, at(0, k), at(0, k + 1)});
            s.tris.insert(s.tris.end(), {top, at(7, k + 1), at(7, k)});
            for (int ring = 0; ring < 7; ++ring) {
                s.tris.insert(s.tris.end(), {at(ring, k), at(ring + 1, k), at(ring + 1, k + 1)});
                s.tris.insert(s.tris.end(), {at(ring, k), at(ring + 1, k + 1), at(ring, k + 1)});
            }
        }
        return s;
    }();
    // Coinciding ends have no direction and normalising a zero vector gives NaN, so a sphere takes
    // the up axis.
    Vector3 axis = glm::distance(a, b) > 1e-5f ? glm::normalize(b - a) : Vec3::up;
    // The cross product with up vanishes for an upright axis, so a steep one takes the right
    // vector instead.
    Vector3 side = std::fabs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Vec3::up)) : Vec3::right;
    Vector3 other = glm::cross(axis, side);
    std::vector<Vector3> points;
    points.reserve(2 + kRings * kSegments);
    // Points must be added in the order the shared indices expect: pole at a, rings from a to b,
    // pole at b.
    points.push_back(a - axis * r);
    for (int ring = 0; ring < kRings; ++ring) {
        Vector3 c = ring < 4 ? a : b;
        for (int k = 0; k < kSegments; ++k)
            points.push_back(c + r * (shape.cosPhi[ring] * (shape.cosTheta[k] * side + shape.sinTheta[k] * other) +
                                      shape.sinPhi[ring] * axis));
    }
    points.push_back(b + axis * r);
    // The midpoint lies inside the capsule, as AddConvex needs to tell outward from inward.
    geometry.AddConvex(points, shape.tris, (a + b) * 0.5f);
}

// Colliders of objects without a rigid body are the level's static geometry.
// Colliders of bodies move, so they are not baked; an obstacle's are, kinematic or not.
void AddCollider(const Collider& collider, NavMeshGeometry& geometry, bool onBodiesToo = false) {
    ColliderShape s = collider.Shape();
    // Searches the parents too, so a collider on a child of a moving body is left out. Mesh shapes
    // pass whether or not there is a body.
    if (!onBodiesToo && s.kind != ColliderShape::Mesh && collider.GetComponentInParent<Rigidbody>()) return;
    const Transform* t = collider.GetTransform();
    switch (s.kind) {
        case ColliderShape::Box:
            geometry.AddBox(t->LocalToWorldMatrix(), s.center, s.size);
            break;
        case ColliderShape::Sphere: {
            Vector3 c = t->TransformPoint(s.center);
            // The same point serves as both ends. A sphere stays round under uneven scale by
            // taking the largest axis: radius 0.5 at scale (1, 3, 2) becomes 1.5.
            AddCapsule(geometry, c, c, s.radius * MaxAbs(t->LossyScale()));
            break;
        }
        case ColliderShape::Capsule: {
            // Scaled as the physics shape: the radius by the widest cross axis.
            Vector3 scale = t->LossyScale();
            int axis = std::clamp(s.direction, 0, 2);
            float across = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, std::fabs(scale[i]));
            float r = s.radius * across;
            // The height includes both caps, so the radius comes off each half. Radius 0.5 and
            // height 2 along y at scale (1, 2, 3) give r = 1.5 and half = 2 - 1.5 = 0.5. A capsule
            // wider than it is tall stops at 0 and becomes a sphere.
            float half = std::max(0.0f, s.height * std::fabs(scale[axis]) * 0.5f - r);
            Vector3 dir(0.0f);
            dir[axis] = 1.0f;
            // The direction is only rotated, not scaled, since half already includes the scale
            // along the axis.
            Vector3 c = t->TransformPoint(s.center), d = t->Rotation() * dir;
            AddCapsule(geometry, c - d * half, c + d * half, r);
            break;
        }
        case ColliderShape::Mesh: {
            if (!s.vertices || !s.triangles) break;
            const Matrix4x4& m = t->LocalToWorldMatrix();
            const auto& v = *s.vertices;
            const auto& idx = *s.triangles;
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                // A triple with an index outside the vertex list is skipped on its own; the rest
                // of the mesh is still collected.
                if (idx[i] < 0 || idx[i + 1] < 0 || idx[i + 2] < 0 || size_t(idx[i]) >= v.size() ||
                    size_t(idx[i + 1]) >= v.size() || size_t(idx[i + 2]) >= v.size())
                    continue;
                // Added as loose triangles, because a mesh need not be closed or convex; the bake
                // therefore does not fill its inside.
                geometry.AddTriangle(Vector3(m * Vector4(v[idx[i]], 1.0f)), Vector3(m * Vector4(v[idx[i + 1]], 1.0f)),
                                     Vector3(m * Vector4(v[idx[i + 2]], 1.0f)));
            }
            break;
        }
    }
}

void CollectFrom(const GameObject* g, const LayerMask& mask, NavMeshGeometry& geometry, bool withObstacles,
                 bool inObstacle = false) {
    // An inactive object cuts off its whole subtree.
    if (!g->ActiveInHierarchy()) return;
    // An obstacle and what it holds are carved in afterwards, not baked with the scene.
    if (auto* obstacle = g->GetComponent<NavMeshObstacle>(); obstacle && obstacle->Enabled()) {
        // Returning here leaves out the children as well. A disabled obstacle doesn't get this far
        // and is collected like any other object.
        if (!withObstacles) return;
        // Handed down to the children, so colliders below an obstacle are taken even when they
        // belong to a rigid body.
        inObstacle = true;
    }
    // The mask covers only this object's own components; children are visited regardless and
    // tested on their own layers.
    if (mask.Contains(g->Layer())) {
        for (const auto& c : g->Components()) {
            const TypeInfo& type = c->Type();
            if (type.IsA(NavMeshSource::StaticType())) {
                auto* source = static_cast<const NavMeshSource*>(c.get());
                if (!source->Enabled()) continue;
                const Matrix4x4& m = g->GetTransform()->LocalToWorldMatrix();
                // With no boxes listed, the matrix alone gives a unit box its place and size.
                if (source->boxes.empty())
                    geometry.AddBox(m, Vector3(0.0f), Vector3(1.0f));
                else
                    for (const NavMeshBox& b : source->boxes) geometry.AddBox(m, b.center, b.size);
            } else if (type.IsA(Collider::StaticType())) {
                auto* collider = static_cast<const Collider*>(c.get());
                // Triggers block nothing, so they leave no mark on the mesh.
                if (collider->Enabled() && !collider->IsTrigger()) AddCollider(*collider, geometry, inObstacle);
            }
        }
    }
    for (Transform* child : g->GetTransform()->Children())
        CollectFrom(child->GetGameObject(), mask, geometry, withObstacles, inObstacle);
}

}  // namespace

void NavMeshSurface::CollectGeometry(NavMeshGeometry& geometry, bool withObstacles) const {
    // Room for an open map's worth up front: the vectors then grow without copying, and
    // what a small scene leaves unused is never touched (so never mapped in).
    geometry.vertices.reserve(size_t{1} << 20);
    geometry.triangles.reserve(size_t{1} << 20);
    geometry.solids.reserve(size_t{1} << 14);
    // Walked in hierarchy order, so the same scene always gives the same bytes (and hash).
    if (collectObjects == CollectObjects::Children) {
        // The walk starts at the surface's own object, so its own components count along with its
        // children's.
        CollectFrom(GetGameObject(), layerMask, geometry, withObstacles);
        return;
    }
    // An object outside any scene adds nothing, and Bake then reports that there is no geometry.
    if (Scene* scene = GetGameObject()->GetScene())
        for (Transform* root : scene->Roots()) CollectFrom(root->GetGameObject(), layerMask, geometry, withObstacles);
}

void NavMeshSurface::GetSettings(NavMeshBuildSettings& s) const {
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    s.useBounds = useBounds;
    // Centre and size are local to the surface, while the bake works in world space. When unused,
    // s.bounds is left as it was; neither Bake nor Hash reads it then.
    if (useBounds) s.bounds = Bounds(center, size).Transformed(GetTransform()->LocalToWorldMatrix());
}

}  // namespace gn
