// Scene objects: a name, tag, layer, active flag, a Transform and components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace gn {

class Scene;

// Owns its components through components_, so pointers from the getters are borrowed. Active state
// is kept in two flags: activeSelf_ is the object's own switch, while activeInHierarchy_ combines
// that switch with the parents and the scene, and is what Find and the tag searches go by.
class GameObject final : public Object {
public:
    // Creates an active object at the origin in the active scene (or the given scene).
    static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // False under an inactive parent even when ActiveSelf is true.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        // Null passes through the cast, for instance when T is Transform, which AddComponent
        // refuses.
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    // out is overwritten in either case and is null when the result is false.
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->Type().IsA(T::StaticType())) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
    }
    void GetComponentsInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out) const;
    // The untyped search fills raw, since a vector of T* cannot be passed as a vector of
    // Component*. IsA has already matched T, so static_cast is enough.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> raw;
        GetComponentsInChildren(T::StaticType(), includeInactive, raw);
        std::vector<T*> out;
        out.reserve(raw.size());
        for (auto* c : raw) out.push_back(static_cast<T*>(c));
        return out;
    }
    Component* GetComponentInParent(const TypeInfo& type) const;
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(GetComponentInParent(T::StaticType()));
    }
    // Adding a component while walking this list may reallocate it and invalidate the iterators.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // First active object with this name / tag in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Builds just the object and its Transform; the constructor neither enters it in World nor
    // activates it, so use Create for a working object.
    GameObject(std::string name, Scene* scene);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    void UpdateActiveInHierarchy(bool parentActive, std::vector<Ref<GameObject>>& changed);
    // Recomputes activeInHierarchy below this object and raises the enable/disable hooks.
    void RefreshActive();
    // Appends this object and everything below it, active or not, parents first.
    void CollectSubtree(std::vector<GameObject*>& out);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached by the refresh, not computed on request, so a change to activeSelf_, dying_ or a
    // parent shows only after RefreshActive has run.
    bool activeInHierarchy_ = false;
    // Not owned: points at the first entry of components_, which must stay for the object's
    // lifetime.
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t worldIndex_ = 0;
    bool dying_ = false;  // being torn down: never active again
};

// These Component templates sit here because they need the full GameObject. They use gameObject_
// unchecked, and AddComponent sets it only after create() returns, so a component's constructor
// must not call them.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace gn
