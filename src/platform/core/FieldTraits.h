// How each kind of field value is read from JSON, written for dumps, and copied when
// cloning. Specialise FieldTraits<T> for further value kinds; enums are authored by name
// through EnumTraits<E>.
#pragma once
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/FieldList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace gn {

// Bridges the untyped FieldCodec interface to FieldTraits<T>. FieldList::Add picks the codec from
// the member's declared type, so the void pointers must point at a T. FieldList.h only declares
// this template, so code that calls Add needs this header.
template <class T>
struct CodecFor final : FieldCodec {
    void Read(const Json& j, void* value, LoadContext& ctx) const override {
        FieldTraits<T>::Read(j, *static_cast<T*>(value), ctx);
    }
    Json Write(const void* value) const override { return FieldTraits<T>::Write(*static_cast<const T*>(value)); }
    void Copy(const void* src, void* dst, const CloneContext& ctx) const override {
        FieldTraits<T>::Copy(*static_cast<const T*>(src), *static_cast<T*>(dst), ctx);
    }
    static const FieldCodec& Instance() {
        // The codec has no state, so one instance per T serves each field of that type, and its
        // address stays valid for the FieldInfo entries that keep it.
        static CodecFor codec;
        return codec;
    }
};

// True when &T::Fields is well formed. An overloaded or inaccessible Fields makes the expression
// ill-formed and quietly yields false.
template <class T, class = void>
struct HasFieldList : std::false_type {};
template <class T>
struct HasFieldList<T, std::void_t<decltype(&T::Fields)>> : std::true_type {};

// Picks between named and plain-number handling of an enum, by whether EnumTraits<T>::Values()
// compiles.
template <class T, class = void>
struct HasEnumTraits : std::false_type {};
template <class T>
struct HasEnumTraits<T, std::void_t<decltype(EnumTraits<T>::Values())>> : std::true_type {};

// Plain copy for values that hold no references.
template <class T>
struct PlainCopy {
    static void Copy(const T& src, T& dst, const CloneContext&) { dst = src; }
};

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
    // Numbers are not taken as truth values: 1 and 0 fail here.
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    // nlohmann::json keeps non-negative parsed integers as unsigned and negative ones as signed,
    // so the two are checked apart. For uint8_t, 300 fails the first check against 255 and -1
    // fails the second against 0.
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                auto u = j.get<uint64_t>();
                if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) ctx.Fail("number out of range");
                v = static_cast<T>(u);
                return;
            }
            auto s = j.get<int64_t>();
            // The s > 0 guard matters: -1 cast to uint64_t would be the largest value, so negative
            // numbers would fail the upper check.
            if (s < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (s > 0 && static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
                ctx.Fail("number out of range");
            v = static_cast<T>(s);
            return;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // Takes a float without a fraction: 3.0 becomes 3, while 3.5 drops through to the
            // failure below, as does 1e30 for an int.
            if (std::floor(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d <= static_cast<double>(std::numeric_limits<T>::max())) {
                v = static_cast<T>(d);
                return;
            }
        }
        ctx.Fail("expected a whole number");
    }
    static Json Write(const T& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    // Whole JSON numbers are accepted too, so 2 and 2.0 read alike.
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        double d = j.get<double>();
        if (!std::isfinite(d)) ctx.Fail("expected a finite number");
        v = static_cast<T>(d);
    }
    static Json Write(const T& v) { return v; }
};

template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a text");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

namespace detail {
void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, size_t& count);
}

