// Destroying objects and components: queued to the end of the frame, delayed, or at once.
#include <algorithm>

#include "platform/Log.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace gn {

// Marks the object and queues it for FlushDestroys; the flag turns a second call into a no-op. A
// positive delay leaves the flag unset, so an undelayed Destroy can still overtake the timer, and
// the timer keeps a Ref so that it can tell when its target is gone.
void World::Destroy(Object* object, float delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({Ref<Object>(object), Time::time + delaySeconds});
        return;
    }
    // A delayed request skips this check at first and meets it when RunDelayedDestroys calls back
    // with no delay.
    if (auto* c = dynamic_cast<Component*>(object); c && c->Type().IsA(Transform::StaticType())) {
        Log::Warn("a Transform cannot be destroyed on its own ({})", c->Name());
        return;
    }
    object->destroying_ = true;
    destroyQueue_.push_back(object);
}

// Due targets go through Destroy with zero delay, which puts them in destroyQueue_ and never
// appends to delayedDestroys_, so the range loop stays valid. The final sweep drops both the
// entries just reset and those whose target died earlier.
void World::RunDelayedDestroys() {
    for (auto& d : delayedDestroys_)
        if (d.target && Time::time >= d.due) {
            Destroy(d.target.Get());
            d.target.Reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
}

// The queue entry goes first, so that FlushDestroys does not later follow a pointer to an object
// freed here.
void World::DestroyImmediate(Object* object) {
    if (!object) return;
    std::erase(destroyQueue_, object);
    DestroyNow(object);
}

void World::FlushDestroys() {
    // The index and the re-read size matter: an OnDestroy hook may call Destroy and grow the
    // vector, and what it adds is destroyed in this same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i];
        if (o) DestroyNow(o);
    }
    destroyQueue_.clear();
}

void World::DestroyNow(Object* object) {
    // Already gone (destroyed with its parent earlier in the queue)?
    if (!ObjectTable::Get(object->InstanceID(), object->HandleGeneration())) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        DestroyObjectTree(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject_;
    // The flag is set before OnDestroy runs, so a hook that destroys its own component again
    // returns here.
    if (c->destroyCalled_) return;
    if (auto* b = c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr) {
        if (b->enableCalled_) DisableBehaviour(b);
        b->StopAllRoutines();
        RemoveFromTick(b);
    }
    c->destroyCalled_ = true;
    // A component that never awoke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    auto& list = g->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            // Ownership leaves the list before the erase, so the destructor runs when the list no
            // longer holds the component.
            std::unique_ptr<Component> doomed = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            doomed.reset();
            break;
        }
    // Other entries of the queue may point at this component: they are skipped by handle.
    for (auto& q : destroyQueue_)
        if (q == c) q = nullptr;
}

// Works in passes: mark the subtree, disable it, run the OnDestroy hooks, then free. Hooks
// therefore run while the tree's memory is still there. Refs are resolved again in each pass
// because a hook may itself destroy part of the tree.
void World::DestroyObjectTree(GameObject* root) {
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    // Disable hooks first, as if deactivated.
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        g->dying_ = true;
    }
    if (root->activeInHierarchy_) root->RefreshActive();
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // The flag, not a type walk: a scene is thousands of components.
            if (auto* b = c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr) {
                if (b->enableCalled_) DisableBehaviour(b);
                b->StopAllRoutines();
                RemoveFromTick(b);
            }
            if (!c->destroyCalled_) {
                c->destroyCalled_ = true;
                if (c->awoken_) c->OnDestroy();
            }
        }
    }
    // The other objects need no unlinking, since their parents go in the same call.
    if (Ref<GameObject>(root)) root->transform_->DetachFromParentList();
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* g = it->Get();
        if (!g) continue;
        UnregisterObject(g);
        for (auto& q : destroyQueue_)
            if (q == g) q = nullptr;
        // Components go before the object, the transform last.
        while (g->components_.size() > 1) {
            // With a transform, A and B in the list, B is freed first, then A. Queue entries are
            // nulled before the memory goes, because FlushDestroys tests the pointer and then
            // reads through it.
            for (auto& q : destroyQueue_)
                if (q == g->components_.back().get()) q = nullptr;
            g->components_.pop_back();
        }
        g->transform_->children_.clear();
        delete g;
    }
}

// ------------------------------------------------------------------ free functions

void Destroy(Object* object, float delaySeconds) { World::Current()->Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { World::Current()->DestroyImmediate(object); }

}  // namespace gn
