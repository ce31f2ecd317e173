#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace gn {

namespace {
enum Phase { PhaseFixed = 0, PhaseUpdate = 1, PhaseLate = 2 };
}

World::World() {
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
    for (auto& list : routines_) {
        for (RoutineState* r : list) {
            if (!r) continue;
            r->owner = nullptr;
            r->Kill();
        }
        list.clear();
    }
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
    std::unique_ptr<Scene> owned = std::move(*it);
    pending_.erase(it);
    if (active_) {
        Scene* old = active_;
        UnloadScene(old);
        ForEachSystem([old](System* s) { s->SceneUnloading(old); });
    }
    activeOwned_ = std::move(owned);
    active_ = activeOwned_.get();
    active_->running_ = true;
    // Every active object gets Awake and OnEnable before any Start runs (next frame).
    auto roots = active_->roots_;
    for (Transform* t : roots) t->gameObject()->RefreshActive();
}

void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    // Taken out first, so destroying each root does not search the list.
    auto roots = std::move(scene->roots_);
    scene->roots_.clear();
    for (Transform* t : roots) DestroyNow(t->gameObject());
}

GameObject* World::CreateObject(const std::string& name, Scene* scene) {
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
    for (size_t i = 0; i < systemOrder_.size(); ++i) f(systemOrder_[i]);
}

// ------------------------------------------------------------------ lifecycle

void World::AwakeComponent(Component* c) {
    if (c->awoken_ || c->destroyCalled_) return;
    c->awoken_ = true;
    c->Awake();
}

void World::OnObjectActivated(GameObject* g) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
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
        b->StopAllRoutines();
    }
}

void World::EnableBehaviour(Behaviour* b) {
    if (b->enableCalled_ || b->destroyCalled_) return;
    if (!b->awoken_) AwakeComponent(b);
    if (!b->enabled_ || !b->gameObject_->activeInHierarchy_) return;
    b->enableCalled_ = true;
    b->OnEnable();
    if (!b->enableCalled_) return;  // disabled itself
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
    b->enableCalled_ = false;
    RemoveFromTick(b);
    b->OnDisable();
}

void World::RunPendingStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].Get();
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->enableCalled_ || b->destroyCalled_) continue;
        b->started_ = true;
        b->Start();
        if (b->enableCalled_ && !b->destroyCalled_) AddToTick(b);
    }
    pendingStart_.clear();
}

