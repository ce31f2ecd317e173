#include "platform/render/Model.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelAsset.h"

namespace gn {

GN_REGISTER(Model)

void Model::Fields(FieldList& f) { f.Add("model", &Model::model); }

const ModelAsset* Model::asset() const {
    if (model.empty()) return nullptr;
    return &ModelAsset::Load(model);
}

void Model::OnValidate() {
    if (model.empty()) throw ValidationFailure("\"model\" names no model");
    if (!ModelAsset::Exists(model)) throw ValidationFailure("unknown model \"" + model + "\"");
    BuildParts();
}

void Model::Awake() {
    if (!model.empty()) BuildParts();
}

void Model::BuildParts() {
    const ModelAsset* a = asset();
    if (!a) return;
    Transform* root = transform();
    for (const ModelPart& part : a->parts) {
        if (root->Find(part.path)) continue;
        Transform* parent = part.parent.empty() ? root : root->Find(a->FindPart(part.parent)->path);
        if (!parent) continue;
        GameObject* g = GameObject::Create(part.name, gameObject()->scene());
        g->SetLayer(gameObject()->layer());
        g->transform()->SetParent(parent, false);
        g->transform()->SetLocalPosition(part.position);
        g->transform()->SetLocalRotation(part.rotation);
        g->transform()->SetLocalScale(part.scale);
        if (!part.mesh) continue;
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = part.meshName;
        r->sharedMaterial = part.material;
        r->meshOffset = part.meshOffset;
        r->meshRotation = part.meshRotation;
        r->meshScale = part.meshScale;
        r->castShadows = part.castShadows;
    }
}

GameObject* Model::FindPart(const std::string& partName) const {
    const ModelAsset* a = asset();
    const ModelPart* part = a ? a->FindPart(partName) : nullptr;
    Transform* t = part ? transform()->Find(part->path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

std::vector<MeshRenderer*> Model::PartRenderers() const {
    std::vector<MeshRenderer*> out;
    const ModelAsset* a = asset();
    if (!a) return out;
    for (const ModelPart& part : a->parts)
        if (Transform* t = transform()->Find(part.path))
            if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) out.push_back(r);
    return out;
}

}  // namespace gn
