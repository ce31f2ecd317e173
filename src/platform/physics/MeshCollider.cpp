/*
 * Holds a triangle mesh for the physics world. SetMesh takes over both lists, trims an incomplete
 * last triangle and reports the change; OnValidate throws on such a list and on indices outside
 * the vertices.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn {

GN_REGISTER(MeshCollider)

void MeshCollider::Fields(FieldList& f) {
    f.Add("vertices", &MeshCollider::vertices_);
    f.Add("triangles", &MeshCollider::triangles_);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    if (triangles_.size() % 3 != 0) {
        Log::Warn("mesh collider {}: {} indices is not a whole number of triangles", Name(), triangles_.size());
        // Integer division drops the remainder: 7 indices become 6.
        triangles_.resize(triangles_.size() / 3 * 3);
    }
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Mesh;
    // The shape borrows the member lists instead of copying them, so it must not outlive this
    // collider.
    s.vertices = &vertices_;
    s.triangles = &triangles_;
    return s;
}

void MeshCollider::OnValidate() {
    if (triangles_.size() % 3 != 0) throw ValidationFailure("triangles must hold three indices per triangle");
    for (int i : triangles_)
        if (i < 0 || i >= static_cast<int>(vertices_.size()))
            throw ValidationFailure("triangle index " + std::to_string(i) + " is not a vertex");
}

}  // namespace gn
