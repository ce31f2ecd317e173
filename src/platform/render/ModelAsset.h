// Low-poly models authored in assets/models/<Name>.json: named parts, each a primitive or
// an indexed mesh with its own local transform and material, optionally under another
// part (so an arm swings with its shoulder). The Model component turns the parts into
// child objects named after them, which animation clips address by path.
//
// {"materials": {"Skin": {"color": "#6f8f5a"}, ...},
//  "parts": [{"name": "Hips", "parent": "", "primitive": "Cube" | "mesh": {"vertices":
//  [x, y, z, ...], "indices": [...]}, "position": [..], "rotation": [..], "scale": [..],
//  "meshOffset": [..], "meshRotation": [..], "meshScale": [..], "material": "Skin" |
//  {inline material}, "castShadows": true}]}
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace gn {

struct ModelPart {
    std::string name;
    std::string parent;  // empty: directly under the model's object
    std::string path;    // "Hips/Torso/Head", from the model's object
    std::string meshName;  // a primitive name or "<Model>/<Part>" for its own mesh
    const Mesh* mesh = nullptr;
    Vector3 position{0.0f};
    Quaternion rotation = Quat::identity;
    Vector3 scale{1.0f};
    Vector3 meshOffset{0.0f};
    Quaternion meshRotation = Quat::identity;
    Vector3 meshScale{1.0f};
    MaterialHandle material;
    bool castShadows = true;
};

class ModelAsset {
public:
    std::string name;
    std::string file;
    std::vector<ModelPart> parts;  // parents before their children
    std::unordered_map<std::string, MaterialHandle> materials;
    std::vector<std::unique_ptr<Mesh>> ownMeshes;

    const ModelPart* FindPart(const std::string& partName) const;

    // Loaded once per process; throws AssetError for a missing or broken file.
    static const ModelAsset& Load(const std::string& name);
    static bool Exists(const std::string& name);
    // Parses a document (tests and tools); file names the source in messages.
    static std::unique_ptr<ModelAsset> Parse(const std::string& name, const std::string& file, const std::string& text);
    // The same from a document already parsed as JSON.
    static std::unique_ptr<ModelAsset> FromDocument(const std::string& name, const std::string& file, const Json& doc);
    static std::string PathOf(const std::string& name);

    // A primitive name, or "<Model>/<Part>" of a part with its own mesh; null if unknown.
    static const Mesh* FindMesh(const std::string& meshName);
};

}  // namespace gn
