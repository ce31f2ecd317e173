/*
 * Keeps the list of enabled renderers and the default ways to box and draw one. Switching on
 * enters the renderer in that list, watches its transform and tells the culling grid and the
 * visibility system; switching off takes it out of each again. Its index in the list doubles as
 * the mark of being enabled, which IsVisible and OnDisable both read.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/render/RendererGrid.h"
#include "platform/render/VisibilitySystem.h"

namespace gn {

GN_REGISTER(Renderer)

void Renderer::Fields(FieldList& f) {
    f.Add("castShadows", &Renderer::castShadows)
        .Add("receiveShadows", &Renderer::receiveShadows)
        .Add("sortingOrder", &Renderer::sortingOrder);
}

Bounds Renderer::GetBounds() const {
    Bounds b;
    b.center = GetTransform()->Position();
    b.extents = Vector3(0.5f) * GetTransform()->LossyScale();
    return b;
}

// Asking also records the pose, so a second call at the same pose returns false. A caller that
// gets true must measure the box again, as WorldBounds does.
bool Renderer::BoundsChanged() const {
    const uint32_t pose = GetTransform()->PoseVersion();
    if (pose == boundsPose_) return false;
    boundsPose_ = pose;
    return true;
}

// Dropping boundsKnown_ forces a new box although the pose is unchanged. While disabled the
// renderer has no grid slot, so only the kept box is dropped.
void Renderer::NoteBoundsChanged() {
    boundsKnown_ = false;
    if (gridSlot_ != UINT32_MAX) RendererGrid::Get().Changed(this);
}

namespace {
std::vector<std::pair<const TypeInfo*, Renderer::Drawer>>& Drawers() {
    static std::vector<std::pair<const TypeInfo*, Renderer::Drawer>> drawers;
    return drawers;
}
}  // namespace

void Renderer::RegisterDrawer(const TypeInfo& type, Drawer drawer) {
    for (auto& [t, d] : Drawers())
        if (t == &type) {
            d = drawer;
            return;
        }
    Drawers().emplace_back(&type, drawer);
}

void Renderer::CollectDraws(RenderQueue& queue) const {
    const TypeInfo* type = &Type();
    // Types match by identity: a derived type does not inherit its base's drawer, and without a
    // match nothing is queued.
    for (auto& [t, d] : Drawers())
        if (t == type) {
            d(*this, queue);
            return;
        }
}

std::vector<Renderer*>& Renderer::Registry() {
    static std::vector<Renderer*> all;
    return all;
}
const std::vector<Renderer*>& Renderer::All() { return Registry(); }

// Each renderer knows its place in the list, so switching one off (pooled bullets do
// that all the time) is no search over every renderer of the scene.
void Renderer::OnEnable() {
    auto& r = Registry();
    registrySlot_ = r.size();
    r.push_back(this);
    GetTransform()->AddWatcher();
    RendererGrid::Get().Add(this);
    VisibilitySystem::RendererEnabled(this);
}

bool Renderer::IsVisible() const { return registrySlot_ != kNoSlot && VisibilitySystem::WasVisible(*this); }
void Renderer::OnDisable() {
    auto& r = Registry();
    if (registrySlot_ < r.size() && r[registrySlot_] == this) {
        // The last renderer fills the gap: taking slot 1 out of five moves slot 4 into 1, so the
        // order of All() is not stable.
        r[registrySlot_] = r.back();
        r[registrySlot_]->registrySlot_ = registrySlot_;
        r.pop_back();
    }
    // Keeps AddWatcher and RemoveWatcher paired when OnDisable runs without an OnEnable before it.
    if (registrySlot_ != kNoSlot) GetTransform()->RemoveWatcher();
    registrySlot_ = kNoSlot;
    RendererGrid::Get().Remove(this);
    // Out of view once not drawn (deactivated or destroyed objects included).
    VisibilitySystem::RendererDisabled(this);
}

}  // namespace gn
