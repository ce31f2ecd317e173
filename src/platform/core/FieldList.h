// One description per authoring field (name, member, flags) that drives JSON loading,
// Instantiate cloning with reference remapping, and the debug dump.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace gn {

class Component;
class GameObject;
struct TypeInfo;
using Json = nlohmann::json;

// Reading state: where we are (for messages) and references waiting for the whole
// scene or prefab to exist.
class LoadContext {
public:
    struct PendingRef {
        std::string path;
        const TypeInfo* componentType;  // null: the reference is to a GameObject
        GameObject* base;               // paths resolve from here (scene roots if null)
        std::function<void(Object*)> assign;
        std::string where;              // object path + field, for messages
        std::string file;               // the file that holds the reference, for messages
    };
    std::string file;
    std::string objectPath;
    std::string fieldPath;
    std::vector<PendingRef> pending;
    GameObject* resolveRoot = nullptr;  // prefab root, or null for the scene's roots
    class Scene* scene = nullptr;

    [[noreturn]] void Fail(const std::string& problem) const;
    std::string Where() const;
};

// Cloning state: template object -> its copy.
class CloneContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? const_cast<Object*>(original) : it->second;
    }
};

// Per value type: how it is read, written and copied. Specialise FieldTraits<T> for
// new value kinds (asset handles and the like).
template <class T, class Enable = void>
struct FieldTraits;

struct FieldCodec {
    virtual ~FieldCodec() = default;
    virtual void Read(const Json& j, void* value, LoadContext& ctx) const = 0;
    virtual Json Write(const void* value) const = 0;
    virtual void Copy(const void* src, void* dst, const CloneContext& ctx) const = 0;
};

template <class T>
struct CodecFor;

enum FieldFlags : uint32_t {
    FieldDefault = 0,
    FieldNotCloned = 1u << 0,  // runtime state that a copy starts fresh with
    FieldNotAuthored = 1u << 1,  // state a copy keeps but no file may set
};

struct FieldInfo {
    std::string name;
    uint32_t flags = 0;
    const FieldCodec* codec = nullptr;
    // Root object (Component* for components, the record itself otherwise) -> member.
    std::function<void*(void*)> address;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component*)> call;
};

class FieldList {
public:
    // Owner is the class declaring the member; Root the first class of its hierarchy.
    template <class Owner, class M>
    FieldList& Add(const char* name, M Owner::*member, uint32_t flags = FieldDefault) {
        FieldInfo f;
        f.name = name;
        f.flags = flags;
        f.codec = &CodecFor<M>::Instance();
        f.address = [member](void* root) -> void* {
            using Root = typename RootOf<Owner>::type;
            return &(static_cast<Owner*>(static_cast<Root*>(root))->*member);
        };
        fields.push_back(std::move(f));
        return *this;
    }
    // A method that animation events, Invoke and button bindings may call by name.
    template <class Owner>
    FieldList& Method(const char* name, void (Owner::*method)()) {
        methods.push_back({name, [method](Component* c) { (static_cast<Owner*>(c)->*method)(); }});
        return *this;
    }

    const FieldInfo* Find(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

private:
    template <class T, class = void>
    struct RootOf {
        using type = T;
    };
    template <class T>
    struct RootOf<T, std::void_t<typename T::Root>> {
        using type = typename T::Root;
    };
};

// Reads, writes and copies every field in a list; root points at the record or component.
void ReadFields(const FieldList& list, const Json& j, void* root, LoadContext& ctx,
                const std::vector<std::string>& ignoredKeys = {});
Json WriteFields(const FieldList& list, const void* root);
void CopyFields(const FieldList& list, const void* srcRoot, void* dstRoot, const CloneContext& ctx);

}  // namespace gn
