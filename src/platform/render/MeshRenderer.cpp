/*
 * Turns a mesh name, a material and a local offset into a draw call and a world box. The name is
 * resolved through ModelAsset and the result is kept beside it, so bounds and drawing share one
 * lookup until the name changes. BoundsChanged compares the inputs of the box with those it
 * recorded last.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/render/ModelAsset.h"
#include "platform/render/RenderQueue.h"

namespace gn {

GN_REGISTER(MeshRenderer)

void MeshRenderer::Fields(FieldList& f) {
    f.Add("mesh", &MeshRenderer::mesh)
        .Add("sharedMaterial", &MeshRenderer::sharedMaterial)
        .Add("meshOffset", &MeshRenderer::meshOffset)
        .Add("meshRotation", &MeshRenderer::meshRotation)
        .Add("meshScale", &MeshRenderer::meshScale);
}

namespace {
// One material shared by the renderers that have none of their own. GetMaterial copies it before
// handing out a writable pointer, so tinting one object leaves the others alone.
const MaterialHandle& DefaultMaterial() {
    static const MaterialHandle m = [] {
        auto mat = std::make_shared<Material>();
        mat->name = "Default";
        mat->color = Color(0.8f, 0.8f, 0.8f, 1.0f);
        return mat;
    }();
    return m;
}
}  // namespace

void MeshRenderer::OnValidate() {
    if (!ModelAsset::FindMesh(mesh)) throw ValidationFailure("unknown mesh \"" + mesh.Get() + "\"");
}

Material* MeshRenderer::GetMaterial() {
    // A material already marked as an instance is returned as it is, so repeated calls give the
    // same object and earlier edits survive.
    if (!sharedMaterial || !sharedMaterial->isInstance) {
        auto copy = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : *DefaultMaterial());
        copy->isInstance = true;
        if (!copy->name.empty()) copy->name += " (Instance)";
        sharedMaterial = std::move(copy);
    }
    return sharedMaterial.get();
}

// The lookup comes before any write, so a failed or throwing one leaves the renderer as it was.
bool MeshRenderer::SetMesh(const std::string& meshName) {
    const Mesh* m = ModelAsset::FindMesh(meshName);
    if (!m) return false;
    mesh = meshName;
    resolved_ = m;
    resolvedName_ = meshName;
    return true;
}

const Mesh* MeshRenderer::MeshData() const {
    // A null result is not treated as resolved, so an unknown name is looked up again on each
    // call.
    if (resolvedName_ != mesh.Get() || !resolved_) {
        resolved_ = ModelAsset::FindMesh(mesh);
        resolvedName_ = mesh;
    }
    return resolved_;
}

Matrix4x4 MeshRenderer::MeshToWorldMatrix() const {
    const Matrix4x4& world = GetTransform()->LocalToWorldMatrix();
    if (meshOffset == Vector3(0.0f) && meshScale == Vector3(1.0f) && meshRotation == Quat::identity) return world;
    // The offset acts on the mesh first and the object's transform second. An offset of (0, -0.5,
    // 0) makes a unit cube hang from its pivot, and child objects do not move with it.
    return world * TRS(meshOffset.Get(), meshRotation.Get(), meshScale.Get());
}

Bounds MeshRenderer::GetBounds() const {
    const Mesh* m = MeshData();
    if (!m) return Renderer::GetBounds();
    return m->GetBounds().Transformed(MeshToWorldMatrix());
}

// Answering true also records the new state, so a second call without further changes returns
// false.
bool MeshRenderer::BoundsChanged() const {
    const Mesh* m = MeshData();
    uint32_t pose = GetTransform()->PoseVersion();
    // The mesh's own box too: a model read again may hand out new vertices at the same place.
    const Bounds local = m ? m->GetBounds() : Bounds();
    if (m == boundsMesh_ && pose == boundsPose_ && meshOffset == boundsOffset_ && meshRotation == boundsRotation_ &&
        meshScale == boundsScale_ && local.center == boundsLocal_.center && local.extents == boundsLocal_.extents)
        return false;
    boundsMesh_ = m;
    boundsLocal_ = local;
    boundsPose_ = pose;
    boundsOffset_ = meshOffset;
    boundsRotation_ = meshRotation;
    boundsScale_ = meshScale;
    return true;
}

void MeshRenderer::CollectDraws(RenderQueue& queue) const {
    const Mesh* m = MeshData();
    if (!m) return;
    // Reads the default without storing it, so drawing does not give the renderer a material.
    const Material* mat = sharedMaterial ? sharedMaterial.get() : DefaultMaterial().get();
    queue.AddMesh(m, mat, MeshToWorldMatrix(), mat->color, mat->emission, castShadows, receiveShadows);
}

}  // namespace gn
