// Cloning an object tree (Instantiate): built where nothing is live, then moved into place.
#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/World.h"

namespace gn {

// Copies the structure but not the field values: each cloned component is noted in pairs, and
// ctx.map links originals to copies. Instantiate copies the fields afterwards, when the map covers
// the whole tree, including objects cloned late in the recursion.
GameObject* World::CloneTree(const GameObject* src, Scene* scene, Transform* parent, CloneContext& ctx,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* g = CreateObject(src->Name(), scene);
    if (parent) {
        // Attach without recomputing activity: the tree is not live yet.
        std::erase(scene->roots_, g->GetTransform());
        g->GetTransform()->parent_ = parent;
        parent->children_.push_back(g->GetTransform());
    }
    g->SetTag(src->Tag());
    g->SetLayer(src->Layer());
    // Written straight to the field; the activity that follows from it is worked out by
    // RefreshActive at the end of Instantiate.
    g->activeSelf_ = src->ActiveSelf();
    ctx.map[src] = g;
    ctx.map[src->GetTransform()] = g->GetTransform();
    Transform* st = src->GetTransform();
    g->GetTransform()->localPosition_ = st->LocalPosition();
    g->GetTransform()->localRotation_ = st->LocalRotation();
    g->GetTransform()->localScale_ = st->LocalScale();
    // Slot 0 is the Transform, which the new object already has, so its pose is copied by hand
    // above and the loop starts at 1.
    for (size_t i = 1; i < src->Components().size(); ++i) {
        const Component* sc = src->Components()[i].get();
        // Components skipped here get no entry in the map or in pairs.
        if (sc->IsDestroying() || !sc->Type().create) continue;
        auto* dc = static_cast<Component*>(sc->Type().create());
        dc->gameObject_ = g;
        g->components_.emplace_back(dc);
        ctx.map[sc] = dc;
        pairs.emplace_back(sc, dc);
    }
    for (Transform* child : st->Children()) CloneTree(child->GetGameObject(), scene, g->GetTransform(), ctx, pairs);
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
        auto* sb = src->IsBehaviour() ? static_cast<const Behaviour*>(src) : nullptr;
        auto* db = dst->IsBehaviour() ? static_cast<Behaviour*>(dst) : nullptr;
        CopyFields(src->Type().Fields(), src, dst, ctx);
        // The enabled flag is carried over separately and without EnableBehaviour, as the clone is
        // not live yet.
        if (sb && db) db->enabled_ = sb->enabled_;
    }
    root->SetName(original->Name() + "(Clone)");
    // A parent's scene wins over the scene argument, which wins over the active scene.
    Scene* target = parent ? parent->GetGameObject()->GetScene() : (scene ? scene : active_);
    std::erase(templates_->roots_, root->GetTransform());
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree);
    for (GameObject* g : subtree) g->scene_ = target;
    Transform* rt = root->GetTransform();
    if (parent) {
        rt->parent_ = parent;
        parent->children_.push_back(rt);
    } else {
        target->roots_.push_back(rt);
    }
    // The parent and local pose were written directly into the fields, so the transform is marked
    // by hand before a world pose is set.
    rt->MarkDirty();
    // Take an original at local x 1 under a parent at x 10, and a new parent at x 5, all unrotated
    // and unscaled. With keepWorldPose the clone stands at world x 11, without it at 6. An
    // explicit position or rotation replaces that choice, and a missing one of the two leaves the
    // copied local value.
    if (position || rotation) {
        if (position) rt->SetPosition(*position);
        if (rotation) rt->SetRotation(*rotation);
    } else if (keepWorldPose || !parent) {
        rt->SetPositionAndRotation(original->GetTransform()->Position(), original->GetTransform()->Rotation());
    }
    // Comes last, so that whatever activation runs finds fields, scene, parent and pose in place.
    root->RefreshActive();
    return root;
}

// ------------------------------------------------------------------ free functions

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    // The true has no effect here, because a given position and rotation take precedence over
    // keepWorldPose.
    return World::Current()->Instantiate(original, parent, true, &position, &rotation);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    return World::Current()->Instantiate(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

}  // namespace gn
