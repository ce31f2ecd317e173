// The live set of scenes and objects and the frame loop that drives them.
//
// Frame order: frame start (input) -> pending Starts -> fixed steps (FixedUpdate, then
// systems: physics and contacts) -> pending Starts -> Update -> routines -> invokes ->
// systems after Update (animation) -> LateUpdate -> render -> end-of-frame routines ->
// delayed and deferred destroys -> requested scene loads.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/System.h"

namespace gn {

class CloneContext;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    static World* Current() { return current_; }

    Scene* ActiveScene() const { return active_; }
    Scene* PersistentScene() const { return persistent_.get(); }
    Scene* TemplateScene() const { return templates_.get(); }
    // A new, not yet running scene; RunScene makes it the active one.
    Scene* CreatePendingScene(const std::string& name);
    // Replaces the active scene (its objects are destroyed) and activates the new one.
    void RunScene(Scene* scene);
    void DiscardPendingScene(Scene* scene);

    // One frame with the given real (unscaled) delta.
    void Frame(float unscaledDelta);

    GameObject* CreateObject(const std::string& name, Scene* scene);
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* object);
    void FlushDestroys();
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorldPose,
                            const Vector3* position, const Quaternion* rotation, Scene* scene = nullptr);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<GameObject*>& Objects() const { return objects_; }
    Component* FindObjectOfType(const TypeInfo& type, bool includeInactive) const;
    std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive) const;

    template <class T>
    T& GetSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return *static_cast<T*>(it->second.get());
        auto created = std::make_unique<T>();
        T& ref = *created;
        AddSystem(std::type_index(typeid(T)), std::move(created));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Called when something happens at the end of a frame (scene loads).
    void AtEndOfFrame(std::function<void()> action) { endOfFrameActions_.push_back(std::move(action)); }

    // Internals used by GameObject, Behaviour and routines.
    void OnObjectActivated(GameObject* object);
    void OnObjectDeactivated(GameObject* object);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void AwakeComponent(Component* c);
    RoutineScheduler& Routines() { return routines_; }
    struct InvokeEntry {
        Ref<Behaviour> owner;
        std::string method;
        double due;
        float repeat;
        bool cancelled;
    };
    std::vector<InvokeEntry>& Invokes() { return invokes_; }
    size_t PendingDestroyCount() const { return destroyQueue_.size(); }

private:
    friend class GameObject;
    void AddSystem(std::type_index key, std::unique_ptr<System> system);
    template <class F>
    void ForEachSystem(F&& f);
    void RunPendingStarts();
    void TickPhase(int phase);
    void RunInvokes();
    void AddToTick(Behaviour* b);
    void RemoveFromTick(Behaviour* b);
    void RunDelayedDestroys();
    void DestroyNow(Object* object);
    void DestroyObjectTree(GameObject* object);
    void DestroyComponentNow(Component* c);
    void UnloadScene(Scene* scene);
    void RegisterObject(GameObject* object);
    GameObject* CloneTree(const GameObject* src, Scene* scene, Transform* parent, CloneContext& ctx,
                          std::vector<std::pair<const Component*, Component*>>& pairs);
    void UnregisterObject(GameObject* object);

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;
    std::unique_ptr<Scene> activeOwned_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    std::vector<std::unique_ptr<Scene>> pending_;
    std::vector<GameObject*> objects_;
    std::vector<Behaviour*> tick_[3];
    bool tickDirty_[3] = {false, false, false};
    std::vector<Ref<Behaviour>> pendingStart_;
    RoutineScheduler routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<Object*> destroyQueue_;
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;
    bool systemsUnsorted_ = false;
    std::vector<std::function<void()>> endOfFrameActions_;
    double fixedAccumulator_ = 0.0;
};

// Free functions on the current world, as game code calls them.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool instantiateInWorldSpace = false);
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->GetGameObject(), position, rotation, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
void Destroy(Object* object, float delaySeconds = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return static_cast<T*>(World::Current()->FindObjectOfType(T::StaticType(), includeInactive));
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : World::Current()->FindObjectsOfType(T::StaticType(), includeInactive))
        out.push_back(static_cast<T*>(c));
    return out;
}

}  // namespace gn
