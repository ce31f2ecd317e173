/*
 * Turns draw requests into plain records that are sorted and drawn later. Meshes are stored as
 * given, while billboards and lines become world-space quads built from the queue's camera
 * vectors. Those vectors and sortingOrder must therefore be set before anything is added, because
 * later changes do not reach records already stored.
 */
#include "platform/render/RenderQueue.h"

#include <cmath>

namespace gn {

void RenderQueue::AddMesh(const Mesh* mesh, const Material* material, const Matrix4x4& model, const Color& color,
                          const Color& emission, bool castShadows, bool receiveShadows) {
    // Depth is taken at the model's origin (the matrix's translation column), not at the middle of
    // its box. Mesh and material are kept as bare pointers, so both must outlive the queue's use.
    meshes.push_back({mesh, material, model, color, emission, castShadows, receiveShadows,
                      DepthOf(Vector3(model[3])), sortingOrder});
}

uint16_t RenderQueue::SpriteFile(const std::string& path) {
    // Indices start at 1, which leaves 0 for "no file"; a path already listed gets its old index
    // back.
    for (size_t i = 0; i < spriteFiles.size(); ++i)
        if (spriteFiles[i] == path) return static_cast<uint16_t>(i + 1);
    spriteFiles.push_back(path);
    return static_cast<uint16_t>(spriteFiles.size());
}

void RenderQueue::AddBillboard(const Vector3& centre, const Vector2& size, float rotationDegrees, const Color& color,
                               BlendMode blend, SpriteTexture texture, const Vector4& uvRect, uint16_t file) {
    float a = rotationDegrees * Mathf::Deg2Rad;
    float c = std::cos(a), s = std::sin(a);
    // At 90 degrees right becomes the camera's up and up its left, a counter-clockwise turn on
    // screen.
    Vector3 right = (cameraRight * c + cameraUp * s) * (size.x * 0.5f);
    Vector3 up = (cameraUp * c - cameraRight * s) * (size.y * 0.5f);
    SpriteQuad q;
    // uvRect holds left, top, right, bottom, so the bottom corners take w.
    q.corners[0] = {centre - right - up, {uvRect.x, uvRect.w}, color};
    q.corners[1] = {centre + right - up, {uvRect.z, uvRect.w}, color};
    q.corners[2] = {centre + right + up, {uvRect.z, uvRect.y}, color};
    q.corners[3] = {centre - right + up, {uvRect.x, uvRect.y}, color};
    q.texture = texture;
    q.blend = blend;
    q.viewDepth = DepthOf(centre);
    q.file = file;
    q.sortingOrder = sortingOrder;
    quads.push_back(q);
}

void RenderQueue::AddLine(const std::vector<Vector3>& points, float startWidth, float endWidth,
                          const Color& startColor, const Color& endColor, BlendMode blend) {
    if (points.size() < 2) return;
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
    // Coinciding points have no length to divide by below.
    if (total <= 0.0f) return;
    float along = 0.0f;
    auto sideAt = [&](size_t i) {
        // Each point takes the direction of the segment after it, the last point that of the one
        // before, so neighbouring quads share an edge.
        Vector3 dir = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
        Vector3 toCamera = cameraPosition - points[i];
        Vector3 side = glm::cross(dir, toCamera);
        float len = glm::length(side);
        // A segment aimed at the camera has no sideways direction of its own.
        return len > 1e-6f ? side / len : cameraRight;
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        float segment = glm::length(points[i + 1] - points[i]);
        // Segments of length 1 and 3 give fractions 0, 0.25 and 1.
        float t0 = along / total, t1 = (along + segment) / total;
        along += segment;
        float w0 = Mathf::Lerp(startWidth, endWidth, t0) * 0.5f, w1 = Mathf::Lerp(startWidth, endWidth, t1) * 0.5f;
        Color c0 = Color::Lerp(startColor, endColor, t0), c1 = Color::Lerp(startColor, endColor, t1);
        Vector3 s0 = sideAt(i), s1 = sideAt(i + 1);
        SpriteQuad q;
        q.corners[0] = {points[i] - s0 * w0, {0, 1}, c0};
        q.corners[1] = {points[i] + s0 * w0, {1, 1}, c0};
        q.corners[2] = {points[i + 1] + s1 * w1, {1, 0}, c1};
        q.corners[3] = {points[i + 1] - s1 * w1, {0, 0}, c1};
        q.texture = SpriteTexture::White;
        q.blend = blend;
        q.viewDepth = DepthOf((points[i] + points[i + 1]) * 0.5f);
        q.sortingOrder = sortingOrder;
        quads.push_back(q);
    }
}

}  // namespace gn
