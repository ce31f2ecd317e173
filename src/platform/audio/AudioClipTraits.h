// Clip fields in scenes and prefabs: the clip's asset name ("sounds/shot_minigun") or null.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/AssetError.h"
#include "platform/core/FieldTraits.h"

namespace gn {

// Reads a clip field by loading the clip it names, so loading the scene or prefab also loads its
// sounds. JSON null gives a null pointer; an AssetError becomes a failure of the load context.
// Write returns the name, and Copy shares the clip's pointer.
template <>
struct FieldTraits<const AudioClip*> {
    static void Read(const Json& j, const AudioClip*& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a sound name such as \"sounds/ui_click\"");
        try {
            v = &AudioClip::Load(j.get<std::string>());
        } catch (const AssetError& e) {
            ctx.Fail(e.what());
        }
    }
    static Json Write(const AudioClip* v) { return v ? Json(v->Name()) : Json(); }
    static void Copy(const AudioClip* src, const AudioClip*& dst, const CloneContext&) { dst = src; }
};

}  // namespace gn
