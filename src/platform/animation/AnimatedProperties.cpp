/*
 * Turns a property name into a target that a curve can write floats to and read them from. Resolve
 * tries the registered table first, then a field of the component type, and fills a
 * PropertyTarget; Apply and Read later take the matching branch, through function pointers or by
 * copying floats at the field's address. Targets hold pointers into the one static table, so
 * entries are replaced in place or appended, not removed.
 */
#include "platform/animation/AnimatedProperties.h"

#include <cstring>

#include "platform/core/FieldTraits.h"
#include "platform/core/Transform.h"

namespace gn {

namespace {

void ApplyPosition(Component* c, const float* v) { static_cast<Transform*>(c)->SetLocalPosition({v[0], v[1], v[2]}); }
void ReadPosition(const Component* c, float* v) {
    const Vector3& p = static_cast<const Transform*>(c)->LocalPosition();
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
}
void ApplyRotation(Component* c, const float* v) {
    // Values arrive as x, y, z, w, but the constructor takes w first.
    static_cast<Transform*>(c)->SetLocalRotation(Quaternion(v[3], v[0], v[1], v[2]));
}
void ReadRotation(const Component* c, float* v) {
    const Quaternion& q = static_cast<const Transform*>(c)->LocalRotation();
    v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
}
void ApplyScale(Component* c, const float* v) { static_cast<Transform*>(c)->SetLocalScale({v[0], v[1], v[2]}); }
void ReadScale(const Component* c, float* v) {
    const Vector3& s = static_cast<const Transform*>(c)->LocalScale();
    v[0] = s.x, v[1] = s.y, v[2] = s.z;
}

// Float count of a field kind that curves can drive, or 0.
int FieldFloatCount(const FieldInfo& f) {
    // Codecs are compared by address, so a field counts only when it uses the shared instance for
    // its type. Each count is also the number of floats Apply and Read copy, so it must match the
    // type's layout.
    if (f.codec == &CodecFor<float>::Instance()) return 1;
    if (f.codec == &CodecFor<Vector2>::Instance()) return 2;
    if (f.codec == &CodecFor<Vector3>::Instance()) return 3;
    if (f.codec == &CodecFor<Vector4>::Instance()) return 4;
    if (f.codec == &CodecFor<Color>::Instance()) return 4;
    return 0;
}

}  // namespace

std::deque<AnimatedProperty>& AnimatedProperties::Table() {
    // A deque: loaded clips keep pointers to entries while more are registered.
    static std::deque<AnimatedProperty> table = [] {
        std::deque<AnimatedProperty> t;
        const TypeInfo* tr = &Transform::StaticType();
        t.push_back({"localPosition", tr, 3, false, &ApplyPosition, &ReadPosition});
        // Keys hold 3 values here, yet apply and read exchange 4, so value buffers need
        // StoredCount() floats rather than valueCount.
        t.push_back({"localRotation", tr, 3, true, &ApplyRotation, &ReadRotation});
        t.push_back({"localScale", tr, 3, false, &ApplyScale, &ReadScale});
        return t;
    }();
    return table;
}

void AnimatedProperties::Register(const AnimatedProperty& property) {
    for (AnimatedProperty& p : Table())
        if (p.name == property.name && p.type == property.type) {
            // Overwriting keeps the entry's address, so targets already resolved call the new
            // functions, but the value count and rotation flag they copied stay as they were.
            p = property;
            return;
        }
    Table().push_back(property);
}

const AnimatedProperty* AnimatedProperties::Find(const std::string& name, const TypeInfo* componentType) {
    // The type must match exactly: an entry registered for a base type is not found through a
    // derived one.
    for (const AnimatedProperty& p : Table())
        if (p.name == name && (!componentType || p.type == componentType)) return &p;
    return nullptr;
}

bool AnimatedProperties::Resolve(const std::string& name, const TypeInfo* componentType, PropertyTarget& out,
                                 std::string& problem) {
    // Cleared first, so a failed call leaves an empty target, not one from an earlier call; such a
    // target has neither property nor field and must not be applied.
    out = {};
    if (const AnimatedProperty* p = Find(name, componentType)) {
        out.property = p;
        out.type = p->type;
        out.valueCount = p->valueCount;
        out.isRotation = p->isRotation;
        return true;
    }
    if (!componentType) {
        problem = "unknown animated property \"" + name + "\" (name a \"component\" to animate one of its fields)";
        return false;
    }
    const FieldInfo* f = componentType->Fields().Find(name);
    // Zero covers both a missing field and one of a kind curves cannot drive.
    int count = f ? FieldFloatCount(*f) : 0;
    if (!count) {
        problem = componentType->name + " has no animatable field \"" + name + "\"";
        return false;
    }
    out.field = f;
    out.type = componentType;
    out.valueCount = count;
    return true;
}

void PropertyTarget::Apply(Component* c, const float* values) const {
    if (property) {
        property->apply(c, values);
        return;
    }
    // The component must be of the target's type, since the address is worked out from it; a
    // Vector3 field gets 3 floats.
    std::memcpy(field->address(static_cast<void*>(c)), values, sizeof(float) * static_cast<size_t>(valueCount));
}

void PropertyTarget::Read(const Component* c, float* values) const {
    if (property) {
        property->read(c, values);
        return;
    }
    std::memcpy(values, field->address(const_cast<void*>(static_cast<const void*>(c))),
                sizeof(float) * static_cast<size_t>(valueCount));
}

}  // namespace gn