template <>
struct FieldTraits<Vector2> : PlainCopy<Vector2> {
    // Writes through &v.x as if it were an array, as Vector3 and Vector4 do below. This relies on
    // the components being adjacent floats in x, y, z, w order; a member added between them would
    // break it. n goes unused because the count is fixed.
    static void Read(const Json& j, Vector2& v, LoadContext& ctx) {
        size_t n;
        detail::ReadFloats(j, &v.x, 2, 2, ctx, n);
    }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vector3> : PlainCopy<Vector3> {
    static void Read(const Json& j, Vector3& v, LoadContext& ctx) {
        size_t n;
        detail::ReadFloats(j, &v.x, 3, 3, ctx, n);
    }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Vector4> : PlainCopy<Vector4> {
    static void Read(const Json& j, Vector4& v, LoadContext& ctx) {
        size_t n;
        detail::ReadFloats(j, &v.x, 4, 4, ctx, n);
    }
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Three numbers are Euler angles in degrees; four are x, y, z, w.
template <>
struct FieldTraits<Quaternion> : PlainCopy<Quaternion> {
    static void Read(const Json& j, Quaternion& q, LoadContext& ctx);
    static Json Write(const Quaternion& q);
};
// [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> : PlainCopy<Color> {
    static void Read(const Json& j, Color& c, LoadContext& ctx);
    static Json Write(const Color& c);
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    // if constexpr keeps the EnumFromName and EnumFromValue calls from being instantiated for
    // enums without EnumTraits. Those enums are read from an integer; with traits, a name or a
    // known number will do.
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if constexpr (HasEnumTraits<E>::value) {
            if (j.is_string()) {
                if (!EnumFromName(j.get<std::string>(), v)) ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
                return;
            }
            if (j.is_number_integer()) {
                if (!EnumFromValue(j.get<int64_t>(), v)) ctx.Fail("value out of range");
                return;
            }
            ctx.Fail("expected a name");
        } else {
            if (!j.is_number_integer()) ctx.Fail("expected a whole number");
            v = static_cast<E>(j.get<int64_t>());
        }
    }
    static Json Write(const E& v) {
        if constexpr (HasEnumTraits<E>::value) {
            // A value with no name falls through and is written as its number.
            if (const std::string& n = EnumName(v); !n.empty()) return n;
        }
        return static_cast<int64_t>(v);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        // Clearing first makes elements start from default values instead of keeping old members
        // that the JSON leaves out. The full size is set before reading because Ref elements hand
        // out pointers to themselves, which a later reallocation would leave dangling.
        v.clear();
        v.resize(j.size());
        std::string saved = ctx.fieldPath;
        for (size_t i = 0; i < j.size(); ++i) {
            // Record elements extend this path: in "waves", key "count" of the second entry is
            // reported as "waves[1].count".
            ctx.fieldPath = saved + "[" + std::to_string(i) + "]";
            FieldTraits<T>::Read(j[i], v[i], ctx);
        }
        ctx.fieldPath = saved;
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& e : v) out.push_back(FieldTraits<T>::Write(e));
        return out;
    }
    // Goes element by element, not by vector assignment, so that references inside the elements
    // are remapped.
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneContext& ctx) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], ctx);
    }
};

// References to scene objects or components: a path ("Root/Child"; in a prefab relative
// to the prefab root, "." being the root itself), or "prefab:Name" for a prefab's root.
namespace detail {
void AddPendingRef(const Json& j, LoadContext& ctx, const TypeInfo* componentType,
                   std::function<void(Object*)> assign);
std::string RefToText(const Object* o);
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
    // The reset comes first, so null or an empty path ends as an empty reference. Otherwise v is
    // filled later through slot, so v must not move or be destroyed until the pending references
    // have been resolved.
    static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        v.Reset();
        const TypeInfo* type = nullptr;
        if constexpr (!std::is_same_v<T, GameObject>) type = &T::StaticType();
        Ref<T>* slot = &v;
        detail::AddPendingRef(j, ctx, type, [slot](Object* o) { slot->Reset(static_cast<T*>(o)); });
    }
    static Json Write(const Ref<T>& v) { return detail::RefToText(v.Get()); }
    // A target inside the cloned set becomes its copy; one outside is not in the map, and Remap
    // hands back the original. The cast relies on the map pairing objects of the same type.
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneContext& ctx) {
        T* target = src.Get();
        dst.Reset(target ? static_cast<T*>(ctx.Remap(target)) : nullptr);
    }
};

// Nested plain records with their own field list.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && HasFieldList<T>::value &&
                                       !std::is_base_of_v<Object, T> && !std::is_polymorphic_v<T>>> {
    // Built on first use and then shared by the reads, writes and copies of T.
    static const FieldList& List() {
        static FieldList list = [] {
            FieldList l;
            T::Fields(l);
            return l;
        }();
        return list;
    }
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object");
        ReadFields(List(), j, &v, ctx);
    }
    static Json Write(const T& v) { return WriteFields(List(), &v); }
    static void Copy(const T& src, T& dst, const CloneContext& ctx) { CopyFields(List(), &src, &dst, ctx); }
};

}  // namespace gn

#include "platform/core/Layers.h"

namespace gn {
// A number (the bits), or a list of layer names.
template <>
struct FieldTraits<LayerMask> : PlainCopy<LayerMask> {
    // An integer is taken as the mask itself. With the built-in names, ["Water", "UI"] gives 1 <<
    // 4 | 1 << 5 = 48; an empty list gives 0 and a repeated name changes nothing.
    static void Read(const Json& j, LayerMask& m, LoadContext& ctx) {
        if (j.is_number_integer()) {
            m.value = static_cast<int>(j.get<int64_t>());
            return;
        }
        if (!j.is_array()) ctx.Fail("expected a list of layer names");
        m.value = 0;
        for (auto& n : j) {
            if (!n.is_string()) ctx.Fail("expected a list of layer names");
            int l = Layers::NameToLayer(n.get<std::string>());
            // Unlike Layers::GetMask, an unknown name stops the load here rather than being left
            // out.
            if (l < 0) ctx.Fail("unknown layer \"" + n.get<std::string>() + "\"");
            m.value |= 1 << l;
        }
    }
    static Json Write(const LayerMask& m) { return m.value; }
};
}  // namespace gn
