/*
 * Draws numbers, points and rotations from one shared engine, so each draw moves the sequence for
 * later callers. The float functions build on Value, and the point functions retry until a
 * candidate fits, so they use a varying number of draws.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace gn {

void Random::InitState(uint64_t seed) { engine_.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the difference can exceed int. Range(-2, 3) has span 5, draws 0 to 4 and
    // returns -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(minInclusive + static_cast<int64_t>(d(engine_)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    uint64_t bits = engine_() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

// Picks points in the enclosing cube and drops those outside the ball, which keeps the density
// even; (1, 1, 0) has squared length 2 and is redrawn.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float m = std::sqrt(glm::dot(p, p));
        // A point too near the centre is redrawn, since dividing by its tiny length would be
        // inexact or divide by zero.
        if (m > 1e-4f) return p / m;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Quaternion Random::Rotation() {
    Vector3 e(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
    return Quat::Euler(e);
}

}  // namespace gn
