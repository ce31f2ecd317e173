/*
 * Builds object trees from JSON and turns a scene file into a pending scene in slices. Step parses
 * the file, builds the root entries through BuildObject or BuildPart, then resolves references and
 * validates, in that order, because a reference may name an object built later. BuildObject
 * recurses through AddChildren, and overrides can lead back into it. A LoadContext goes through
 * all of it, carrying the file and object path for error messages and the references still to be
 * resolved. A scene not released by the time the loader dies is discarded.
 */
#include "platform/core/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/AssetPrefetch.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Layers.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"

namespace gn {

using nlohmann::json;

namespace {

// Touches only the keys present, so an absent one keeps the object's current value; this lets the
// same code serve new objects, prefab instances and overrides. ctx.fieldPath names the key being
// read for error messages and is put back at the end.
void ApplyObjectProperties(const json& j, GameObject* g, LoadContext& ctx) {
    std::string saved = ctx.fieldPath;
    auto field = [&](const char* key) { ctx.fieldPath = key; };
    if (auto it = j.find("tag"); it != j.end()) {
        field("tag");
        std::string tag;
        FieldTraits<std::string>::Read(*it, tag, ctx);
        g->SetTag(tag);
    }
    if (auto it = j.find("layer"); it != j.end()) {
        field("layer");
        if (it->is_string()) {
            int l = Layers::NameToLayer(it->get<std::string>());
            // A negative index from the lookup means the name is unknown. A layer given as a
            // number must lie in 0 to 31, so 31 is taken and 32 fails.
            if (l < 0) ctx.Fail("unknown layer \"" + it->get<std::string>() + "\"");
            g->SetLayer(l);
        } else {
            int l = 0;
            FieldTraits<int>::Read(*it, l, ctx);
            if (l < 0 || l > 31) ctx.Fail("layer out of range");
            g->SetLayer(l);
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        field("active");
        bool active = true;
        FieldTraits<bool>::Read(*it, active, ctx);
        g->SetActive(active);
    }
    Transform* t = g->GetTransform();
    if (auto it = j.find("position"); it != j.end()) {
        field("position");
        Vector3 p;
        FieldTraits<Vector3>::Read(*it, p, ctx);
        t->SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        field("rotation");
        Quaternion q;
        FieldTraits<Quaternion>::Read(*it, q, ctx);
        t->SetLocalRotation(q);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        field("scale");
        Vector3 s;
        FieldTraits<Vector3>::Read(*it, s, ctx);
        t->SetLocalScale(s);
    }
    ctx.fieldPath = saved;
}

// Each check relies on the one before: the name must be text before it is looked up, and the type
// must be found before its members are read. A type without a create function is refused here,
// before AddComponent is asked for one.
const TypeInfo& ComponentType(const json& typeName, LoadContext& ctx) {
    if (!typeName.is_string()) ctx.Fail("component without a \"type\" name");
    const TypeInfo* type = TypeRegistry::Find(typeName.get<std::string>());
    if (!type || !type->isComponent) ctx.Fail("unknown component \"" + typeName.get<std::string>() + "\"");
    if (type == &Transform::StaticType()) ctx.Fail("Transform is part of every object; set position/rotation/scale");
    if (!type->create) ctx.Fail("component \"" + type->name + "\" cannot be created (abstract)");
    return *type;
}

void AddComponents(const json& cs, GameObject* g, LoadContext& ctx) {
    if (!cs.is_array()) ctx.Fail("\"components\" must be a list");
    for (auto& cj : cs) {
        if (!cj.is_object()) ctx.Fail("a component must be an object");
        // A component with a field of its own called "type" names its kind under "component".
        auto kindIt = cj.find("component");
        // "component" wins over "type": in {"component": "X", "type": 2} the kind is X and "type"
        // is left to be read as a field. With neither key, a null JSON value goes to
        // ComponentType, which reports the missing name.
        const bool named = kindIt != cj.end();
        if (!named) kindIt = cj.find("type");
        const TypeInfo& type = ComponentType(kindIt == cj.end() ? json() : *kindIt, ctx);
        // The object may already hold this component from its prefab, not just from an earlier
        // entry in the list, so the object itself is asked.
        if (type.disallowMultiple && g->GetComponent(type)) ctx.Fail("a second " + type.name + " on one object");
        Component* c = g->AddComponent(type);
        ctx.fieldPath = type.name;
        ReadFields(type.Fields(), cj, c, ctx, {named ? "component" : "type"});
        ctx.fieldPath.clear();
    }
}

void AddChildren(const json& ch, GameObject* g, Scene* scene, LoadContext& ctx) {
    if (!ch.is_array()) ctx.Fail("\"children\" must be a list");
    for (auto& cj : ch) SceneLoader::BuildObject(cj, scene, g->GetTransform(), ctx);
}

// One override: properties, then added components, then fields of the components the
// object has, then added children (which may be prefab instances themselves).
void ApplyOverride(const json& body, GameObject* target, Scene* scene, LoadContext& ctx) {
    if (!body.is_object()) ctx.Fail("an override must be an object");
    // The order matters: components added by this override exist before the loop below looks up
    // components by type, so one body can both add a component and set its fields by type name.
    ApplyObjectProperties(body, target, ctx);
    if (auto cs = body.find("components"); cs != body.end()) AddComponents(*cs, target, ctx);
    for (auto& [key, value] : body.items()) {
        // These keys are handled outside the loop; every other key is taken as a component type
        // name. A new object property must be added here too, or it would be reported as an
        // unknown component.
        if (key == "tag" || key == "layer" || key == "active" || key == "position" || key == "rotation" ||
            key == "scale" || key == "components" || key == "children")
            continue;
        const TypeInfo* type = TypeRegistry::Find(key);
        if (!type || !type->isComponent) ctx.Fail("unknown component \"" + key + "\" in override");
        Component* c = target->GetComponent(*type);
        if (!c) ctx.Fail("override of " + key + ", which this object does not have");
        ctx.fieldPath = key;
        ReadFields(type->Fields(), value, c, ctx);
        ctx.fieldPath.clear();
    }
    if (auto ch = body.find("children"); ch != body.end()) AddChildren(*ch, target, scene, ctx);
}

void ApplyOverrides(const json& overrides, GameObject* root, Scene* scene, LoadContext& ctx) {
    if (!overrides.is_object()) ctx.Fail("\"overrides\" must be an object of paths");
    std::string savedPath = ctx.objectPath;
    for (auto& [path, body] : overrides.items()) {
        // "." and an empty path mean the instance root; anything else is searched for from that
        // root, so paths don't include the root's own name.
        Transform* t = path == "." || path.empty() ? root->GetTransform() : root->GetTransform()->Find(path);
        if (!t) ctx.Fail("override of \"" + path + "\", which the prefab does not have");
        // Error paths continue from the instance: with savedPath "Yard/Crate", the override "Lid"
        // reports as "Yard/Crate/Lid" and "." as "Yard/Crate".
        ctx.objectPath = savedPath + (path == "." ? "" : "/" + path);
        ApplyOverride(body, t->GetGameObject(), scene, ctx);
    }
    ctx.objectPath = savedPath;
}

// Overrides on a scene part: paths start at one of the roots the part made.
void ApplyPartOverrides(const json& overrides, const std::vector<GameObject*>& roots, Scene* scene,
                        LoadContext& ctx) {
    if (!overrides.is_object()) ctx.Fail("\"overrides\" must be an object of paths");
    for (auto& [path, body] : overrides.items()) {
        // "Base/Door/Knob" splits into root "Base" and the path "Door/Knob" below it; without a
        // slash the whole text is the root name. Once a target is found later roots are skipped,
        // but a root of the right name that lacks the path lets the next one of that name be
        // tried.
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        Transform* t = nullptr;
        for (GameObject* r : roots)
            if (!t && r->Name() == rootName)
                t = slash == std::string::npos ? r->GetTransform() : r->GetTransform()->Find(path.substr(slash + 1));
        if (!t) ctx.Fail("override of \"" + path + "\", which the part does not have");
        ctx.objectPath = path;
        ApplyOverride(body, t->GetGameObject(), scene, ctx);
    }
    ctx.objectPath.clear();
}

// BuildObject rejects any key not listed here, so a misspelt key stops the load instead of being
// ignored. A new object key needs an entry here as well as the code that reads it.
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position", "rotation",
                                   "scale",    "components", "children", "prefab", "overrides", "comment"};

}  // namespace

json SceneLoader::ParseFile(const std::string& path, const std::string& what) {
    // A document already parsed by the prefetch is used as it is; otherwise the file is read and
    // parsed here, on the calling thread.
    if (std::optional<json> doc = AssetPrefetch::Take(path)) return std::move(*doc);
    std::string error;
    // Bounded and regular files only: a scene named on the command line may be anything.
    auto text = Files::ReadUserText(path, Files::MaxSceneFileBytes, &error);
    if (!text) {
        // Tells a missing file from one that exists but could not be read.
        if (!Files::EntryExists(path)) throw AssetError(path, "", what + " not found");
        // AssetError is given the path separately, so if the message starts with it, the path and
        // the one character after it are cut off.
        throw AssetError(path, "", error.substr(error.find(path) == 0 ? path.size() + 1 : 0));
    }
    try {
        return json::parse(*text);
    } catch (const json::exception& e) {
        throw AssetError(path, "", std::string("malformed JSON: ") + e.what());
    } catch (const std::bad_alloc&) {
        throw AssetError(path, "", "not enough memory to read it");
    }
}

std::string SceneLoader::ScenePath(const std::string& name) {
    return Files::Join(Files::AssetsPath(), "scenes/" + name + ".json");
}
std::string SceneLoader::PrefabPath(const std::string& name) {
    return Files::Join(Files::AssetsPath(), "prefabs/" + name + ".json");
}

static bool SafeAssetName(const std::string& name) { return Files::IsSafeAssetName(name); }

// The name is checked first, so a bad one is never made into a path and looked up on disk.
bool SceneLoader::SceneExists(const std::string& name) { return SafeAssetName(name) && Files::FileExists(ScenePath(name)); }

GameObject* SceneLoader::BuildObject(const json& j, Scene* scene, Transform* parent, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an object must be a JSON object");
    World* world = World::Current();
    std::string savedPath = ctx.objectPath;
    // Comes before the key check so that a nested part gets this message rather than "unknown
    // key". It also means a part's own objects list can't hold further parts.
    if (j.contains("part")) ctx.Fail("a scene part can only be listed among a scene's objects");
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) ctx.Fail("unknown key \"" + key + "\"");
    }
    GameObject* g = nullptr;
    if (auto p = j.find("prefab"); p != j.end()) {
        if (!p->is_string()) ctx.Fail("\"prefab\" must be a prefab name");
        auto& library = world->GetSystem<PrefabLibrary>();
        std::string prefabName = p->get<std::string>();
        if (!library.Exists(prefabName)) ctx.Fail("unknown prefab \"" + prefabName + "\"");
        GameObject* tmpl = library.Get(prefabName);
        g = world->Instantiate(tmpl, parent, false, nullptr, nullptr, scene);
        Transform* tt = tmpl->GetTransform();
        // The template's local pose is set again relative to the new parent; any position,
        // rotation or scale in the entry then replaces it below.
        g->GetTransform()->SetLocalPositionAndRotation(tt->LocalPosition(), tt->LocalRotation());
        g->GetTransform()->SetLocalScale(tt->LocalScale());
        std::string name = tmpl->Name();
        if (auto n = j.find("name"); n != j.end()) {
            if (!n->is_string()) ctx.Fail("\"name\" must be a text");
            name = n->get<std::string>();
        }
        // The name is always set, to the entry's "name" or else the template's, so paths and
        // references can rely on it.
        g->SetName(name);
    } else {
        auto n = j.find("name");
        if (n == j.end() || !n->is_string() || n->get<std::string>().empty()) ctx.Fail("an object needs a \"name\"");
        g = world->CreateObject(n->get<std::string>(), scene);
        if (parent) g->GetTransform()->SetParent(parent, false);
    }
    // From here errors name this object, as in "Root/Child". The caller's path comes back at the
    // end, so siblings don't pile up on each other.
    ctx.objectPath = savedPath.empty() ? g->Name() : savedPath + "/" + g->Name();
    ApplyObjectProperties(j, g, ctx);
    if (auto cs = j.find("components"); cs != j.end()) AddComponents(*cs, g, ctx);
    if (auto ov = j.find("overrides"); ov != j.end()) {
        if (!j.contains("prefab")) ctx.Fail("\"overrides\" only apply to prefab instances");
        // Runs before the entry's own children are added, so override paths are matched against
        // the prefab's objects and what overrides added, not against those children. Components
        // listed in the entry are already there and can be overridden.
        ApplyOverrides(*ov, g, scene, ctx);
    }
    if (auto ch = j.find("children"); ch != j.end()) AddChildren(*ch, g, scene, ctx);
    ctx.objectPath = savedPath;
    return g;
}

