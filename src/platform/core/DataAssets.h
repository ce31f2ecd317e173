// The loader of data records: reads assets/data/<id>.json on first use and keeps each
// record for the rest of the process, so records compare by identity.
#pragma once
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/TypeInfo.h"

namespace gn {

class DataAssets {
public:
    // Throws AssetError when the file is missing, malformed or of another type.
    static const DataAsset* Load(const std::string& id, const TypeInfo& expected);
    template <class T>
    static const T* Get(const std::string& id) {
        return static_cast<const T*>(Load(id, T::StaticType()));
    }
    static bool Exists(const std::string& id);
    // assets/data/<id>.json, the file messages about the record name.
    static std::string PathOf(const std::string& id);
    // Every asset of a type under a folder ("items"), sorted by id.
    static std::vector<const DataAsset*> LoadFolder(const std::string& folder, const TypeInfo& expected);
    // Forgets everything (tests only: pointers held elsewhere become invalid).
    static void UnloadAllForTests();
};

}  // namespace gn
