// Axis-aligned box in world space.
#pragma once
#include "platform/Math.h"

namespace gn {

// An axis-aligned box kept as a centre and half sizes, with its corners derived on demand. Growing
// goes through the corners and back. A default box is a point at the origin, so encapsulating
// (4,0,0) gives centre (2,0,0) and still includes the origin.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        center = (mn + mx) * 0.5f;
        extents = (mx - mn) * 0.5f;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max())); }
    bool Contains(const Vector3& p) const {
        return glm::all(glm::greaterThanEqual(p, Min())) && glm::all(glm::lessThanEqual(p, Max()));
    }
    // Boxes that merely touch count as intersecting.
    bool Intersects(const Bounds& b) const {
        return glm::all(glm::lessThanEqual(Min(), b.Max())) && glm::all(glm::greaterThanEqual(Max(), b.Min()));
    }
    // The box of this local box after a transform matrix.
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 c = Vector3(m * Vector4(center, 1.0f));
        Vector3 e(0.0f);
        // Matrices are column-major, so m[j][i] is row i, column j. Absolute values keep the
        // extents positive: a quarter turn about z makes (2,1,0) into (1,2,0).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * extents[j];
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }
};

}  // namespace gn