void SceneLoader::BuildPart(const json& j, Scene* scene, LoadContext& ctx) {
    for (auto& [key, value] : j.items())
        if (key != "part" && key != "overrides" && key != "comment")
            ctx.Fail("unknown key \"" + key + "\" in a part entry");
    const json& name = j["part"];
    if (!name.is_string() || !SafeAssetName(name.get<std::string>())) ctx.Fail("\"part\" must be a scene part name");
    std::string path = ScenePath(name.get<std::string>());
    // Problems with the part's outer shape are thrown with its path directly, since ctx.file still
    // names the file that lists the part.
    json doc = ParseFile(path, "scene part");
    if (!doc.is_object()) throw AssetError(path, "", "a scene part must be a JSON object");
    for (auto& [key, value] : doc.items())
        if (key != "objects" && key != "comment") throw AssetError(path, "", "unknown key \"" + key + "\"");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        throw AssetError(path, "", "a scene part needs an \"objects\" list");
    std::string savedFile = ctx.file;
    // While the part's objects are built, errors must name the part's file. The outer file is
    // restored before the overrides are applied, because those are written in the outer file.
    ctx.file = path;
    std::vector<GameObject*> roots;
    for (auto& o : *objects) roots.push_back(BuildObject(o, scene, nullptr, ctx));
    ctx.file = savedFile;
    if (auto ov = j.find("overrides"); ov != j.end()) ApplyPartOverrides(*ov, roots, scene, ctx);
}

