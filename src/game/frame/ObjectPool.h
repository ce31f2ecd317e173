// A queue of inactive, ready-made copies of one template, lent out and given back, so
// bullets, loot and damage numbers are not created and destroyed many times a second.
#pragma once
#include <deque>
#include <unordered_set>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class ObjectPool : public Behaviour {
    GN_COMPONENT(ObjectPool, Behaviour)
public:
    static void Fields(FieldList& f);

    // The head of the queue, or a new copy when it is empty; returned active.
    GameObject* TakeFromPool();
    // Deactivates the object and queues it unless it is queued already.
    void PutBackInPool(GameObject* obj);
    GameObject* ObjectTemplate() const { return objectTemplate.Get(); }
    size_t QueuedCount() const { return objectQueue.size(); }

    void Start() override;

    Ref<GameObject> objectTemplate;
    int amountOfObjects = 0;

private:
    GameObject* MakeCopy();
    // Exists from construction, so a take before Start still works.
    std::deque<Ref<GameObject>> objectQueue;
    // Which objects are queued: the handle key (slot and generation) stored at the
    // object's slot, 0 when not. A flat table, so lending and taking back allocate nothing.
    std::vector<uint64_t> queued_;
    bool IsQueued(const GameObject* g) const;
    void SetQueued(const GameObject* g, bool queued);
    // Copies lent out before Start: Start must not take them back from their users.
    std::unordered_set<uint64_t> lentBeforeStart_;
    bool started_ = false;
    static uint64_t Key(const GameObject* g);
};

}  // namespace gn::game
