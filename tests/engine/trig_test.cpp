#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/trig.h"

namespace qv {
namespace {

// One unit in the last place of a float of this size: the tolerance against the correctly rounded
// value.
double Ulp(double value) {
    const float magnitude = static_cast<float>(std::fabs(value));
    return std::nextafter(magnitude, std::numeric_limits<float>::infinity()) - magnitude;
}

void ExpectWithinAnUlp(float x) {
    const SinCos got = SineCosine(x);
    const double sin = std::sin(static_cast<double>(x)), cos = std::cos(static_cast<double>(x));
    EXPECT_LE(std::fabs(got.sin - sin), Ulp(sin)) << "sin " << x;
    EXPECT_LE(std::fabs(got.cos - cos), Ulp(cos)) << "cos " << x;
}

// Animation phases grow with the clock; angles come in degrees turned to radians; the far ranges
// are reduced from 2/pi's bits and must be as exact.
TEST(Trig, WithinAnUlpOverEveryRange) {
    struct Range {
        float from, to;
    };
    const Range ranges[] = {{-1e-6f, 1e-6f}, {-0.8f, 0.8f}, {-7, 7}, {-400, 400}, {1e3f, 1e4f},
                            {1e5f, 1e6f},    {-1e6f, -1e5f}, {3e7f, 4e7f}, {1e9f, 1e10f}, {-1e20f, -1e19f}};
    std::mt19937 random(7);
    for (const Range& range : ranges) {
        std::uniform_real_distribution<float> pick(range.from, range.to);
        for (int k = 0; k < 20000; ++k) ExpectWithinAnUlp(pick(random));
    }
    for (float x : {0.0f, -0.0f, 1e-40f, 0x1p-126f, 1.5707964f, 3.1415927f, -3.1415927f, 33554430.0f, 33554432.0f,
                    -33554436.0f, 1e30f, 3e38f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()})
        ExpectWithinAnUlp(x);
}

TEST(Trig, NaNForWhatIsNoAngle) {
    for (float x : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
        EXPECT_TRUE(std::isnan(SineCosine(x).sin)) << x;
        EXPECT_TRUE(std::isnan(SineCosine(x).cos)) << x;
    }
    EXPECT_TRUE(std::isnan(SineCosineOfTurns(std::numeric_limits<double>::infinity()).sin));
    EXPECT_TRUE(std::isnan(SineCosineOfTurns(std::numeric_limits<double>::quiet_NaN()).cos));
}

// The oscillator's phase: whole turns drop out, so a long tone keeps its pitch to the last sample.
TEST(Trig, TurnsMatchTheirAngleAndDropWholeTurns) {
    constexpr double kTau = 6.283185307179586;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> pick(0, 4);
    for (int k = 0; k < 20000; ++k) {
        const double turns = pick(random);
        const SinCos got = SineCosineOfTurns(turns);
        EXPECT_NEAR(got.sin, std::sin(kTau * turns), 1e-7) << turns;
        EXPECT_NEAR(got.cos, std::cos(kTau * turns), 1e-7) << turns;
        const SinCos later = SineCosineOfTurns(turns + 1e6);
        EXPECT_NEAR(later.sin, got.sin, 2e-7) << turns;
    }
    EXPECT_EQ(SineCosineOfTurns(0.25).sin, 1.0f);
    EXPECT_EQ(SineCosineOfTurns(0.5).cos, -1.0f);
}

}  // namespace
}  // namespace qv