// Must run after every object that a reference may name has been built. Each path is looked up,
// narrowed to a component if the field asks for one, and handed to the field's assign function.
void SceneLoader::ResolvePending(LoadContext& ctx, Scene* scene) {
    // The list is moved out first, so the loop walks its own vector; a reference queued meanwhile
    // would wait for another call.
    auto pending = std::move(ctx.pending);
    ctx.pending.clear();
    auto& library = World::Current()->GetSystem<PrefabLibrary>();
    for (auto& p : pending) {
        const std::string& file = p.file.empty() ? ctx.file : p.file;
        GameObject* target = nullptr;
        // This is a prefix test: "prefab:Crate" gives the name "Crate", the 7 being the length of
        // "prefab:". Other paths start from resolveRoot if it is set, and from the scene's roots
        // if not.
        if (p.path.rfind("prefab:", 0) == 0) {
            std::string name = p.path.substr(7);
            if (!library.Exists(name)) throw AssetError(file, p.where, "unknown prefab \"" + name + "\"");
            target = library.Get(name);
        } else if (ctx.resolveRoot) {
            Transform* t = ctx.resolveRoot->GetTransform()->Find(p.path);
            target = t ? t->GetGameObject() : nullptr;
        } else if (scene) {
            target = scene->FindByPath(p.path);
        }
        if (!target) throw AssetError(file, p.where, "dangling reference \"" + p.path + "\"");
        Object* value = target;
        // Without a component type the reference is to the object itself.
        if (p.componentType) {
            value = target->GetComponent(*p.componentType);
            if (!value)
                throw AssetError(file, p.where,
                                 "reference \"" + p.path + "\" has no " + p.componentType->name);
        }
        p.assign(value);
    }
}

