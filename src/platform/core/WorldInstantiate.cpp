// Cloning an object tree (Instantiate): built where nothing is live, then moved into place.
#include <algorithm>

#include "platform/core/FieldTraits.h"
#include "platform/core/World.h"

namespace gn {

GameObject* World::CloneTree(const GameObject* src, Scene* scene, Transform* parent, CloneContext& ctx,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* g = CreateObject(src->name(), scene);
    if (parent) {
        // Attach without recomputing activity: the tree is not live yet.
        std::erase(scene->roots_, g->transform());
        g->transform()->parent_ = parent;
        parent->children_.push_back(g->transform());
    }
    g->SetTag(src->tag());
    g->SetLayer(src->layer());
    g->activeSelf_ = src->activeSelf();
    ctx.map[src] = g;
    ctx.map[src->transform()] = g->transform();
    Transform* st = src->transform();
    g->transform()->localPosition_ = st->localPosition();
    g->transform()->localRotation_ = st->localRotation();
    g->transform()->localScale_ = st->localScale();
    for (size_t i = 1; i < src->components().size(); ++i) {
        const Component* sc = src->components()[i].get();
        if (sc->IsDestroying() || !sc->GetType().create) continue;
        auto* dc = static_cast<Component*>(sc->GetType().create());
        dc->gameObject_ = g;
        g->components_.emplace_back(dc);
        ctx.map[sc] = dc;
        pairs.emplace_back(sc, dc);
    }
    for (Transform* child : st->children()) CloneTree(child->gameObject(), scene, g->transform(), ctx, pairs);
    return g;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool keepWorldPose,
                               const Vector3* position, const Quaternion* rotation, Scene* scene) {
    if (!original) return nullptr;
    // Build in the template holder, where nothing is live, then move into place.
    CloneContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = CloneTree(original, templates_.get(), nullptr, ctx, pairs);
    for (auto& [src, dst] : pairs) {
        auto* sb = dynamic_cast<const Behaviour*>(src);
        auto* db = dynamic_cast<Behaviour*>(dst);
        CopyFields(src->GetType().Fields(), src, dst, ctx);
        if (sb && db) db->enabled_ = sb->enabled_;
    }
    root->SetName(original->name() + "(Clone)");
    Scene* target = parent ? parent->gameObject()->scene() : (scene ? scene : active_);
    std::erase(templates_->roots_, root->transform());
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree);
    for (GameObject* g : subtree) g->scene_ = target;
    Transform* rt = root->transform();
    if (parent) {
        rt->parent_ = parent;
        parent->children_.push_back(rt);
    } else {
        target->roots_.push_back(rt);
    }
    rt->MarkDirty();
    if (position || rotation) {
        if (position) rt->SetPosition(*position);
        if (rotation) rt->SetRotation(*rotation);
    } else if (keepWorldPose || !parent) {
        rt->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
    }
    root->RefreshActive();
    return root;
}

// ------------------------------------------------------------------ free functions

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return World::Current()->Instantiate(original, parent, true, &position, &rotation);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    return World::Current()->Instantiate(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

}  // namespace gn
