// Authored read-only records (items, characters, furniture...) in assets/data/<id>.json,
// e.g. "items/Minigun" -> assets/data/items/Minigun.json = {"type": "ItemAmmo", fields...}.
// Loaded once per process on first use and compared by identity.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "platform/core/TypeInfo.h"

namespace gn {

class FieldList;

class DataAsset {
public:
    using Root = DataAsset;
    using Super = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }
    static void Fields(FieldList&) {}
    virtual ~DataAsset() = default;
    // After every field is read; may throw ValidationFailure.
    virtual void OnValidate() {}
    // A record that stands for a prefab of the same name (a zombie kind, which is the
    // shared zombie prefab with the record's numbers) writes that prefab's document and
    // returns true; the prefab library builds it when no prefab file of the name exists.
    virtual bool PrefabDocument(nlohmann::json&) const { return false; }

    const std::string& Id() const { return id_; }    // "items/Minigun"
    const std::string& Name() const { return name_; } // "Minigun"

private:
    friend class DataAssets;
    std::string id_;
    std::string name_;
};

}  // namespace gn