// Visits the object first, then its subtree. Only ValidationFailure is turned into an AssetError,
// placed as "Object/Path#Type"; other exceptions pass through unchanged. The child list is copied,
// so a change to it during validation can't upset the loop.
void SceneLoader::ValidateTree(GameObject* root, LoadContext& ctx) {
    for (auto& c : root->Components()) {
        try {
            c->OnValidate();
        } catch (const ValidationFailure& e) {
            throw AssetError(ctx.file, root->GetTransform()->Path() + "#" + c->Type().name, e.what());
        }
    }
    auto children = root->GetTransform()->Children();
    for (Transform* t : children) ValidateTree(t->GetGameObject(), ctx);
}

// ------------------------------------------------------------------ scenes

SceneLoader::SceneLoader(std::string sceneName) : name_(std::move(sceneName)) {
    file_ = ScenePath(name_);
    ctx_.file = file_;
}

// Stops the prefetch only if this loader started it. Clearing the flag makes a second call
// harmless, as when the destructor follows a finished load.
void SceneLoader::StopPrefetch() {
    if (prefetching_) AssetPrefetch::Stop();
    prefetching_ = false;
}

SceneLoader::~SceneLoader() {
    StopPrefetch();
    // Stage 4 means Release was called and the scene has another owner. At any other stage, such
    // as after an exception halfway through building, the pending scene is dropped, provided a
    // world still exists.
    if (scene_ && stage_ != 4 && World::Current()) World::Current()->DiscardPendingScene(scene_);
}

