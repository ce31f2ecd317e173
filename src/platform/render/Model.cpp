/*
 * Expands a model asset into a tree of child objects and finds those objects again later. The link
 * between a part and its object is the part's path below this object, looked up afresh on each
 * call, so no pointers to parts are kept here. Renaming or moving a part object therefore breaks
 * the link.
 */
#include "platform/render/Model.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelAsset.h"

namespace gn {

GN_REGISTER(Model)

void Model::Fields(FieldList& f) { f.Add("model", &Model::model); }

const ModelAsset* Model::Asset() const {
    if (model.empty()) return nullptr;
    return &ModelAsset::Load(model);
}

void Model::OnValidate() {
    if (model.empty()) throw ValidationFailure("\"model\" names no model");
    if (!ModelAsset::Exists(model)) throw ValidationFailure("unknown model \"" + model + "\"");
    BuildParts();
}

// An empty name is accepted here, unlike in OnValidate, and simply builds nothing.
void Model::Awake() {
    if (!model.empty()) BuildParts();
}

void Model::BuildParts() {
    const ModelAsset* a = Asset();
    if (!a) return;
    Transform* root = GetTransform();
    for (const ModelPart& part : a->parts) {
        // An existing object is skipped before anything is written to it, so repeated calls are
        // harmless and changes made to a part survive.
        if (root->Find(part.path)) continue;
        // The asset lists parents before children, so the parent object has normally been found or
        // created by now. FromDocument rejects unknown parents, which is why the FindPart result
        // is used without a null check.
        Transform* parent = part.parent.empty() ? root : root->Find(a->FindPart(part.parent)->path);
        if (!parent) continue;
        GameObject* g = GameObject::Create(part.name, GetGameObject()->GetScene());
        g->SetLayer(GetGameObject()->Layer());
        g->GetTransform()->SetParent(parent, false);
        g->GetTransform()->SetLocalPosition(part.position);
        g->GetTransform()->SetLocalRotation(part.rotation);
        g->GetTransform()->SetLocalScale(part.scale);
        if (!part.mesh) continue;
        auto* r = g->AddComponent<MeshRenderer>();
        // The renderer receives the name, not the mesh pointer, and resolves it itself through
        // ModelAsset::FindMesh.
        r->mesh = part.meshName;
        r->sharedMaterial = part.material;
        r->meshOffset = part.meshOffset;
        r->meshRotation = part.meshRotation;
        r->meshScale = part.meshScale;
        r->castShadows = part.castShadows;
    }
}

GameObject* Model::FindPart(const std::string& partName) const {
    const ModelAsset* a = Asset();
    const ModelPart* part = a ? a->FindPart(partName) : nullptr;
    Transform* t = part ? GetTransform()->Find(part->path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}

// Parts that are plain pivots, or whose object is gone, are left out, so positions in the result
// need not match those in the asset's part list.
std::vector<MeshRenderer*> Model::PartRenderers() const {
    std::vector<MeshRenderer*> out;
    const ModelAsset* a = Asset();
    if (!a) return out;
    for (const ModelPart& part : a->parts)
        if (Transform* t = GetTransform()->Find(part.path))
            if (auto* r = t->GetGameObject()->GetComponent<MeshRenderer>()) out.push_back(r);
    return out;
}

}  // namespace gn
