// A static triangle mesh: local-space vertices and index triples. A mesh collider with a
// Rigidbody behaves as a static one (only static meshes are supported).
#pragma once
#include "platform/physics/Collider.h"

namespace gn {

class MeshCollider : public Collider {
    GN_COMPONENT(MeshCollider, Collider)
public:
    static void Fields(FieldList& f);

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    // Replaces the mesh; indices out of range are dropped with a warning.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    ColliderShape Shape() const override;
    void OnValidate() override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace gn
