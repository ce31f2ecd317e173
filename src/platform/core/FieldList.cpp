/*
 * Walks a FieldList to move data between JSON and an object's members, or from one object to
 * another. For each field, address turns the root pointer into a member pointer and the codec does
 * the typed work. While reading, LoadContext carries the current field path, so a failure deep in
 * nested data can name its place. References are not resolved here: they are queued in ctx.pending
 * with a callback that fills them in later.
 */
#include "platform/core/FieldList.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/AssetError.h"
#include "platform/core/FieldTraits.h"

namespace gn {

std::string LoadContext::Where() const {
    // With objectPath "Root/Gun" and fieldPath "speed" this gives "Root/Gun.speed".
    std::string w = objectPath;
    if (!fieldPath.empty()) w += (w.empty() ? "" : ".") + fieldPath;
    return w;
}

void LoadContext::Fail(const std::string& problem) const { throw AssetError(file, Where(), problem); }

const FieldInfo* FieldList::Find(const std::string& name) const {
    for (auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* FieldList::FindMethod(const std::string& name) const {
    for (auto& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

// The JSON drives the loop, not the list, so an absent key leaves its member as it was and a
// misspelt key is an error. A nested record enters with its parent's path in saved: "weapon" and
// key "damage" give "weapon.damage".
void ReadFields(const FieldList& list, const Json& j, void* root, LoadContext& ctx,
                const std::vector<std::string>& ignoredKeys) {
    if (!j.is_object()) ctx.Fail("expected an object");
    std::string saved = ctx.fieldPath;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
        const FieldInfo* f = list.Find(key);
        ctx.fieldPath = saved.empty() ? key : saved + "." + key;
        if (!f) ctx.Fail("unknown field");
        if (f->flags & FieldNotAuthored) ctx.Fail("kept by the game; no file sets it");
        f->codec->Read(it.value(), f->address(root), ctx);
    }
    // Put the caller's path back, or the next sibling would be reported under this record's last
    // key.
    ctx.fieldPath = saved;
}

// Flags are not looked at, so the output also holds FieldNotAuthored fields, which ReadFields
// would refuse.
Json WriteFields(const FieldList& list, const void* root) {
    Json out = Json::object();
    for (auto& f : list.fields) out[f.name] = f.codec->Write(f.address(const_cast<void*>(root)));
    return out;
}

void CopyFields(const FieldList& list, const void* srcRoot, void* dstRoot, const CloneContext& ctx) {
    for (auto& f : list.fields) {
        // A skipped member keeps whatever dstRoot already holds.
        if (f.flags & FieldNotCloned) continue;
        f.codec->Copy(f.address(const_cast<void*>(srcRoot)), f.address(dstRoot), ctx);
    }
}

namespace detail {

// out needs room for maxCount floats. Entries past count are left alone, which lets callers preset
// defaults.
void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, size_t& count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Fail(minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                      : "expected a list of " + std::to_string(minCount) + " to " +
                                            std::to_string(maxCount) + " numbers");
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail("expected numbers");
        double d = j[i].get<double>();
        if (!std::isfinite(d)) ctx.Fail("expected finite numbers");
        out[i] = static_cast<float>(d);
    }
    count = j.size();
}

// Null and an empty path both mean no reference and queue nothing. The place, file and resolve
// root are stored with the entry because ctx moves on before assign runs.
void AddPendingRef(const Json& j, LoadContext& ctx, const TypeInfo* componentType,
                   std::function<void(Object*)> assign) {
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a reference path or null");
    std::string path = j.get<std::string>();
    if (path.empty()) return;
    ctx.pending.push_back({path, componentType, ctx.resolveRoot, std::move(assign), ctx.Where(), ctx.file});
}

std::string RefToText(const Object* o) {
    if (!o) return {};
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->GetTransform()->Path();
    // The field's type says which component; the path is enough to load it back.
    if (auto* c = dynamic_cast<const Component*>(o)) return c->GetTransform()->Path();
    return {};
}

}  // namespace detail

void FieldTraits<Quaternion>::Read(const Json& j, Quaternion& q, LoadContext& ctx) {
    float v[4] = {0, 0, 0, 1};
    size_t n;
    detail::ReadFloats(j, v, 3, 4, ctx, n);
    if (n == 3) {
        q = Quat::Euler(v[0], v[1], v[2]);
    } else {
        // JSON order is x, y, z, w, but the constructor takes w first.
        q = Quat::Normalize(Quaternion(v[3], v[0], v[1], v[2]));
    }
}

Json FieldTraits<Quaternion>::Write(const Quaternion& q) { return Json::array({q.x, q.y, q.z, q.w}); }

void FieldTraits<Color>::Read(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [&](size_t at) -> float {
            auto digit = [&](char ch) -> int {
                if (ch >= '0' && ch <= '9') return ch - '0';
                if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
                if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
                ctx.Fail("bad colour \"" + s + "\"");
            };
            return static_cast<float>(digit(s[at]) * 16 + digit(s[at + 1])) / 255.0f;
        };
        // The length check comes before hex, which reads s[at + 1] unchecked. "#ff8000" gives
        // 255/255, 128/255 and 0/255, about (1, 0.5, 0), with alpha 1.
        if (s.size() != 7 && s.size() != 9) ctx.Fail("bad colour \"" + s + "\"");
        if (s[0] != '#') ctx.Fail("bad colour \"" + s + "\"");
        c = Color(hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f);
        return;
    }
    // A three-number list leaves v[3] at 1, so the colour is opaque.
    float v[4] = {1, 1, 1, 1};
    size_t n;
    detail::ReadFloats(j, v, 3, 4, ctx, n);
    c = Color(v[0], v[1], v[2], v[3]);
}

Json FieldTraits<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace gn
