#include "game/frame/ObjectPool.h"

#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(ObjectPool)

void ObjectPool::Fields(FieldList& f) {
    f.Add("objectTemplate", &ObjectPool::objectTemplate).Add("amountOfObjects", &ObjectPool::amountOfObjects);
}

uint64_t ObjectPool::Key(const GameObject* g) {
    return (static_cast<uint64_t>(g->InstanceID()) << 32) | g->HandleGeneration();
}

bool ObjectPool::IsQueued(const GameObject* g) const {
    const size_t slot = g->InstanceID();
    return slot < queued_.size() && queued_[slot] == Key(g);
}

void ObjectPool::SetQueued(const GameObject* g, bool queued) {
    const size_t slot = g->InstanceID();
    if (slot >= queued_.size()) queued_.resize(slot + 1, 0);
    queued_[slot] = queued ? Key(g) : 0;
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

void ObjectPool::Start() {
    for (int i = 0; i < amountOfObjects; ++i) {
        GameObject* copy = MakeCopy();
        if (!copy) break;
        copy->GetTransform()->SetPositionAndRotation(Vec3::zero, Quat::identity);
    }
    auto children = GetTransform()->Children();
    for (Transform* child : children)
        if (!lentBeforeStart_.count(Key(child->GetGameObject()))) PutBackInPool(child->GetGameObject());
    lentBeforeStart_.clear();
    started_ = true;
}

GameObject* ObjectPool::TakeFromPool() {
    while (!objectQueue.empty()) {
        Ref<GameObject> head = objectQueue.front();
        objectQueue.pop_front();
        if (!head) continue;  // destroyed by someone else while queued
        SetQueued(head.Get(), false);
        head->SetActive(true);
        return head.Get();
    }
    GameObject* copy = MakeCopy();
    if (!copy) return nullptr;
    GameObject* tmpl = objectTemplate.Get();
    copy->GetTransform()->SetPositionAndRotation(tmpl->GetTransform()->Position(), tmpl->GetTransform()->Rotation());
    copy->SetActive(true);
    if (!started_) lentBeforeStart_.insert(Key(copy));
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
