#include "platform/render/VisibilitySystem.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace gn {

namespace {

struct View {
    Frustum frustum;
    LayerMask mask;
};

// Renderers are one list for the process, and so are the passes over them.
struct Passes {
    uint32_t count = 0;            // passes so far; a renderer's visibilityPass_ names one
    std::vector<View> last, before;  // the cameras of the last pass and of the one before it
};
Passes& State() {
    static Passes passes;
    return passes;
}

bool Seen(const std::vector<View>& views, const Renderer& r) {
    if (views.empty()) return false;
    const Bounds& b = r.WorldBounds();
    int layer = r.GetGameObject()->Layer();
    for (const View& v : views)
        if (v.mask.Contains(layer) && v.frustum.Intersects(b)) return true;
    return false;
}

bool Listens(const GameObject* g) {
    for (auto& c : g->Components())
        if (c->ListensForVisibility()) return true;
    return false;
}

// What pass number `pass` (the last or the one before) said of a renderer, followed or not.
// Switching a renderer on or off notes it as unseen at the pass before (see below).
bool SaidAt(const Renderer& r, uint32_t pass, uint32_t followedAt, bool followedState, const std::vector<View>& views) {
    if (pass == 0) return false;
    if (followedAt == pass) return followedState;
    return Seen(views, r);
}

}  // namespace

VisibilitySystem::~VisibilitySystem() {
    // The next world's renderers were seen by none of these cameras.
    State().last.clear();
    State().before.clear();
}

void VisibilitySystem::Refresh() {
    Passes& s = State();
    std::swap(s.last, s.before);
    s.last.clear();
    for (Camera* c : Camera::AllCameras())
        if (c->countsForVisibility && c->IsActiveAndEnabled()) s.last.push_back({c->GetFrustum(), c->cullingMask});
    const uint32_t pass = ++s.count;
    if (Component::VisibilityListenerCount() == 0) return;

    changes_.clear();
    for (Renderer* r : Renderer::All()) {
        if (!Listens(r->GetGameObject())) continue;
        // A renderer followed from this pass on starts from what the previous pass saw.
        bool was = SaidAt(*r, pass - 1, r->visibilityPass_, r->isVisible_, s.before);
        bool seen = Seen(s.last, *r);
        r->isVisible_ = was;
        r->visibilityPass_ = pass;
        if (seen != was) changes_.emplace_back(r, seen);
    }
    // Hooks may enable, disable or destroy anything: each change is checked again first.
    auto changes = std::move(changes_);
    changes_.clear();
    for (auto& [ref, seen] : changes) {
        Renderer* r = ref.Get();
        if (!r || !r->IsActiveAndEnabled() || r->isVisible_ == seen) continue;
        r->isVisible_ = seen;
        Raise(r->GetGameObject(), seen);
    }
    if (changes_.empty()) changes_ = std::move(changes);  // keep the capacity
}

bool VisibilitySystem::SeenByLastPass(const Renderer& r) { return Seen(State().last, r); }

bool VisibilitySystem::WasVisible(const Renderer& r) {
    const Passes& s = State();
    return SaidAt(r, s.count, r.visibilityPass_, r.isVisible_, s.last);
}

void VisibilitySystem::RendererEnabled(Renderer* r) {
    // Followed or not, it counts as unseen until the next pass.
    r->isVisible_ = false;
    r->visibilityPass_ = State().count;
}

void VisibilitySystem::RendererDisabled(Renderer* r) {
    // Nobody to tell: skip the test (pooled objects switch on and off all the time).
    if (!Listens(r->GetGameObject())) {
        r->isVisible_ = false;
        r->visibilityPass_ = State().count;
        return;
    }
    bool was = WasVisible(*r);
    r->isVisible_ = false;
    r->visibilityPass_ = State().count;
    if (!was) return;
    Raise(r->GetGameObject(), false);
}

void VisibilitySystem::Raise(GameObject* object, bool visible) {
    std::vector<Ref<Component>> targets;
    targets.reserve(object->Components().size());
    for (auto& c : object->Components()) targets.emplace_back(c.get());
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
