/*
 * Holds Exponential and Power to the C library's double results. Random floats from fixed seeds
 * must come within one float step of them, as judged by WithinAnUlp; the ends of the range and the
 * special values are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/exponential.h"

namespace qv {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The float nearest the exact value, or one of its two neighbours.
::testing::AssertionResult WithinAnUlp(float got, double exact) {
    const auto nearest = static_cast<float>(exact);
    // The nearest value is not negative here, so zero lies below and infinity above. For a nearest
    // of 0 the lower step stays at 0 and the upper is the smallest subnormal.
    if (got == nearest || got == std::nextafter(nearest, 0.0f) || got == std::nextafter(nearest, kInfinity))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " for " << exact;
}

struct Range {
    float from, to;
};

// The decays run on small negative powers; the rest of the float range is as exact, up to the
// largest float and down through the smallest.
TEST(Exponential, WithinAnUlpOverEveryFloat) {
    // The last two ranges lie at the edges: 88.72 is just short of overflow, and below about
    // -87.34 the results are subnormal.
    const Range ranges[] = {{-1e-6f, 1e-6f}, {-1, 1}, {-10, 0}, {-88, 88}, {80, 88.72f}, {-103.9f, -87}};
    std::mt19937 random(5);
    for (const Range& range : ranges) {
        std::uniform_real_distribution<float> pick(range.from, range.to);
        for (int k = 0; k < 20000; ++k) {
            const float x = pick(random);
            EXPECT_TRUE(WithinAnUlp(Exponential(x), std::exp(static_cast<double>(x)))) << x;
        }
    }
    for (float x : {0.0f, -0.0f, 1e-30f, 0.5f, -0.5f, 0.6931472f, 88.72283f, -87.33654f, -103.97208f, -103.9721f})
        EXPECT_TRUE(WithinAnUlp(Exponential(x), std::exp(static_cast<double>(x)))) << x;
}

TEST(Exponential, EndsOfTheRange) {
    for (float x : {88.72284f, 89.0f, 1e30f, kInfinity}) EXPECT_EQ(Exponential(x), kInfinity) << x;
    // -104 is below -103.972, the logarithm of half the smallest subnormal, so it rounds to zero;
    // -103.9 is above it and rounds up.
    for (float x : {-104.0f, -1e30f, -kInfinity}) EXPECT_EQ(Exponential(x), 0.0f) << x;
    EXPECT_EQ(Exponential(-103.9f), std::numeric_limits<float>::denorm_min());  // just above half of it
    EXPECT_TRUE(std::isnan(Exponential(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(Exponential(0.0f), 1.0f);
}

// The luminance's powers (2.4 of a channel from 0.09 to 1) and others across the range.
TEST(Power, WithinAnUlpForEveryPositiveBase) {
    struct Case {
        Range base, exponent;
    };
    // Equal bounds pin the exponent at 2.4. Exponents up to 150 magnify any error in the base's
    // logarithm by as much, and the last bases are subnormal.
    const Case cases[] = {{{0.08f, 1.0f}, {2.4f, 2.4f}}, {{0.0f, 2.0f}, {-3, 3}}, {{1e-30f, 1e30f}, {-1.2f, 1.2f}},
                          {{0.5f, 1.5f}, {-150, 150}},   {{1e-44f, 1e-38f}, {0.5f, 1}}};
    std::mt19937 random(3);
    for (const Case& c : cases) {
        std::uniform_real_distribution<float> base(c.base.from, c.base.to), exponent(c.exponent.from, c.exponent.to);
        for (int k = 0; k < 20000; ++k) {
            const float b = base(random), e = exponent(random);
            EXPECT_TRUE(WithinAnUlp(Power(b, e), std::pow(static_cast<double>(b), static_cast<double>(e)))) << b << "^" << e;
        }
    }
}

TEST(Power, EdgesOfTheDomain) {
    EXPECT_EQ(Power(0, 2.4f), 0.0f);
    EXPECT_EQ(Power(0, -1), kInfinity);
    EXPECT_EQ(Power(0, 0), 1.0f);
    EXPECT_EQ(Power(7, 0), 1.0f);
    EXPECT_EQ(Power(1, 1e30f), 1.0f);
    EXPECT_EQ(Power(2, 10), 1024.0f);
    EXPECT_EQ(Power(2, 200), kInfinity);
    EXPECT_EQ(Power(2, -200), 0.0f);
    EXPECT_EQ(Power(kInfinity, 2), kInfinity);
    EXPECT_EQ(Power(kInfinity, -2), 0.0f);
    // A negative base with a fractional exponent has no real result. NaN equals nothing, itself
    // included, hence isnan.
    EXPECT_TRUE(std::isnan(Power(-2, 2.4f)));
    EXPECT_TRUE(std::isnan(Power(std::numeric_limits<float>::quiet_NaN(), 2)));
    EXPECT_TRUE(std::isnan(Power(2, std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace qv
