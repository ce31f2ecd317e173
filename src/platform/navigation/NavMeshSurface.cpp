#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationSystemImpl.h"

namespace gn {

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
    if (auto* sys = World::Current()->FindSystem<NavigationSystem>()) sys->RemoveSurface(this);
}

bool NavMeshSurface::BuildNavMesh() { return World::Current()->GetSystem<NavigationSystem>().BuildSurface(this); }

void NavMeshSurface::RemoveData() {
    if (auto* sys = World::Current()->FindSystem<NavigationSystem>())
        if (sys->impl().meshSurface == this) sys->impl().FreeMesh();
}

namespace {

void CollectFrom(const GameObject* g, const LayerMask& mask, NavMeshGeometry& geometry) {
    if (!g->activeInHierarchy()) return;
    if (mask.Contains(g->layer())) {
        for (const auto& c : g->components()) {
            if (c->GetType().IsA(NavMeshSource::StaticType())) {
                auto* source = static_cast<const NavMeshSource*>(c.get());
                if (!source->enabled()) continue;
                const Matrix4x4& m = g->transform()->localToWorldMatrix();
                if (source->boxes.empty())
                    geometry.AddBox(m, Vector3(0.0f), Vector3(1.0f));
                else
                    for (const NavMeshBox& b : source->boxes) geometry.AddBox(m, b.center, b.size);
            }
        }
    }
    for (Transform* child : g->transform()->children()) CollectFrom(child->gameObject(), mask, geometry);
}

}  // namespace

void NavMeshSurface::CollectGeometry(NavMeshGeometry& geometry) const {
    // Walked in hierarchy order, so the same scene always gives the same bytes (and hash).
    if (collectObjects == CollectObjects::Children) {
        CollectFrom(gameObject(), layerMask, geometry);
        return;
    }
    if (Scene* scene = gameObject()->scene())
        for (Transform* root : scene->roots()) CollectFrom(root->gameObject(), layerMask, geometry);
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
    if (useBounds) s.bounds = Bounds(center, size).Transformed(transform()->localToWorldMatrix());
}

}  // namespace gn
