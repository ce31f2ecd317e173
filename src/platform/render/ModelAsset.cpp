/*
 * Reads model files into parts, materials and meshes, and keeps each loaded model in a cache keyed
 * by name. Load takes a document parsed in advance if there is one and otherwise reads and parses
 * the file; both ways end in FromDocument, which does all the checking. FindMesh sits on top and
 * resolves a mesh name to a primitive or to a part, loading the model when necessary. Parse and
 * FromDocument leave the cache alone and give the caller ownership.
 */
#include "platform/render/ModelAsset.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/AssetPrefetch.h"

namespace gn {

namespace {

bool SafeName(const std::string& name) { return Files::IsSafeAssetName(name); }

// The map holds pointers, so references handed out by Load stay valid when later insertions rehash
// it.
std::unordered_map<std::string, std::unique_ptr<ModelAsset>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<ModelAsset>> cache;
    return cache;
}

template <class T>
void ReadOptional(const Json& part, const char* key, T& out, LoadContext& ctx) {
    auto it = part.find(key);
    // A missing key leaves out as it was, which is how the defaults in ModelPart take effect.
    if (it == part.end()) return;
    std::string saved = ctx.fieldPath;
    // The key is put in the context while the value is read, so an error can name the field, and
    // the previous path is restored afterwards.
    ctx.fieldPath = key;
    FieldTraits<T>::Read(*it, out, ctx);
    ctx.fieldPath = saved;
}

// Both lists are flat: 9 numbers make three vertices, and 6 indices make two triangles. The code
// after each check relies on Fail not returning.
std::unique_ptr<Mesh> ReadMesh(const Json& j, const std::string& meshName, LoadContext& ctx) {
    ctx.fieldPath = "mesh";
    if (!j.is_object()) ctx.Fail("expected {\"vertices\": [...], \"indices\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "vertices" && it.key() != "indices") ctx.Fail("unknown field \"" + it.key() + "\"");
    auto v = j.find("vertices");
    auto i = j.find("indices");
    if (v == j.end() || !v->is_array() || v->empty() || v->size() % 3 != 0)
        ctx.Fail("\"vertices\" must be a list of x, y, z numbers");
    if (i == j.end() || !i->is_array() || i->empty() || i->size() % 3 != 0)
        ctx.Fail("\"indices\" must list whole triangles");
    auto mesh = std::make_unique<Mesh>();
    mesh->name = meshName;
    for (size_t k = 0; k < v->size(); k += 3) {
        MeshVertex vert;
        for (int c = 0; c < 3; ++c) {
            const Json& n = (*v)[k + c];
            if (!n.is_number()) ctx.Fail("\"vertices\" must be numbers");
            vert.position[c] = n.get<float>();
        }
        mesh->vertices.push_back(vert);
    }
    size_t count = mesh->vertices.size();
    for (const Json& n : *i) {
        // Non-negative integers are accepted whether the JSON value is stored as signed or
        // unsigned. A number written as 2.0 is a float and is refused.
        if (!n.is_number_unsigned() && !(n.is_number_integer() && n.get<int64_t>() >= 0))
            ctx.Fail("\"indices\" must be whole numbers from 0");
        uint64_t index = n.get<uint64_t>();
        // Compared at 64 bits before narrowing; otherwise 4294967296 would become 0 and pass as a
        // valid index.
        if (index >= count) ctx.Fail("index " + std::to_string(index) + " is past the last vertex");
        mesh->indices.push_back(static_cast<uint32_t>(index));
    }
    // The file carries no normals, so they come from the winding of the triangles here. Bounds
    // follow, because flattening drops unused vertices and those should not widen the box.
    mesh->MakeFlatShaded();
    mesh->RecalculateBounds();
    ctx.fieldPath.clear();
    return mesh;
}

}  // namespace

// Only builds the path and does not check the name, so callers test it with SafeName before going
// to the disk.
std::string ModelAsset::PathOf(const std::string& name) {
    return Files::Join(Files::Join(Files::AssetsPath(), "models"), name + ".json");
}

