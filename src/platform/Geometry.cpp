#include "platform/Geometry.h"

namespace gn {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Rows of the matrix (GLM stores columns); each plane is row 3 plus or minus another row.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i]);
        float len = glm::length(n);
        if (len < 1e-12f) len = 1e-12f;
        f.planes[i].normal = n / len;
        f.planes[i].distance = raw[i].w / len;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        // The box corner furthest along the plane's normal.
        Vector3 corner = box.center + Vector3(p.normal.x >= 0 ? box.extents.x : -box.extents.x,
                                              p.normal.y >= 0 ? box.extents.y : -box.extents.y,
                                              p.normal.z >= 0 ? box.extents.z : -box.extents.z);
        if (p.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

}  // namespace gn
