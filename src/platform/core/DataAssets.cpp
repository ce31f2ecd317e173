/*
 * Turns record ids into objects read from JSON and keeps them in one process-wide cache that owns
 * them. Load answers from the cache or else reads the file, creates the type it names, fills the
 * fields and validates, while LoadFolder runs Load over a directory. Reading fields can call Load
 * again for the records they refer to.
 */
#include "platform/core/DataAssets.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/AssetJson.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"

namespace gn {

namespace {
// Built on first use, so it is ready whenever it is first asked for. The map owns records through
// pointers, so their addresses stay put as it grows.
std::map<std::string, std::unique_ptr<DataAsset>>& Cache() {
    static std::map<std::string, std::unique_ptr<DataAsset>> cache;
    return cache;
}
bool SafeId(const std::string& id) { return Files::IsSafeAssetName(id); }
}  // namespace

std::string DataAssets::PathOf(const std::string& id) {
    return Files::Join(Files::AssetsPath(), "data/" + id + ".json");
}

bool DataAssets::Exists(const std::string& id) { return Cache().count(id) || (SafeId(id) && Files::FileExists(PathOf(id))); }

const DataAsset* DataAssets::Load(const std::string& id, const TypeInfo& expected) {
    std::string path = PathOf(id);
    auto& cache = Cache();
    // The type is checked on cached records too, since each caller may expect a different one.
    if (auto it = cache.find(id); it != cache.end()) {
        if (!it->second->Type().IsA(expected))
            throw AssetError(path, "", "is a " + it->second->Type().name + ", not a " + expected.name);
        return it->second.get();
    }
    if (!SafeId(id)) throw AssetError(path, "", "bad data asset name \"" + id + "\"");
    nlohmann::json j = ReadAssetJson(path, "data asset");
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw AssetError(path, "", "a data asset needs a \"type\"");
    const TypeInfo* type = TypeRegistry::Find(j["type"].get<std::string>());
    // A type without a create function cannot be made from a file and is refused like an unknown
    // one.
    if (!type || !type->IsA(DataAsset::StaticType()) || !type->create)
        throw AssetError(path, "", "unknown data asset type \"" + j["type"].get<std::string>() + "\"");
    if (!type->IsA(expected)) throw AssetError(path, "", "is a " + type->name + ", not a " + expected.name);
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(type->create()));
    asset->id_ = id;
    // The last part of the id: "items/Minigun" gives "Minigun".
    asset->name_ = std::filesystem::path(id).filename().string();
    DataAsset* raw = asset.get();
    // In the cache before its fields are read, so records may refer to each other.
    cache[id] = std::move(asset);
    try {
        LoadContext ctx;
        ctx.file = path;
        ReadFields(type->Fields(), j, raw, ctx, {"type", "comment"});
        try {
            raw->OnValidate();
        } catch (const ValidationFailure& e) {
            throw AssetError(path, "", e.what());
        }
    } catch (...) {
        // A failed record leaves the cache, so the next Load reads the file again.
        cache.erase(id);
        throw;
    }
    return raw;
}

std::vector<const DataAsset*> DataAssets::LoadFolder(const std::string& folder, const TypeInfo& expected) {
    std::vector<std::string> ids;
    std::error_code ec;
    std::string dir = Files::Join(Files::AssetsPath(), "data/" + folder);
    // With the error code, a missing folder gives an empty list instead of throwing. Subfolders
    // are not entered.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        ids.push_back(folder + "/" + entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(ids.begin(), ids.end());
    std::vector<const DataAsset*> out;
    for (auto& id : ids) out.push_back(Load(id, expected));
    return out;
}

void DataAssets::UnloadAllForTests() { Cache().clear(); }

}  // namespace gn
