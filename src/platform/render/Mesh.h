// Triangle meshes kept on the CPU (bounds, headless runs); the render device uploads
// each one on its first draw; the built-in primitives have the usual unit sizes (cube 1, sphere diameter 1,
// capsule and cylinder 2 high, plane 10 x 10, quad 1 x 1 facing -Z).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Math.h"

namespace gn {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // Local box around the vertices; computed by RecalculateBounds.
    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();
    // Splits shared vertices so every triangle is flat shaded (the low-poly look).
    void MakeFlatShaded();

    // The shared built-in mesh of a primitive.
    static const Mesh* Primitive(PrimitiveType type);
    // "Cube", "Sphere", ... Returns false for other names.
    static bool PrimitiveFromName(const std::string& name, PrimitiveType& out);
    static const std::vector<std::string>& PrimitiveNames();

private:
    Bounds bounds_;
};

std::unique_ptr<Mesh> BuildPrimitive(PrimitiveType type);

}  // namespace gn
