// Step toward a target, and equality of positions and colours within 0.00001.
#include "engine/math.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(StepToward, MovesAtMostTheDistanceAndLandsExactlyOnTheTarget) {
    struct Case {
        Vec3 from, to;
        float distance;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},              // part of the way along the line
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},                    // exactly the remaining distance
        {{0, 0, 0}, {3, 4, 0}, 6, {3, 4, 0}},                    // more than enough: no overshoot
        {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, 0, {0.1f, 0.2f, 0.3f}},  // already there
        {{1, 1, 1}, {2, 1, 1}, 0, {1, 1, 1}},                    // no distance: stays
    };
    for (const Case& c : cases) {
        const Vec3 got = StepToward(c.from, c.to, c.distance);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_FLOAT_EQ(got.z, c.expected.z);
    }
    // Landing is exact, not merely close: the dot's "has arrived" check relies on it.
    const Vec3 target{0.1f, 0.7f, 0.3f};
    Vec3 at{2.9f, -1.3f, 0};
    for (int frame = 0; frame < 200 && !(at == target); ++frame) at = StepToward(at, target, 3.0f / 60);
    EXPECT_EQ(at, target);
}

TEST(ApproxEqual, PositionsAndColoursWithinTheThresholdAreEqual) {
    EXPECT_TRUE(ApproxEqual(Vec3{1, 2, 3}, Vec3{1.000009f, 2, 3}));
    EXPECT_FALSE(ApproxEqual(Vec3{0, 0, 0}, Vec3{0.00001f, 0, 0})) << "0.00001 apart is not below the threshold";
    EXPECT_TRUE(ApproxEqual(Vec3{0, 0, 0}, Vec3{0.000005f, 0.000005f, 0.000005f}));
    EXPECT_FALSE(ApproxEqual(Vec3{0, 0, 0}, Vec3{0.000006f, 0.000006f, 0.000006f})) << "all three channels count";

    EXPECT_TRUE(ApproxEqual(Color{0.5f, 0.5f, 0.5f, 1}, Color{0.500009f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(ApproxEqual(Color{0.5f, 0.5f, 0.5f, 1}, Color{0.5f, 0.5f, 0.5f, 0.99998f})) << "alpha counts";
    EXPECT_FALSE(ApproxEqual(Color{0, 0, 0, 0}, Color{0.000006f, 0.000006f, 0.000006f, 0}));
}

}  // namespace
}  // namespace qv
