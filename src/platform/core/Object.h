// Base of everything that lives in a scene, and the Ref<T> handle that turns false once
// its target is destroyed ("destroyed equals null").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gn {

class Object;
struct TypeInfo;

// Slots of live objects; a handle is (index, generation), so stale handles read null.
struct ObjectSlot {
    Object* object;
    uint32_t generation;
};

class ObjectTable {
public:
    using Slot = ObjectSlot;
    static uint32_t Add(Object* object, uint32_t& generationOut);
    static void Remove(uint32_t index);
    static Object* Get(uint32_t index, uint32_t generation) {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount() { return live_; }

private:
    static inline std::vector<Slot> slots_{Slot{nullptr, 1}};  // index 0 is the null handle
    static inline std::vector<uint32_t> free_;
    static inline size_t live_ = 0;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t InstanceID() const { return handleIndex_; }
    uint32_t HandleGeneration() const { return handleGeneration_; }
    // True once Destroy was asked for; the object stays usable until the end of the frame.
    bool IsDestroying() const { return destroying_; }
    virtual const std::string& Name() const = 0;

protected:
    Object();

private:
    friend class World;
    friend class GameObject;
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
    bool destroying_ = false;
};

// Non-owning handle. Tests false once the target object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(const T* target = nullptr) {
        if (target) {
            index_ = target->InstanceID();
            generation_ = target->HandleGeneration();
            // The pointer is cached for speed; the generation check guards it.
            cached_ = const_cast<T*>(target);
        } else {
            index_ = 0;
            generation_ = 0;
            cached_ = nullptr;
        }
    }
    T* Get() const { return ObjectTable::Get(index_, generation_) ? cached_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    uint32_t Index() const { return index_; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    T* cached_ = nullptr;
};

}  // namespace gn
