// Quaternions with one component pinned: after fixing x, the other three are rescaled so
// the result stays a unit rotation and x keeps exactly the pinned value.
#pragma once
#include "platform/Math.h"

namespace gn::game {

inline Quaternion WithUnitX(Quaternion q, float x) {
    x = Mathf::Clamp(x, -1.0f, 1.0f);
    float rest = q.w * q.w + q.y * q.y + q.z * q.z;
    float wanted = 1.0f - x * x;
    if (rest < 1e-12f) {
        q.w = std::sqrt(wanted);
    } else {
        float k = std::sqrt(wanted / rest);
        q.w *= k;
        q.y *= k;
        q.z *= k;
    }
    q.x = x;
    return q;
}

inline Quaternion ClampX(const Quaternion& q, float lo, float hi) {
    return WithUnitX(q, Mathf::Clamp(q.x, lo, hi));
}

}  // namespace gn::game
