// Data-asset references in authored fields: the asset's id ("items/Minigun") or null.
#pragma once
#include "platform/core/AssetError.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DataAssets.h"
#include "platform/core/FieldTraits.h"

namespace gn {

// The field holds a plain pointer to a record that the DataAssets cache owns, so reading a
// reference may load another file.
template <class T>
struct FieldTraits<const T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static void Read(const Json& j, const T*& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a data asset id");
        try {
            v = DataAssets::Get<T>(j.get<std::string>());
        } catch (const AssetError& e) {
            // Reported again through the context of the document that holds the reference.
            ctx.Fail(e.what());
        }
    }
    static Json Write(const T* v) { return v ? Json(v->Id()) : Json(); }
    // A clone shares the record, which keeps comparison by identity working.
    static void Copy(const T* src, const T*& dst, const CloneContext&) { dst = src; }
};

}  // namespace gn
