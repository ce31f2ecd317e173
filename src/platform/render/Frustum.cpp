/*
 * Takes the six clip planes out of a view-projection matrix and tests boxes and points against
 * them.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace gn {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Rows of the matrix (GLM stores columns).
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    // Clip space keeps -w <= x <= w, so row 3 plus or minus row 0 gives left and right; y and z
    // follow likewise.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (auto& p : f.planes) {
        float len = glm::length(Vector3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        Vector3 n(p);
        // The box's reach along the normal: extents of 1 against an x-facing plane give 1, so a
        // centre 0.5 outside still intersects.
        float r = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
        if (glm::dot(n, box.center) + p.w < -r) return false;
    }
    return true;
}

bool Frustum::Contains(const Vector3& point) const {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), point) + p.w < 0.0f) return false;
    return true;
}

}  // namespace gn
