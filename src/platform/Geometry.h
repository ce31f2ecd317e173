// Rays, planes, screen rectangles and view volumes, shared by physics queries, cameras
// and the UI.
#pragma once
#include "platform/Bounds.h"
#include "platform/Math.h"

namespace gn {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
};

// normal . p + distance = 0; points on the normal's side are in front (positive distance).
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

// The six planes of a view volume, facing inwards (left, right, bottom, top, near, far).
struct Frustum {
    Plane planes[6];
    // From a view-projection matrix in OpenGL clip conventions.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // True when the box is inside or crosses the volume (conservative near the corners).
    bool Intersects(const Bounds& box) const;
};

}  // namespace gn
