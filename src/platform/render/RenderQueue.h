// What one camera draws this frame, gathered from the visible renderers before any GL
// call: mesh instances (batched by mesh and material) and camera-facing triangles for
// particles, lines and world-space text. Free of GL, so headless tests can read it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace gn {

struct MeshInstance {
    const Mesh* mesh;
    const Material* material;
    Matrix4x4 model;
    Color color;
    Color emission;
    bool castShadows;
    bool receiveShadows;
    float viewDepth;  // distance along the camera's forward axis, for sorting
    int sortingOrder = 0;
};

// Textures for the camera-facing triangles (File: an image under assets/).
enum class SpriteTexture : uint8_t { SoftDisc, Font, White, File };

struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct SpriteBatchKey {
    SpriteTexture texture;
    BlendMode blend;
};

// Four corners (two triangles) with one texture and blending.
struct SpriteQuad {
    SpriteVertex corners[4];  // bottom left, bottom right, top right, top left
    SpriteTexture texture;
    BlendMode blend;
    float viewDepth;
    uint16_t file = 0;  // with SpriteTexture::File: spriteFiles[file - 1]
    int sortingOrder = 0;
};

class RenderQueue {
public:
    // Camera frame, for billboards and sorting.
    Vector3 cameraPosition{0.0f};
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
    Vector3 cameraRight{1.0f, 0.0f, 0.0f};
    Vector3 cameraUp{0.0f, 1.0f, 0.0f};

    std::vector<MeshInstance> meshes;
    std::vector<SpriteQuad> quads;
    std::vector<std::string> spriteFiles;
    // Stamped on everything added: blended draws sort by it first (higher on top), then
    // far to near. The render system sets it from each renderer's sortingOrder.
    int sortingOrder = 0;

    void Clear() {
        meshes.clear();
        quads.clear();
        spriteFiles.clear();
    }
    // The index a quad's file field takes for this image (under assets/).
    uint16_t SpriteFile(const std::string& path);
    float DepthOf(const Vector3& p) const { return glm::dot(p - cameraPosition, cameraForward); }

    void AddMesh(const Mesh* mesh, const Material* material, const Matrix4x4& model, const Color& color,
                 const Color& emission, bool castShadows, bool receiveShadows);
    // A square or rectangle facing the camera, rotated in the view plane by degrees.
    void AddBillboard(const Vector3& centre, const Vector2& size, float rotationDegrees, const Color& color,
                      BlendMode blend, SpriteTexture texture = SpriteTexture::SoftDisc,
                      const Vector4& uvRect = Vector4(0, 0, 1, 1), uint16_t file = 0);
    // A strip through the points, turned towards the camera; colours blend along it.
    void AddLine(const std::vector<Vector3>& points, float startWidth, float endWidth, const Color& startColor,
                 const Color& endColor, BlendMode blend = BlendMode::Transparent);
    void AddQuad(const SpriteQuad& quad) {
        quads.push_back(quad);
        quads.back().sortingOrder = sortingOrder;
    }
};

}  // namespace gn
