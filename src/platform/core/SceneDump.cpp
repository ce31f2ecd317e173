#include "platform/core/SceneDump.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"

namespace gn {

nlohmann::json DumpObject(const GameObject* g) {
    nlohmann::json j;
    j["name"] = g->name();
    if (g->tag() != "Untagged") j["tag"] = g->tag();
    if (g->layer() != 0) j["layer"] = Layers::LayerToName(g->layer());
    if (!g->activeSelf()) j["active"] = false;
    const Transform* t = g->transform();
    j["position"] = FieldTraits<Vector3>::Write(t->localPosition());
    j["rotation"] = FieldTraits<Vector3>::Write(t->localEulerAngles());
    j["scale"] = FieldTraits<Vector3>::Write(t->localScale());
    nlohmann::json components = nlohmann::json::array();
    for (size_t i = 1; i < g->components().size(); ++i) {
        const Component* c = g->components()[i].get();
        nlohmann::json cj = WriteFields(c->GetType().Fields(), static_cast<const void*>(c));
        cj["type"] = c->GetType().name;
        components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* c : t->children()) children.push_back(DumpObject(c->gameObject()));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

nlohmann::json DumpScene(const Scene* scene) {
    nlohmann::json objects = nlohmann::json::array();
    for (const Transform* t : scene->roots()) objects.push_back(DumpObject(t->gameObject()));
    return {{"objects", objects}};
}

}  // namespace gn
