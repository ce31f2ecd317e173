/*
 * Checks the limits and repeatability of the shared random generator. Its state is global, so each
 * test seeds it through InitState before drawing. The range test draws many samples to see both
 * bounds and coverage, while the sequence test compares two runs from one seed.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace gn {
namespace {

TEST(Random, RangesFollowTheirEndRules) {
    Random::InitState(7);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 20000; ++i) {
        int n = Random::Range(0, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3) << "the upper end of an integer range is excluded";
        EXPECT_EQ(Random::Range(5, 5), 5);
        // An empty or reversed range returns its lower argument.
        EXPECT_EQ(Random::Range(5, 2), 5);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        Vector3 p = Random::InsideUnitSphere();
        EXPECT_LE(glm::dot(p, p), 1.0f + 1e-6f);
        float v = Random::Value();
        sawTop = sawTop || v > 0.9999f;
        sawBottom = sawBottom || v < 0.0001f;
    }
    EXPECT_TRUE(sawTop && sawBottom) << "float ranges reach both ends";
    // The width of this range does not fit in a 32-bit signed integer.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
    EXPECT_NEAR(Vec3::Magnitude(Random::OnUnitSphere()), 1.0f, 1e-5f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0.0f, 100.0f) + static_cast<float>(Random::Range(0, 1000)));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(a, draw());
}

}  // namespace
}  // namespace gn
