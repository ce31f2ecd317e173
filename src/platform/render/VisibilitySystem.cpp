#include "platform/render/VisibilitySystem.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace gn {

void VisibilitySystem::Refresh() {
    views_.clear();
    for (Camera* c : Camera::allCameras())
        if (c->countsForVisibility && c->isActiveAndEnabled()) views_.push_back({c->frustum(), c->cullingMask});

    changes_.clear();
    for (Renderer* r : Renderer::All()) {
        bool seen = false;
        if (!views_.empty()) {
            Bounds b = r->bounds();
            int layer = r->gameObject()->layer();
            for (const View& v : views_)
                if (v.mask.Contains(layer) && v.frustum.Intersects(b)) {
                    seen = true;
                    break;
                }
        }
        if (seen != r->isVisible_) changes_.emplace_back(r, seen);
    }
    // Hooks may enable, disable or destroy anything: each change is checked again first.
    auto changes = std::move(changes_);
    changes_.clear();
    for (auto& [ref, seen] : changes) {
        Renderer* r = ref.Get();
        if (!r || !r->isActiveAndEnabled() || r->isVisible_ == seen) continue;
        r->isVisible_ = seen;
        Raise(r->gameObject(), seen);
    }
    if (changes_.empty()) changes_ = std::move(changes);  // keep the capacity
}

void VisibilitySystem::RendererDisabled(Renderer* r) {
    if (!r->isVisible_) return;
    r->isVisible_ = false;
    Raise(r->gameObject(), false);
}

void VisibilitySystem::Raise(GameObject* object, bool visible) {
    std::vector<Ref<Component>> targets;
    targets.reserve(object->components().size());
    for (auto& c : object->components()) targets.emplace_back(c.get());
    for (auto& t : targets) {
        Component* c = t.Get();
        if (!c) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

}  // namespace gn