void World::AddToTick(Behaviour* b) {
    const TypeInfo& t = b->GetType();
    bool wants[3] = {t.hasFixedUpdate, t.hasUpdate, t.hasLateUpdate};
    for (int p = 0; p < 3; ++p) {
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

void World::AddRoutine(RoutineState* routine) {
    routine->world = this;
    PlaceRoutine(routine);
}

int World::ListFor(const RoutineState* routine) {
    if (routine->WaitsForAFrame()) return kNextFrame;
    return routine->WakePhase();  // kAfterUpdate, kEndOfFrame or kFixedStep
}

void World::PlaceRoutine(RoutineState* routine) {
    const int list = ListFor(routine);
    auto& to = routines_[list];
    routine->list = static_cast<uint8_t>(list);
    routine->slot = static_cast<uint32_t>(to.size());
    to.push_back(routine);
}

void World::DropRoutine(RoutineState* routine) {
    auto& list = routines_[routine->list];
    if (routine->slot < list.size() && list[routine->slot] == routine) {
        // The newest one (started and stopped within a frame, as a pooled bullet's
        // lifetime) just leaves, unless a walk still counts on that place.
        if (routine->slot + 1 == list.size() && routine->slot >= routineWalkEnd_[routine->list])
            list.pop_back();
        else
            list[routine->slot] = nullptr;
        return;
    }
    for (auto& l : routines_) std::replace(l.begin(), l.end(), routine, static_cast<RoutineState*>(nullptr));
}

void World::FinishRoutine(RoutineState* routine) {
    if (routine->owner) std::erase(routine->owner->routines_, routine);
    routine->Destroy();
}

namespace {
// A wait for a frame or for some seconds: decided and resumed inline.
bool SimpleWait(Routine::WaitKind k) { return k == Routine::WaitKind::Frame || k == Routine::WaitKind::Seconds; }

// Walks one routine list: `step` resumes a routine and tells whether it stays in this
// list. Routines that leave are closed up behind; those added during the walk (appended
// past its end) move down with them.
template <class Step>
void Walk(std::vector<RoutineState*>& list, size_t& walkEnd, Step&& step) {
    const size_t count = list.size();
    walkEnd = count;
    size_t out = 0;
    size_t i = 0;
    for (; i < count; ++i) {
        RoutineState* r = list[i];
        if (!r) continue;  // stopped since the last walk
        if (!step(r)) continue;
        // Until the first routine leaves, every kept one is already in its place.
        if (out != i) {
            r->slot = static_cast<uint32_t>(out);
            list[out] = r;
        }
        ++out;
    }
    walkEnd = 0;
    list.erase(list.begin() + static_cast<long>(out), list.begin() + static_cast<long>(count));
    if (out != count)
        for (size_t j = out; j < list.size(); ++j)
            if (list[j]) list[j]->slot = static_cast<uint32_t>(j);
}
}  // namespace

void World::WalkRoutines(int which, int phase) {
    using K = Routine::WaitKind;
    const int frame = Time::frameCount;
    std::exception_ptr failure;
    Walk(routines_[which], routineWalkEnd_[which], [&](RoutineState* r) {
        auto& p = *static_cast<Routine::promise_type*>(r);
        bool alive;
        // Waits for some seconds are decided and resumed here; children and
        // predicates are left to Step.
        if (SimpleWait(p.wait)) {
            if (frame <= p.waitFrame || (p.wait == K::Seconds && Time::time < p.wakeTime)) return true;
            p.wait = K::None;
            Routine::Handle::from_promise(p).resume();
            if (p.error && !r->stopped()) failure = std::exchange(p.error, nullptr);
            alive = r->ended == 0;
        } else {
            std::exception_ptr error;
            alive = r->Step(phase, error);
            if (error) failure = error;
        }
        if (!alive) {
            FinishRoutine(r);
            return false;
        }
        if (ListFor(r) == which) return true;
        PlaceRoutine(r);
        return false;
    });
    // A failed routine has ended; its error goes on once the lists are whole again.
    if (failure) std::rethrow_exception(failure);
}

void World::WalkFrameWaiters() {
    using K = Routine::WaitKind;
    const int frame = Time::frameCount;
    // Those that began to wait before this frame are due now; the rest wait on.
    Walk(routines_[kNextFrame], routineWalkEnd_[kNextFrame], [&](RoutineState* r) {
        if (static_cast<Routine::promise_type*>(r)->waitFrame >= frame) return true;
        auto& due = routines_[kEachFrame];
        r->list = kEachFrame;
        r->slot = static_cast<uint32_t>(due.size());
        due.push_back(r);
        return false;
    });
    std::exception_ptr failure;
    // Every routine here waits for a frame and is due: resume each, and keep those that
    // wait for the next one, which is nearly all of them.
    Walk(routines_[kEachFrame], routineWalkEnd_[kEachFrame], [&](RoutineState* r) {
        auto& p = *static_cast<Routine::promise_type*>(r);
        p.wait = K::None;
        Routine::Handle::from_promise(p).resume();
        if (r->ended == 0 && p.wait == K::Frame) [[likely]]
            return true;
        if (p.error && !r->stopped()) failure = std::exchange(p.error, nullptr);
        if (r->ended != 0) {
            FinishRoutine(r);
            return false;
        }
        PlaceRoutine(r);
        return false;
    });
    if (failure) std::rethrow_exception(failure);
}

void World::ResumeRoutines(int phase) {
    if (phase != kAfterUpdate) {
        WalkRoutines(phase, phase);
        return;
    }
    // Both walks run before either reports a failure, so one failing routine does not
    // keep the others from their frame.
    std::exception_ptr failure;
    try {
        WalkRoutines(kAfterUpdate, phase);
    } catch (...) {
        failure = std::current_exception();
    }
    WalkFrameWaiters();
    if (failure) std::rethrow_exception(failure);
}

void World::RunInvokes() {
    size_t count = invokes_.size();
    for (size_t i = 0; i < count && i < invokes_.size(); ++i) {
        InvokeEntry e = invokes_[i];
        if (e.cancelled || !e.owner) continue;
        if (Time::time < e.due) continue;
        if (e.repeat > 0.0f)
            invokes_[i].due = e.due + e.repeat;
        else
            invokes_[i].cancelled = true;
        if (Behaviour* b = e.owner.Get()) b->CallMethod(e.method);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

void World::Frame(float unscaledDelta) {
    unscaledDelta = std::max(0.0f, unscaledDelta);
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime += unscaledDelta;
    Time::realtimeSinceStartup += unscaledDelta;
    float scaled = std::min(unscaledDelta, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    Time::deltaTime = scaled;
    Time::time += scaled;
    ++Time::frameCount;

    if (systemsUnsorted_) {
        std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                         [](System* a, System* b) { return a->Order() < b->Order(); });
        systemsUnsorted_ = false;
    }
    ForEachSystem([](System* s) { s->FrameStart(); });
    RunPendingStarts();

    fixedAccumulator_ += scaled;
    const double fixed = Time::fixedDeltaTime;
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::maximumDeltaTime / Time::fixedDeltaTime)));
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= fixed && steps < maxSteps) {
        Time::inFixedTimeStep = true;
        Time::fixedTime += fixed;
        float frameDelta = Time::deltaTime;
        Time::deltaTime = Time::fixedDeltaTime;
        TickPhase(PhaseFixed);
        ForEachSystem([](System* s) { s->FixedStep(); });
        ResumeRoutines(2);
        Time::deltaTime = frameDelta;
        Time::inFixedTimeStep = false;
        fixedAccumulator_ -= fixed;
        ++steps;
    }
    if (steps == maxSteps && fixedAccumulator_ >= fixed) fixedAccumulator_ = 0.0;  // too far behind: drop

    RunPendingStarts();
    TickPhase(PhaseUpdate);
    ResumeRoutines(0);
    RunInvokes();
    ForEachSystem([](System* s) { s->AfterUpdate(); });
    TickPhase(PhaseLate);
    ForEachSystem([](System* s) { s->Render(); });
    ResumeRoutines(1);
    ForEachSystem([](System* s) { s->EndOfFrame(); });

    for (auto& d : delayedDestroys_)
        if (d.target && Time::time >= d.due) {
            Destroy(d.target.Get());
            d.target.Reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    FlushDestroys();

    auto actions = std::move(endOfFrameActions_);
    endOfFrameActions_.clear();
    for (auto& a : actions) a();
}

// ------------------------------------------------------------------ destroy

void World::Destroy(Object* object, float delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({Ref<Object>(object), Time::time + delaySeconds});
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object); c && c->GetType().IsA(Transform::StaticType())) {
        Log::Warn("a Transform cannot be destroyed on its own ({})", c->GetName());
        return;
    }
    object->destroying_ = true;
    destroyQueue_.push_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    std::erase(destroyQueue_, object);
    DestroyNow(object);
}

