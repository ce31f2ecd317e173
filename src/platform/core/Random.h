// The one seeded generator. Integer ranges exclude the upper end; float ranges include both.
#pragma once
#include <cstdint>
#include <random>

#include "platform/Math.h"

namespace gn {

class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion Rotation();
    static std::mt19937_64& Engine() { return engine_; }

private:
    static inline std::mt19937_64 engine_{12345};
};

}  // namespace gn