// True means the model is cached or its file is present, not that the file is valid; Load can
// still throw.
bool ModelAsset::Exists(const std::string& name) {
    return Cache().count(name) || (SafeName(name) && Files::FileExists(PathOf(name)));
}

// The pointer leads into the parts vector, so while a model is being built it holds only until the
// next part is added.
const ModelPart* ModelAsset::FindPart(const std::string& partName) const {
    for (auto& p : parts)
        if (p.name == partName) return &p;
    return nullptr;
}

std::unique_ptr<ModelAsset> ModelAsset::Parse(const std::string& name, const std::string& file, const std::string& text) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        throw AssetError(file, "", std::string("not valid JSON: ") + e.what());
    }
    return FromDocument(name, file, doc);
}

std::unique_ptr<ModelAsset> ModelAsset::FromDocument(const std::string& name, const std::string& file, const Json& doc) {
    LoadContext ctx;
    ctx.file = file;
    if (!doc.is_object()) ctx.Fail("expected an object with \"parts\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "materials" && it.key() != "parts") ctx.Fail("unknown field \"" + it.key() + "\"");

    auto model = std::make_unique<ModelAsset>();
    model->name = name;
    model->file = file;
    // Materials are read before the parts whatever their order in the file, because parts refer to
    // them by name.
    if (auto m = doc.find("materials"); m != doc.end()) {
        if (!m->is_object()) ctx.Fail("\"materials\" must map names to materials");
        for (auto it = m->begin(); it != m->end(); ++it) {
            ctx.objectPath = "materials." + it.key();
            MaterialHandle mat;
            FieldTraits<MaterialHandle>::Read(it.value(), mat, ctx);
            // An unnamed material is called after its model and key, such as "Orc/Skin".
            if (mat->name.empty()) mat->name = name + "/" + it.key();
            model->materials[it.key()] = mat;
        }
        ctx.objectPath.clear();
    }
    auto partsIt = doc.find("parts");
    if (partsIt == doc.end() || !partsIt->is_array() || partsIt->empty()) ctx.Fail("needs a list of \"parts\"");

    static const std::vector<std::string> keys = {"name", "parent", "primitive", "mesh", "position", "rotation",
                                                  "scale", "meshOffset", "meshRotation", "meshScale", "material",
                                                  "castShadows"};
    for (size_t index = 0; index < partsIt->size(); ++index) {
        const Json& j = (*partsIt)[index];
        ctx.objectPath = "parts[" + std::to_string(index) + "]";
        ctx.fieldPath.clear();
        if (!j.is_object()) ctx.Fail("expected a part object");
        ModelPart part;
        auto n = j.find("name");
        if (n == j.end() || !n->is_string() || n->get<std::string>().empty()) ctx.Fail("a part needs a \"name\"");
        part.name = n->get<std::string>();
        // From here on messages show both position and name, such as "parts[2] (ArmL)".
        ctx.objectPath += " (" + part.name + ")";
        // A slash separates the steps of a path and the model from the part in a mesh name, so
        // inside a part name it would make both ambiguous.
        if (part.name.find('/') != std::string::npos) ctx.Fail("part names may not contain '/'");
        // Names must be unique in the whole model, not just under one parent, because parents and
        // meshes are looked up by name alone.
        if (model->FindPart(part.name)) ctx.Fail("a second part named \"" + part.name + "\"");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                ctx.Fail("unknown field \"" + it.key() + "\"");
        ReadOptional(j, "parent", part.parent, ctx);
        part.path = part.name;
        if (!part.parent.empty()) {
            // The model holds only the parts read so far, so a part cannot be its own ancestor,
            // and the parent's path is already complete: "Hips/Torso" and "ArmL" give
            // "Hips/Torso/ArmL".
            const ModelPart* parent = model->FindPart(part.parent);
            if (!parent) ctx.Fail("parent \"" + part.parent + "\" is not a part listed before it");
            part.path = parent->path + "/" + part.name;
        }
        ReadOptional(j, "position", part.position, ctx);
        ReadOptional(j, "rotation", part.rotation, ctx);
        ReadOptional(j, "scale", part.scale, ctx);
        ReadOptional(j, "meshOffset", part.meshOffset, ctx);
        ReadOptional(j, "meshRotation", part.meshRotation, ctx);
        ReadOptional(j, "meshScale", part.meshScale, ctx);
        ReadOptional(j, "castShadows", part.castShadows, ctx);

        bool hasPrimitive = j.contains("primitive"), hasMesh = j.contains("mesh");
        if (hasPrimitive && hasMesh) ctx.Fail("give either \"primitive\" or \"mesh\", not both");
        if (hasPrimitive) {
            ReadOptional(j, "primitive", part.meshName, ctx);
            PrimitiveType type;
            if (!Mesh::PrimitiveFromName(part.meshName, type)) {
                // ReadOptional has put the old field path back, so it is set again for this
                // message.
                ctx.fieldPath = "primitive";
                ctx.Fail("unknown primitive \"" + part.meshName + "\"");
            }
            part.mesh = Mesh::Primitive(type);
        } else if (hasMesh) {
            part.meshName = name + "/" + part.name;
            // The model owns the mesh on the heap, so the pointer kept in the part stays valid
            // while ownMeshes grows.
            model->ownMeshes.push_back(ReadMesh(j["mesh"], part.meshName, ctx));
            part.mesh = model->ownMeshes.back().get();
        }
        // A part without a mesh is a pivot that only carries children.

        if (auto m = j.find("material"); m != j.end()) {
            ctx.fieldPath = "material";
            // A string picks an entry of the materials table, shared by the parts that name it;
            // any other value is read as a material belonging to this part.
            if (m->is_string()) {
                auto found = model->materials.find(m->get<std::string>());
                if (found == model->materials.end()) ctx.Fail("unknown material \"" + m->get<std::string>() + "\"");
                part.material = found->second;
            } else {
                FieldTraits<MaterialHandle>::Read(*m, part.material, ctx);
            }
            ctx.fieldPath.clear();
        }
        if (!part.material) {
            // One plain material serves all parts without their own, across models. Renderers
            // built from parts thus get this one and not the grey default of MeshRenderer.
            static const MaterialHandle fallback = std::make_shared<Material>();
            part.material = fallback;
        }
        model->parts.push_back(std::move(part));
    }
    return model;
}