void World::FlushDestroys() {
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i];
        if (o) DestroyNow(o);
    }
    destroyQueue_.clear();
}

void World::DestroyNow(Object* object) {
    // Already gone (destroyed with its parent earlier in the queue)?
    if (!ObjectTable::Get(object->GetInstanceID(), object->HandleGeneration())) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        DestroyObjectTree(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject_;
    if (c->destroyCalled_) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enableCalled_) DisableBehaviour(b);
        b->StopAllRoutines();
        RemoveFromTick(b);
    }
    c->destroyCalled_ = true;
    if (c->awoken_) c->OnDestroy();
    auto& list = g->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            std::unique_ptr<Component> doomed = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            doomed.reset();
            break;
        }
    // Other entries of the queue may point at this component: they are skipped by handle.
    for (auto& q : destroyQueue_)
        if (q == c) q = nullptr;
}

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
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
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
    if (Ref<GameObject>(root)) root->transform_->DetachFromParentList();
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* g = it->Get();
        if (!g) continue;
        UnregisterObject(g);
        for (auto& q : destroyQueue_)
            if (q == g) q = nullptr;
        // Components go before the object, the transform last.
        while (g->components_.size() > 1) {
            for (auto& q : destroyQueue_)
                if (q == g->components_.back().get()) q = nullptr;
            g->components_.pop_back();
        }
        g->transform_->children_.clear();
        delete g;
    }
}

// ------------------------------------------------------------------ clone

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

void World::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    if (g->transform()->parent()) {
        Log::Warn("DontDestroyOnLoad only works for root objects ({})", g->name());
        return;
    }
    if (g->scene_ == persistent_.get()) return;
    std::erase(g->scene_->roots_, g->transform());
    std::vector<GameObject*> subtree;
    g->CollectSubtree(subtree);
    for (GameObject* o : subtree) o->scene_ = persistent_.get();
    persistent_->roots_.push_back(g->transform());
    g->RefreshActive();
}

Component* World::FindObjectOfType(const TypeInfo& type, bool includeInactive) const {
    for (GameObject* g : objects_) {
        if (g->scene_ == templates_.get() || !g->scene_->isRunning()) continue;
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (Component* c = g->GetComponent(type)) return c;
    }
    return nullptr;
}

std::vector<Component*> World::FindObjectsOfType(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (GameObject* g : objects_) {
        if (g->scene_ == templates_.get() || !g->scene_->isRunning()) continue;
        if (!includeInactive && !g->activeInHierarchy_) continue;
        for (auto& c : g->components_)
            if (!c->destroyCalled_ && c->GetType().IsA(type)) out.push_back(c.get());
    }
    return out;
}

// ------------------------------------------------------------------ free functions

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return World::Current()->Instantiate(original, parent, true, &position, &rotation);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    return World::Current()->Instantiate(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

void Destroy(Object* object, float delaySeconds) { World::Current()->Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { World::Current()->DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { World::Current()->DontDestroyOnLoad(object); }

}  // namespace gn
