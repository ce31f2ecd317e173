/*
 * Loads prefab templates by name and keeps them for reuse. Get answers from loaded_ while the
 * stored Ref still resolves; otherwise it reads the prefab's file or, without one, a data record,
 * and builds the tree in the world's template scene. The template is stored only after
 * ResolvePending and ValidateTree have passed.
 */
#include "platform/core/PrefabLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/DataAssets.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn {

using nlohmann::json;

namespace {
// The record standing for a prefab that has no file of its own, or null.
const DataAsset* PrefabRecord(const std::string& name) {
    if (!Files::IsSafeAssetName(name) || !DataAssets::Exists(name)) return nullptr;
    const DataAsset* record = DataAssets::Load(name, DataAsset::StaticType());
    json probe;
    // The document itself is dropped; filling it only tells whether this record makes a prefab.
    return record->PrefabDocument(probe) ? record : nullptr;
}
}  // namespace

bool PrefabLibrary::Exists(const std::string& name) const {
    if (loaded_.count(name)) return true;
    if (!Files::IsSafeAssetName(name)) return false;
    return Files::FileExists(SceneLoader::PrefabPath(name)) || PrefabRecord(name);
}

GameObject* PrefabLibrary::Get(const std::string& name) {
    // A template that was destroyed leaves a Ref that tests false, so it is built again and its
    // entry replaced.
    if (auto it = loaded_.find(name); it != loaded_.end() && it->second) return it->second.Get();
    std::string path = SceneLoader::PrefabPath(name);
    if (!Files::IsSafeAssetName(name)) throw AssetError(path, "", "bad prefab name");
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end())
        throw AssetError(path, "", "prefab contains itself");
    // The name stays listed until the tree is built, so a Get for it made meanwhile fails instead
    // of recursing without end.
    loading_.push_back(name);
    json doc;
    try {
        if (const DataAsset* record = Files::FileExists(path) ? nullptr : PrefabRecord(name)) {
            record->PrefabDocument(doc);
            path = DataAssets::PathOf(name);
        } else {
            doc = SceneLoader::ParseFile(path, "prefab");
        }
    } catch (...) {
        loading_.pop_back();
        throw;
    }
    LoadContext ctx;
    ctx.file = path;
    World* world = World::Current();
    GameObject* root = nullptr;
    try {
        root = SceneLoader::BuildObject(doc, world->TemplateScene(), nullptr, ctx);
        ctx.resolveRoot = root;
        SceneLoader::ResolvePending(ctx, nullptr);
        SceneLoader::ValidateTree(root, ctx);
    } catch (...) {
        loading_.pop_back();
        // root is still null when BuildObject itself threw; otherwise the half-finished tree must
        // not stay in the template scene.
        if (root) world->DestroyImmediate(root);
        throw;
    }
    loading_.pop_back();
    loaded_[name] = Ref<GameObject>(root);
    return root;
}

}  // namespace gn
