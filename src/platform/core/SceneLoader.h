// Reads scenes (assets/scenes/<Name>.json) and prefabs (assets/prefabs/<Name>.json).
//
// An object: {"name", "tag", "layer" (name or number), "active", "position",
// "rotation" (Euler degrees or x,y,z,w), "scale", "components": [{"type": "X", fields...}],
// "children": [objects]}. A component with a field called "type" gives its kind as
// {"component": "X", "type": ...}. A prefab instance: {"prefab": "Name", then any of the above
// for its root, and "overrides": {"Child/Path": {"active": false, "TypeName": {fields}}}}
// ("." is the instance root). An override may also add "components" and "children" to
// the object it names. A scene's objects list may hold scene parts: {"part": "parts/Name",
// "overrides": {...}} builds the roots of assets/scenes/parts/Name.json in its place, so
// one scene can be put together from files with different authors; override paths there
// start at the part's root names. Reference fields hold object paths (from the scene
// roots, across all its parts; in a prefab, from the prefab root) or "prefab:Name".
// Every problem throws AssetError naming the file, the object path and the problem.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "platform/core/FieldList.h"
#include "platform/core/World.h"

namespace gn {

// Thrown by Component::OnValidate for a bad authored value.
class ValidationFailure : public std::runtime_error {
public:
    explicit ValidationFailure(const std::string& problem) : std::runtime_error(problem) {}
};

class SceneLoader {
public:
    static std::string ScenePath(const std::string& name);
    static std::string PrefabPath(const std::string& name);
    static bool SceneExists(const std::string& name);

    // Step-wise loading of one scene into a pending (not running) scene.
    explicit SceneLoader(std::string sceneName);
    ~SceneLoader();
    // Does a slice of the work; true once everything is built and resolved.
    bool Step(int objectsPerStep = 64);
    float Progress() const;
    Scene* Result() const { return scene_; }
    // The built scene now belongs to whoever runs it.
    void Release() { stage_ = 4; }
    // Loads a whole file at once into the given file path (tests).
    static Scene* LoadFile(const std::string& path, const std::string& sceneName);

    // Shared by scenes and prefabs. ParseFile throws AssetError naming the file.
    static nlohmann::json ParseFile(const std::string& path, const std::string& what);
    static GameObject* BuildObject(const nlohmann::json& j, Scene* scene, Transform* parent, LoadContext& ctx);
    // The roots of a scene part, built in place among the scene's roots.
    static void BuildPart(const nlohmann::json& j, Scene* scene, LoadContext& ctx);
    static void ResolvePending(LoadContext& ctx, Scene* scene);
    static void ValidateTree(GameObject* root, LoadContext& ctx);

private:
    void StopPrefetch();
    std::string name_;
    std::string file_;
    std::unique_ptr<nlohmann::json> doc_;
    Scene* scene_ = nullptr;
    LoadContext ctx_;
    size_t next_ = 0;
    size_t total_ = 0;
    int stage_ = 0;
    bool prefetching_ = false;  // this load started the workers' prefetch (AssetPrefetch)
};

}  // namespace gn
