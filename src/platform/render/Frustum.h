// The six planes of a view-projection matrix, for culling world boxes.
#pragma once
#include "platform/Bounds.h"
#include "platform/Math.h"

namespace gn {

struct Frustum {
    Vector4 planes[6];  // inward normals: a point p is inside when dot(n, p) + d >= 0 for all

    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // True unless the box is wholly outside one plane (conservative near the corners).
    bool Intersects(const Bounds& box) const;
    bool Contains(const Vector3& point) const;
};

}  // namespace gn
