/*
 * Lends out copies of one template and takes them back through a queue of inactive objects. The
 * fill makes the copies once and queues the pool's children; a take uses the head of the queue or
 * makes one more copy, and a return hides the object and queues it again. The queue and the table
 * of handle keys change together, which is how a second return of the same object is noticed.
 */
#include "game/frame/ObjectPool.h"

#include "game/frame/OnHitEffectCarrier.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(ObjectPool)

void ObjectPool::Fields(FieldList& f) {
    f.Add("objectTemplate", &ObjectPool::objectTemplate).Add("amountOfObjects", &ObjectPool::amountOfObjects);
}

// The slot sits in the high 32 bits and the generation in the low ones: slot 5, generation 2 gives
// 0x500000002. A later object in the same slot has another generation, so it does not match an old
// entry.
uint64_t ObjectPool::Key(const GameObject* g) {
    return (static_cast<uint64_t>(g->InstanceID()) << 32) | g->HandleGeneration();
}

bool ObjectPool::IsQueued(const GameObject* g) const {
    const size_t slot = g->InstanceID();
    // The first comparison must stay first: the subtraction is unsigned and would wrap for a slot
    // below the base.
    return slot >= queuedBase_ && slot - queuedBase_ < queued_.size() && queued_[slot - queuedBase_] == Key(g);
}

void ObjectPool::SetQueued(const GameObject* g, bool queued) {
    const size_t slot = g->InstanceID();
    if (queued_.empty()) queuedBase_ = slot;
    if (slot < queuedBase_) {
        if (!queued) return;
        // Rows are added in front to reach a lower slot: with base 100, slot 97 inserts three
        // zeros, the base becomes 97 and the row is 0.
        queued_.insert(queued_.begin(), queuedBase_ - slot, 0);
        queuedBase_ = slot;
    }
    const size_t row = slot - queuedBase_;
    if (row >= queued_.size()) {
        if (!queued) return;
        queued_.resize(row + 1, 0);
    }
    queued_[row] = queued ? Key(g) : 0;
}

GameObject* ObjectPool::MakeCopy() {
    GameObject* tmpl = objectTemplate.Get();
    if (!tmpl) {
        Log::Warn("pool {} has no template", Name());
        return nullptr;
    }
    // Copies live under the pool, so effects set on the pool's children reach them all.
    GameObject* copy = Instantiate(tmpl, GetTransform(), false);
    copy->SetName(tmpl->Name());
    return copy;
}

void ObjectPool::Awake() { MakeCopiesIfFirstActive(); }

void ObjectPool::MakeCopiesIfFirstActive() {
    if (filled_ || !GetGameObject()->ActiveInHierarchy()) return;
    // Set before copying, so a call made while the copies are built returns at once.
    filled_ = true;
    for (int i = 0; i < amountOfObjects; ++i) {
        GameObject* copy = MakeCopy();
        if (!copy) break;
        copy->GetTransform()->SetPositionAndRotation(Vec3::zero, Quat::identity);
    }
    auto children = GetTransform()->Children();
    for (Transform* child : children)
        if (!lentBeforeFill_.count(Key(child->GetGameObject()))) PutBackInPool(child->GetGameObject());
    lentBeforeFill_.clear();
}

void ObjectPool::TakeOverCarriedState(GameObject* copy) {
    Transform* first = GetTransform()->ChildCount() > 0 ? GetTransform()->GetChild(0) : nullptr;
    if (!first || first->GetGameObject() == copy) return;
    // Components in the same order on both: they are copies of one template.
    const auto& from = first->GetGameObject()->Components();
    const auto& to = copy->Components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        auto* source = dynamic_cast<IOnHitEffectCarrier*>(from[i].get());
        auto* target = dynamic_cast<IOnHitEffectCarrier*>(to[i].get());
        // Replaces the copy's list instead of appending to it.
        if (source && target) target->CarriedOnHitEffects() = source->CarriedOnHitEffects();
    }
}

GameObject* ObjectPool::TakeFromPool() {
    while (!objectQueue.empty()) {
        Ref<GameObject> head = objectQueue.front();
        objectQueue.pop_front();
        if (!head) continue;  // destroyed by someone else while queued
        // Unmarked before activation, so an object given back while it is being activated is
        // queued again.
        SetQueued(head.Get(), false);
        head->SetActive(true);
        return head.Get();
    }
    GameObject* copy = MakeCopy();
    if (!copy) return nullptr;
    TakeOverCarriedState(copy);
    GameObject* tmpl = objectTemplate.Get();
    copy->GetTransform()->SetPositionAndRotation(tmpl->GetTransform()->Position(), tmpl->GetTransform()->Rotation());
    copy->SetActive(true);
    // The copy is a child of the pool too, so the fill needs its key to leave it out.
    if (!filled_) lentBeforeFill_.insert(Key(copy));
    return copy;
}

void ObjectPool::PutBackInPool(GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    if (IsQueued(obj)) return;
    SetQueued(obj, true);
    objectQueue.emplace_back(obj);
}

}  // namespace gn::game