// Stages: 0 parse, 1 build, 2 resolve and validate, 3 ready, 4 released. From stage 3 on, further
// calls do nothing and return true. With 40 entries and 16 per step, one call parses, three build
// 16, 16 and 8, and the fifth finishes.
bool SceneLoader::Step(int objectsPerStep) {
    World* world = World::Current();
    switch (stage_) {
        case 0: {
            if (!SafeAssetName(name_)) throw AssetError(file_, "", "bad scene name \"" + name_ + "\"");
            // Workers parse the parts, prefabs and models the scene names while it is built.
            AssetPrefetch::Start(file_);
            // Set before parsing, so that if ParseFile throws, the destructor still stops the
            // prefetch.
            prefetching_ = true;
            doc_ = std::make_unique<json>(ParseFile(file_, "scene"));
            if (!doc_->is_object()) throw AssetError(file_, "", "a scene must be a JSON object");
            for (auto& [key, value] : doc_->items())
                if (key != "objects" && key != "comment") throw AssetError(file_, "", "unknown key \"" + key + "\"");
            auto objects = doc_->find("objects");
            if (objects == doc_->end() || !objects->is_array())
                throw AssetError(file_, "", "a scene needs an \"objects\" list");
            total_ = objects->size();
            scene_ = world->CreatePendingScene(name_);
            scene_->file = file_;
            ctx_.scene = scene_;
            stage_ = 1;
            return false;
        }
        case 1: {
            const json& objects = (*doc_)["objects"];
            // Counts entries of the top list only: a whole part, or an object with a deep subtree,
            // is one unit however long it takes.
            for (int i = 0; i < objectsPerStep && next_ < total_; ++i, ++next_)
                if (objects[next_].is_object() && objects[next_].contains("part"))
                    BuildPart(objects[next_], scene_, ctx_);
                else
                    BuildObject(objects[next_], scene_, nullptr, ctx_);
            if (next_ >= total_) stage_ = 2;
            return false;
        }
        case 2: {
            ResolvePending(ctx_, scene_);
            // Validation comes after references are resolved, so OnValidate sees them filled in.
            // The roots are copied in case it changes the scene's list.
            for (Transform* root : std::vector<Transform*>(scene_->Roots())) ValidateTree(root->GetGameObject(), ctx_);
            doc_.reset();
            StopPrefetch();
            stage_ = 3;
            return true;
        }
        default: return true;
    }
}

float SceneLoader::Progress() const {
    switch (stage_) {
        case 0: return 0.0f;
        // Building covers 0.1 to 0.85: 20 of 40 entries gives 0.1 + 0.75 * 0.5 = 0.475. An empty
        // list counts as complete, which avoids dividing by zero.
        case 1: return 0.1f + 0.75f * (total_ ? static_cast<float>(next_) / static_cast<float>(total_) : 1.0f);
        case 2: return 0.85f;
        default: return 0.9f;
    }
}

Scene* SceneLoader::LoadFile(const std::string& path, const std::string& sceneName) {
    SceneLoader loader(sceneName);
    loader.file_ = path;
    loader.ctx_.file = path;
    // Bypass the name check for explicit test files.
    loader.doc_ = std::make_unique<json>(ParseFile(path, "scene"));
    auto objects = loader.doc_->find("objects");
    if (!loader.doc_->is_object() || objects == loader.doc_->end() || !objects->is_array())
        throw AssetError(path, "", "a scene needs an \"objects\" list");
    loader.total_ = objects->size();
    loader.scene_ = World::Current()->CreatePendingScene(sceneName);
    loader.scene_->file = path;
    loader.stage_ = 1;
    while (!loader.Step(1 << 20)) {
    }
    // Without this the loader's destructor would discard the scene being returned.
    loader.Release();
    return loader.scene_;
}

}  // namespace gn
