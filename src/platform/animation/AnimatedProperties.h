// The properties animation curves may drive, by name. Transforms come built in
// ("localPosition", "localRotation", "localScale"); other platform pieces register their
// own at start-up (the UI registers e.g. "alpha" or "anchoredPosition" on its elements):
//
//   AnimatedProperties::Register({"alpha", &CanvasGroup::StaticType(), 1, false,
//       [](Component* c, const float* v) { static_cast<CanvasGroup*>(c)->alpha = v[0]; },
//       [](const Component* c, float* v) { v[0] = static_cast<const CanvasGroup*>(c)->alpha; }});
//
// A curve that names a "component" type and a property that is not registered falls back
// to that component's authoring field of the same name (float, Vector2, Vector3, Color).
#pragma once
#include <deque>
#include <string>

namespace gn {

class Component;
struct TypeInfo;
struct FieldInfo;

struct AnimatedProperty {
    std::string name;
    const TypeInfo* type = nullptr;  // the component that receives it
    int valueCount = 1;              // 1..4 floats as authored in the keys
    // Rotations are authored as Euler degrees (3 values), blended as quaternions, and
    // applied/read as a quaternion x, y, z, w.
    bool isRotation = false;
    void (*apply)(Component*, const float* values) = nullptr;
    void (*read)(const Component*, float* values) = nullptr;
};

// What one curve drives, resolved once when its clip loads.
struct PropertyTarget {
    const AnimatedProperty* property = nullptr;  // registered property, or
    const FieldInfo* field = nullptr;            // an authoring field of `type`
    const TypeInfo* type = nullptr;              // component type found on the part
    int valueCount = 0;                          // authored values per key
    bool isRotation = false;

    int StoredCount() const { return isRotation ? 4 : valueCount; }
    void Apply(Component* c, const float* values) const;
    void Read(const Component* c, float* values) const;
};

class AnimatedProperties {
public:
    // A later registration of the same name and type replaces the earlier one.
    static void Register(const AnimatedProperty& property);
    // componentType may be null: the first registration of that name.
    static const AnimatedProperty* Find(const std::string& name, const TypeInfo* componentType);
    // Registered property, else a field of componentType; false with a reason if neither.
    static bool Resolve(const std::string& name, const TypeInfo* componentType, PropertyTarget& out,
                        std::string& problem);

private:
    static std::deque<AnimatedProperty>& Table();
};

}  // namespace gn