const ModelAsset& ModelAsset::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return *it->second;
    std::string path = PathOf(name);
    // Checked before the prefetch and the file are touched; the path built above is needed for the
    // message.
    if (!SafeName(name)) throw AssetError(path, "", "bad model name \"" + name + "\"");
    std::unique_ptr<ModelAsset> model;
    // Parsed ahead on a worker when the scene being loaded names it.
    if (std::optional<Json> doc = AssetPrefetch::Take(path)) {
        model = FromDocument(name, path, *doc);
    } else {
        std::string error;
        auto text = Files::ReadAllText(path, &error);
        if (!text) throw AssetError(path, "", "model not found");
        model = Parse(name, path, *text);
    }
    const ModelAsset& ref = *model;
    // Stored only after parsing has succeeded, so a broken file leaves no entry and the next call
    // tries again.
    cache[name] = std::move(model);
    return ref;
}

// Primitive names win and need no file. Other names may load a whole model, so a broken file makes
// this throw, while an unknown model or part gives null.
const Mesh* ModelAsset::FindMesh(const std::string& meshName) {
    PrimitiveType type;
    if (Mesh::PrimitiveFromName(meshName, type)) return Mesh::Primitive(type);
    // Part names contain no slash, so the last one is the right place to split: "Orc/ArmL" gives
    // model "Orc" and part "ArmL".
    auto slash = meshName.rfind('/');
    if (slash == std::string::npos) return nullptr;
    std::string model = meshName.substr(0, slash);
    if (!Exists(model)) return nullptr;
    const ModelPart* part = Load(model).FindPart(meshName.substr(slash + 1));
    // A pivot part also gives null, and a part made from a primitive gives the shared primitive
    // mesh.
    return part ? part->mesh : nullptr;
}

}  // namespace gn
