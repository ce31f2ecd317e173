// Draws one mesh (a primitive such as "Cube", or a model part's own mesh "Model/Part")
// with a material, under an optional local mesh offset so a part's pivot can sit at its
// joint. renderer->material() gives this renderer its own copy.
#pragma once
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace gn {

class Mesh;

class MeshRenderer : public Renderer {
    GN_COMPONENT(MeshRenderer, Renderer)
public:
    static void Fields(FieldList& f);

    // Writing any of these tells the culling grid (BoundsField); they read as their values.
    BoundsField<std::string> mesh{this, "Cube"};
    MaterialHandle sharedMaterial;
    BoundsField<Vector3> meshOffset{this, Vector3(0.0f)};
    BoundsField<Quaternion> meshRotation{this, Quat::identity};
    BoundsField<Vector3> meshScale{this, Vector3(1.0f)};

    // This renderer's own material (copied from the shared one on first use).
    Material* GetMaterial();
    // Replaces the mesh by name; false (and the old one kept) if there is none.
    bool SetMesh(const std::string& meshName);
    const Mesh* MeshData() const;
    Matrix4x4 MeshToWorldMatrix() const;

    Bounds GetBounds() const override;
    void CollectDraws(RenderQueue& queue) const override;
    void OnValidate() override;

protected:
    bool BoundsChanged() const override;

private:
    // What the kept world box was computed from.
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable Bounds boundsLocal_;
    mutable uint32_t boundsPose_ = 0;
    mutable Vector3 boundsOffset_{0.0f};
    mutable Quaternion boundsRotation_ = Quat::identity;
    mutable Vector3 boundsScale_{1.0f};
    mutable const Mesh* resolved_ = nullptr;
    mutable std::string resolvedName_;
};

}  // namespace gn
