/*
 * Owns the scenes and systems, indexes the game objects and runs them all through each frame.
 * Activating an object leads its behaviours through Awake and OnEnable to a queue for Start, and
 * only after Start do they join the tick lists that Frame walks. Hooks can enable, disable or
 * create things in the middle of a walk, so loops go by index, removals leave null gaps and most
 * flags are set before the hook is called.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/core/Behaviour.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace gn {

namespace {
// These values index tick_, tickSlot_ and the wants array in AddToTick, so their order must agree
// with it.
enum Phase { PhaseFixed = 0, PhaseUpdate = 1, PhaseLate = 2 };
}

World::World() {
    // Worlds nest: the destructor makes the previous one current again, so they must be destroyed
    // in reverse order of creation.
    previous_ = current_;
    current_ = this;
    activeOwned_ = std::make_unique<Scene>("Untitled", true);
    active_ = activeOwned_.get();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", true);
    templates_ = std::make_unique<Scene>("Templates", false);
}

World::~World() {
    // Objects first (their hooks may still talk to systems), then the systems.
    for (Scene* s : {active_, persistent_.get(), templates_.get()}) UnloadScene(s);
    for (auto& p : pending_) UnloadScene(p.get());
    FlushDestroys();
    routines_.StopAll();
    // The raw pointers go before their owners, so the order list never refers to a destroyed
    // system.
    systemOrder_.clear();
    systems_.clear();
    current_ = previous_;
}

Scene* World::CreatePendingScene(const std::string& name) {
    pending_.push_back(std::make_unique<Scene>(name, false));
    return pending_.back().get();
}

void World::DiscardPendingScene(Scene* scene) {
    UnloadScene(scene);
    std::erase_if(pending_, [&](auto& p) { return p.get() == scene; });
}

void World::RunScene(Scene* scene) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](auto& p) { return p.get() == scene; });
    if (it == pending_.end()) return;
    // Ownership leaves the pending list first, otherwise the erase would delete the scene about to
    // run.
    std::unique_ptr<Scene> owned = std::move(*it);
    pending_.erase(it);
    if (active_) {
        Scene* old = active_;
        UnloadScene(old);
        // Systems hear of the unloading after the old roots were destroyed, but while the Scene
        // itself still exists; assigning activeOwned_ below frees it.
        ForEachSystem([old](System* s) { s->SceneUnloading(old); });
    }
    activeOwned_ = std::move(owned);
    active_ = activeOwned_.get();
    // Must come before the refresh, as a root counts as active only in a running scene.
    active_->running_ = true;
    // Every active object gets Awake and OnEnable before any Start runs (next frame).
    auto roots = active_->roots_;
    for (Transform* t : roots) t->GetGameObject()->RefreshActive();
}

void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    // Taken out first, so destroying each root does not search the list.
    auto roots = std::move(scene->roots_);
    scene->roots_.clear();
    for (Transform* t : roots) DestroyNow(t->GetGameObject());
}

GameObject* World::CreateObject(const std::string& name, Scene* scene) {
    // A null scene means the active one.
    auto* g = new GameObject(name, scene ? scene : active_);
    g->scene_->roots_.push_back(g->transform_);
    RegisterObject(g);
    return g;
}

void World::RegisterObject(GameObject* g) {
    g->worldIndex_ = objects_.size();
    objects_.push_back(g);
}

void World::UnregisterObject(GameObject* g) {
    // The last object moves into the gap, so removal is quick but objects_ does not stay in
    // creation order. The identity test makes a second call for the same object do nothing.
    size_t i = g->worldIndex_;
    if (i < objects_.size() && objects_[i] == g) {
        objects_[i] = objects_.back();
        objects_[i]->worldIndex_ = i;
        objects_.pop_back();
    }
}

void World::AddSystem(std::type_index key, std::unique_ptr<System> system) {
    System* raw = system.get();
    systems_[key] = std::move(system);
    // Appended, not sorted: a system may be created while the systems are being walked.
    // The order is restored at the start of the next frame.
    systemOrder_.push_back(raw);
    systemsUnsorted_ = true;
}

template <class F>
void World::ForEachSystem(F&& f) {
    // The size is read on every turn, so a system added during the walk is also called in it.
    for (size_t i = 0; i < systemOrder_.size(); ++i) f(systemOrder_[i]);
}

// ------------------------------------------------------------------ lifecycle

void World::AwakeComponent(Component* c) {
    if (c->awoken_ || c->destroyCalled_) return;
    // Set before the hook, so activation from inside Awake cannot call it again.
    c->awoken_ = true;
    c->Awake();
}

void World::OnObjectActivated(GameObject* g) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
        // Tested before and after Awake, since any hook may deactivate the object, and the
        // remaining components must then wait for the next activation.
        if (!g->activeInHierarchy_) return;
        Component* c = g->components_[i].get();
        if (c->destroyCalled_) continue;
        AwakeComponent(c);
        if (!g->activeInHierarchy_) return;
        if (c->IsBehaviour()) {
            auto* b = static_cast<Behaviour*>(c);
            if (b->enabled_ && !b->enableCalled_) EnableBehaviour(b);
        }
    }
}

void World::OnObjectDeactivated(GameObject* g) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
        if (g->activeInHierarchy_) return;
        Component* c = g->components_[i].get();
        if (!c->IsBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (b->enableCalled_) DisableBehaviour(b);
        // Routines stop even on a behaviour that was not enabled.
        b->StopAllRoutines();
    }
}

void World::EnableBehaviour(Behaviour* b) {
    if (b->enableCalled_ || b->destroyCalled_) return;
    if (!b->awoken_) AwakeComponent(b);
    // Awake may have disabled the behaviour or its object, in which case OnEnable must not follow.
    if (!b->enabled_ || !b->gameObject_->activeInHierarchy_) return;
    b->enableCalled_ = true;
    b->OnEnable();
    if (!b->enableCalled_) return;  // disabled itself
    // A first enable waits in the queue for Start; a later one starts ticking again at once.
    if (!b->started_) {
        if (!b->startQueued_) {
            b->startQueued_ = true;
            pendingStart_.emplace_back(b);
        }
    } else {
        AddToTick(b);
    }
}

void World::DisableBehaviour(Behaviour* b) {
    if (!b->enableCalled_) return;
    // Cleared before OnDisable, so disabling again from inside the hook returns early.
    b->enableCalled_ = false;
    RemoveFromTick(b);
    b->OnDisable();
}

void World::RunPendingStarts() {
    // The size is read again each time, so behaviours enabled by a Start get their own Start in
    // the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].Get();
        if (!b) continue;
        // Cleared before the checks, so a behaviour skipped here because it is disabled can queue
        // again when enabled.
        b->startQueued_ = false;
        if (b->started_ || !b->enableCalled_ || b->destroyCalled_) continue;
        b->started_ = true;
        b->Start();
        if (b->enableCalled_ && !b->destroyCalled_) AddToTick(b);
    }
    pendingStart_.clear();
}

void World::AddToTick(Behaviour* b) {
    const TypeInfo& t = b->Type();
    bool wants[3] = {t.hasFixedUpdate, t.hasUpdate, t.hasLateUpdate};
    for (int p = 0; p < 3; ++p) {
        // A slot of 0 or more means already listed, which keeps a behaviour from ticking twice
        // when Start itself switched it off and on.
        if (!wants[p] || b->tickSlot_[p] >= 0) continue;
        b->tickSlot_[p] = static_cast<int>(tick_[p].size());
        tick_[p].push_back(b);
    }
}

void World::RemoveFromTick(Behaviour* b) {
    for (int p = 0; p < 3; ++p) {
        int slot = b->tickSlot_[p];
        if (slot < 0) continue;
        b->tickSlot_[p] = -1;
        // The newest one (an object switched on and off again within a frame) just
        // leaves; others leave a gap that the next frame closes.
        if (static_cast<size_t>(slot) + 1 == tick_[p].size()) {
            tick_[p].pop_back();
            continue;
        }
        // A gap instead of an erase keeps every other slot valid while the list may be being
        // walked.
        tick_[p][static_cast<size_t>(slot)] = nullptr;
        tickDirty_[p] = true;
    }
}

namespace {
template <int Phase>
void TickList(std::vector<Behaviour*>& list) {
    // Index loop: hooks may enable behaviours, which appends to this list.
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if constexpr (Phase == PhaseFixed)
            b->FixedUpdate();
        else if constexpr (Phase == PhaseUpdate)
            b->Update();
        else
            b->LateUpdate();
    }
}
}  // namespace

void World::TickPhase(int phase) {
    auto& list = tick_[phase];
    if (phase == PhaseFixed)
        TickList<PhaseFixed>(list);
    else if (phase == PhaseUpdate)
        TickList<PhaseUpdate>(list);
    else
        TickList<PhaseLate>(list);
    // Closes the gaps after the walk, keeping the order: A, null, C becomes A, C, and C's slot
    // changes from 2 to 1.
    if (tickDirty_[phase]) {
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[i]->tickSlot_[phase] = static_cast<int>(out);
            list[out++] = list[i];
        }
        list.resize(out);
        tickDirty_[phase] = false;
    }
}

// ------------------------------------------------------------------ frame

void World::RunInvokes() {
    // The count is fixed up front, so invokes added by a called method wait for the next pass.
    size_t count = invokes_.size();
    for (size_t i = 0; i < count && i < invokes_.size(); ++i) {
        // A copy, because the called method may add invokes and move the vector's storage.
        InvokeEntry e = invokes_[i];
        if (e.cancelled || !e.owner) continue;
        if (Time::time < e.due) continue;
        if (e.repeat > 0.0f)
            invokes_[i].due = e.due + e.repeat;
        else
            invokes_[i].cancelled = true;
        // Called after the entry is updated, so a cancel made by the method is not overwritten.
        if (Behaviour* b = e.owner.Get()) b->CallMethod(e.method);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

void World::Frame(float unscaledDelta) {
    unscaledDelta = std::max(0.0f, unscaledDelta);
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime += unscaledDelta;
    Time::realtimeSinceStartup += unscaledDelta;
    // The clamp comes before the scale: a 0.5 s frame at timeScale 2 gives 1/3 * 2, about 0.67 s.
    // A negative timeScale counts as 0.
    float scaled = std::min(unscaledDelta, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    Time::deltaTime = scaled;
    Time::time += scaled;
    ++Time::frameCount;

    if (systemsUnsorted_) {
        // Stable, so systems of equal Order keep the order they were added in.
        std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                         [](System* a, System* b) { return a->Order() < b->Order(); });
        systemsUnsorted_ = false;
    }
    ForEachSystem([](System* s) { s->FrameStart(); });
    RunPendingStarts();

    fixedAccumulator_ += scaled;
    const double fixed = Time::fixedDeltaTime;
    // With the defaults, 0.333 / 0.02 is about 16.7, so at most 17 steps run in a frame.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::maximumDeltaTime / Time::fixedDeltaTime)));
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is just due. With 0.05 s
    // gathered, two steps of 0.02 run and 0.01 carries over.
    while (fixedAccumulator_ + 1e-7 >= fixed && steps < maxSteps) {
        Time::inFixedTimeStep = true;
        Time::fixedTime += fixed;
        float frameDelta = Time::deltaTime;
        // FixedUpdate, FixedStep and the routines resumed here read the step length as deltaTime;
        // the frame's value returns afterwards.
        Time::deltaTime = Time::fixedDeltaTime;
        TickPhase(PhaseFixed);
        ForEachSystem([](System* s) { s->FixedStep(); });
        routines_.Resume(2);
        Time::deltaTime = frameDelta;
        Time::inFixedTimeStep = false;
        fixedAccumulator_ -= fixed;
        ++steps;
    }
    // At timeScale 2 a long frame can ask for 33 steps while 17 run. Dropping the rest keeps the
    // backlog from growing frame after frame.
    if (steps == maxSteps && fixedAccumulator_ >= fixed) fixedAccumulator_ = 0.0;  // too far behind: drop

    // Runs again so behaviours enabled during the fixed steps get Start before this frame's
    // Update.
    RunPendingStarts();
    TickPhase(PhaseUpdate);
    routines_.Resume(0);
    RunInvokes();
    ForEachSystem([](System* s) { s->AfterUpdate(); });
    TickPhase(PhaseLate);
    ForEachSystem([](System* s) { s->Render(); });
    routines_.Resume(1);
    ForEachSystem([](System* s) { s->EndOfFrame(); });

    RunDelayedDestroys();
    FlushDestroys();

    // Moved out first, so an action queued by another action waits for the next frame.
    auto actions = std::move(endOfFrameActions_);
    endOfFrameActions_.clear();
    for (auto& a : actions) a();
}

void World::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    if (g->GetTransform()->Parent()) {
        Log::Warn("DontDestroyOnLoad only works for root objects ({})", g->Name());
        return;
    }
    if (g->scene_ == persistent_.get()) return;
    // Off the old scene's root list, so unloading that scene no longer destroys the object.
    std::erase(g->scene_->roots_, g->GetTransform());
    std::vector<GameObject*> subtree;
    g->CollectSubtree(subtree);
    for (GameObject* o : subtree) o->scene_ = persistent_.get();
    persistent_->roots_.push_back(g->GetTransform());
    // The old scene may not have been running, so the active state is worked out again.
    g->RefreshActive();
}

Component* World::FindObjectOfType(const TypeInfo& type, bool includeInactive) const {
    for (GameObject* g : objects_) {
        // Templates and scenes not yet running stay hidden even when includeInactive is set.
        if (g->scene_ == templates_.get() || !g->scene_->IsRunning()) continue;
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (Component* c = g->GetComponent(type)) return c;
    }
    return nullptr;
}

std::vector<Component*> World::FindObjectsOfType(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (GameObject* g : objects_) {
        if (g->scene_ == templates_.get() || !g->scene_->IsRunning()) continue;
        if (!includeInactive && !g->activeInHierarchy_) continue;
        // Looks at the components directly, so one object can contribute several, and those
        // already being destroyed are left out.
        for (auto& c : g->components_)
            if (!c->destroyCalled_ && c->Type().IsA(type)) out.push_back(c.get());
    }
    return out;
}

// ------------------------------------------------------------------ free functions

void DontDestroyOnLoad(GameObject* object) { World::Current()->DontDestroyOnLoad(object); }

}  // namespace gn
