/*
 * Keeps a game object's active state and components, searches its subtree and parents, and adds
 * two root lookups for Scene. Create and SetActive lead to RefreshActive, which first updates the
 * activeInHierarchy_ flags from the object down and then tells World about the changes.
 * AddComponent follows the same state, waking a new component at once only on an active object.
 * World::Current() is used unchecked, so a current World must exist first.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace gn {

// The Transform is a component like the rest, owned by components_ as its first entry; transform_
// is a plain pointer to it.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    World* w = World::Current();
    GameObject* g = w->CreateObject(name, scene ? scene : w->ActiveScene());
    // activeInHierarchy_ starts false, so this call can switch the object on; a root becomes
    // active only if its scene is running.
    g->RefreshActive();
    return g;
}

// Layers index bits of a 32-bit mask, so 40 becomes 31 and -3 becomes 0.
void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive();
}

// Only flags change here. No hook runs, so the child lists stay put during the walk and the
// subtree is consistent before World hears of it. Parents enter the list before their children.
void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<Ref<GameObject>>& changed) {
    bool now = parentActive && activeSelf_ && !dying_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.emplace_back(this);
    }
    for (Transform* c : transform_->children_) c->GetGameObject()->UpdateActiveInHierarchy(now, changed);
}

void GameObject::RefreshActive() {
    Transform* p = transform_->parent_;
    bool parentActive = p ? p->GetGameObject()->activeInHierarchy_ : (scene_ && scene_->IsRunning());
    if (transform_->children_.empty()) {
        // A lone object (a pooled bullet) needs no list of what changed.
        const bool now = parentActive && activeSelf_ && !dying_;
        if (now == activeInHierarchy_) return;
        activeInHierarchy_ = now;
        if (now)
            World::Current()->OnObjectActivated(this);
        else
            World::Current()->OnObjectDeactivated(this);
        return;
    }
    // One stack serves every change, nested ones included (hooks may activate others):
    // each call works on its own range at the top, so pooled objects switching on and
    // off allocate nothing.
    static std::vector<Ref<GameObject>> changed;
    // If this range is entries 0 to 2 and a hook triggers another refresh, that one starts at 3
    // and cuts the list back to 3. The shared list has no lock, so refreshes must stay on one
    // thread.
    const size_t begin = changed.size();
    struct Truncate {
        size_t size;
        ~Truncate() { changed.resize(size); }
    } truncate{begin};
    UpdateActiveInHierarchy(parentActive, changed);
    const size_t end = changed.size();
    World* w = World::Current();
    // Indexes, not iterators, because a nested refresh may reallocate the list. World can hear the
    // same state twice: if A's hook turns B off, the nested call reports B, and this loop then
    // reports it off again.
    for (size_t i = begin; i < end; ++i) {
        GameObject* g = changed[i].Get();
        if (!g) continue;
        // Hooks may have changed the state again; act on what holds now.
        if (g->activeInHierarchy_)
            w->OnObjectActivated(g);
        else
            w->OnObjectDeactivated(g);
    }
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Transform* c : transform_->children_) c->GetGameObject()->CollectSubtree(out);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create || !type.isComponent) return nullptr;
    if (type.IsA(Transform::StaticType())) return nullptr;  // one per object, made with it
    auto* c = static_cast<Component*>(type.create());
    // The owner is set before AwakeComponent, so the component can already reach its object there.
    c->gameObject_ = this;
    components_.emplace_back(c);
    if (activeInHierarchy_) {
        World* w = World::Current();
        w->AwakeComponent(c);
        // Awake may have disabled the component or switched the object off, so both are checked
        // after it.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && b->Enabled() && activeInHierarchy_) w->EnableBehaviour(b);
    }
    return c;
}

// Returns the first match in components_ order. Derived types match through IsA, and components
// with destroyCalled_ set are passed over.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyCalled_ && c->Type().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // An inactive object ends this branch, since whatever lies below it is inactive too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = GetComponent(type)) return c;
    for (Transform* t : transform_->children_)
        if (Component* c = t->GetGameObject()->GetComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

// Appends to out without clearing it.
void GameObject::GetComponentsInChildren(const TypeInfo& type, bool includeInactive,
                                         std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (!c->destroyCalled_ && c->Type().IsA(type)) out.push_back(c.get());
    for (Transform* t : transform_->children_) t->GetGameObject()->GetComponentsInChildren(type, includeInactive, out);
}

// Starts at this object itself and ignores the active state.
Component* GameObject::GetComponentInParent(const TypeInfo& type) const {
    for (const Transform* t = transform_; t; t = t->parent_)
        if (Component* c = t->GetGameObject()->GetComponent(type)) return c;
    return nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* g : World::Current()->Objects())
        if (g->activeInHierarchy_ && g->name_ == name) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* g : World::Current()->Objects())
        if (g->activeInHierarchy_ && g->tag_ == tag) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : World::Current()->Objects())
        if (g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g);
    return out;
}

std::vector<GameObject*> Scene::RootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_) out.push_back(t->GetGameObject());
    return out;
}

// "Level/Door/Handle" looks for a root "Level" and hands "Door/Handle" to Transform::Find. Roots
// may share a name, so when the rest is not found under one, the next is tried.
GameObject* Scene::FindByPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Transform* t : roots_) {
        if (t->GetGameObject()->Name() != first) continue;
        if (slash == std::string::npos) return t->GetGameObject();
        if (Transform* found = t->Find(path.substr(slash + 1))) return found->GetGameObject();
    }
    return nullptr;
}

}  // namespace gn
