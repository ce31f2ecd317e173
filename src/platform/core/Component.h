// Components and the lifecycle contract.
//
// A component's hooks run in this order, each at most as stated:
//   Awake      once, when its object is first active in the hierarchy (even if disabled)
//   OnEnable   each time it becomes enabled while its object is active
//   Start      once, before its first Update/LateUpdate/FixedUpdate, while enabled
//   FixedUpdate / Update / LateUpdate   each frame while enabled and started
//   OnDisable  each time it stops being enabled-and-active (always before OnDestroy)
//   OnDestroy  once, when destroyed, only if Awake ran
// A component added at run time to an active object gets Awake and OnEnable at once.
// Hooks may activate, deactivate, enable, disable or destroy anything, themselves included.
#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace gn {

class GameObject;
class Transform;
class Collider;
class FieldList;
struct Collision;

class Component : public Object {
public:
    using Root = Component;
    using Super = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }
    static void Fields(FieldList&) {}

    ~Component() override;
    // Components of a scene are pooled by size (see SmallObjectPool.h).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Name() const override;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Hooks. Physics and input hooks are raised by their systems on every component.
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnParticleCollision(GameObject* other) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnMouseDown() {}
    // After every field is set, on load and on clone; may validate (throw AssetError).
    virtual void OnValidate() {}

    // Components whose type overrides OnBecameVisible or OnBecameInvisible: while there are
    // none, nobody listens and the visibility pass has nothing to tell.
    static size_t VisibilityListenerCount() { return visibilityListeners_; }
    bool ListensForVisibility() const { return listensForVisibility_; }
    // Called by the type's factory for each component it makes of such a type.
    static void CountVisibilityListener(Component* c) {
        c->listensForVisibility_ = true;
        ++visibilityListeners_;
    }

    // Lifecycle state (read by the scene code and tests).
    bool IsAwake() const { return awoken_; }
    // The same as GetType().IsA(Behaviour), read on every activation change.
    bool IsBehaviour() const { return isBehaviour_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool destroyCalled_ = false;
    bool isBehaviour_ = false;
    bool listensForVisibility_ = false;
    static inline size_t visibilityListeners_ = 0;
};

}  // namespace gn
