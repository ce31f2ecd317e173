/*
 * Turns live objects into JSON under the keys the scene loader reads. DumpScene walks the roots in
 * order, and DumpObject calls itself for the children, so an entry holds its whole subtree.
 * Default tag, layer and active state are left out, as are empty lists.
 */
#include "platform/core/SceneDump.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"

namespace gn {

nlohmann::json DumpObject(const GameObject* g) {
    nlohmann::json j;
    j["name"] = g->Name();
    if (g->Tag() != "Untagged") j["tag"] = g->Tag();
    if (g->Layer() != 0) j["layer"] = Layers::LayerToName(g->Layer());
    if (!g->ActiveSelf()) j["active"] = false;
    const Transform* t = g->GetTransform();
    j["position"] = FieldTraits<Vector3>::Write(t->LocalPosition());
    j["rotation"] = FieldTraits<Vector3>::Write(t->LocalEulerAngles());
    j["scale"] = FieldTraits<Vector3>::Write(t->LocalScale());
    nlohmann::json components = nlohmann::json::array();
    // Starts at 1 to leave out the first component; the transform is already written above, and
    // the loader refuses a "Transform" entry.
    for (size_t i = 1; i < g->Components().size(); ++i) {
        const Component* c = g->Components()[i].get();
        nlohmann::json cj = WriteFields(c->Type().Fields(), static_cast<const void*>(c));
        // A field called "type" would be overwritten by the kind, so {"type": 2} becomes {"type":
        // 2, "component": "X"}.
        cj[cj.contains("type") ? "component" : "type"] = c->Type().name;  // see AddComponents
        components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* c : t->Children()) children.push_back(DumpObject(c->GetGameObject()));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

nlohmann::json DumpScene(const Scene* scene) {
    nlohmann::json objects = nlohmann::json::array();
    for (const Transform* t : scene->Roots()) objects.push_back(DumpObject(t->GetGameObject()));
    return {{"objects", objects}};
}

}  // namespace gn
