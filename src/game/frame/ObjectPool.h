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

    // The head of the queue, or a new copy when it is empty; returned active. A new copy
    // takes the on-hit effect list of the pool's first child, so effects applied to the
    // pool's bullets reach copies made after it ran empty.
    GameObject* TakeFromPool();
    // Deactivates the object and queues it unless it is queued already.
    void PutBackInPool(GameObject* obj);
    GameObject* ObjectTemplate() const { return objectTemplate.Get(); }
    size_t QueuedCount() const { return objectQueue.size(); }

    // Makes the copies and queues every child, once. Runs when the pool is first active
    // (Awake), so the pool is full right after the scene's Awake; whoever must reach the
    // copies earlier in that same pass calls it first. Does nothing while the pool's
    // object is inactive.
    void MakeCopiesIfFirstActive();

    void Awake() override;

    Ref<GameObject> objectTemplate;
    int amountOfObjects = 0;

private:
    GameObject* MakeCopy();
    // A copy made after the fill carries what the first child carries (its on-hit effects).
    void TakeOverCarriedState(GameObject* copy);
    // Exists from construction, so a take before the fill still works.
    std::deque<Ref<GameObject>> objectQueue;
    // Which objects are queued: the handle key (slot and generation) stored at the
    // object's slot, 0 when not. A flat table, so lending and taking back allocate nothing;
    // it starts at the lowest slot seen (queuedBase_), so a pool whose copies sit at high
    // slots in a big scene does not hold (and clear) a row for every object before them.
    std::vector<uint64_t> queued_;
    size_t queuedBase_ = 0;
    bool IsQueued(const GameObject* g) const;
    void SetQueued(const GameObject* g, bool queued);
    // Copies lent out before the fill: it must not take them back from their users.
    std::unordered_set<uint64_t> lentBeforeFill_;
    bool filled_ = false;
    static uint64_t Key(const GameObject* g);
};

}  // namespace gn::game
