#include "engine/exponential.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qv {

namespace {

constexpr double kLog2OfE = 1.4426950408889634;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kSqrtHalf = 0.7071067811865476;
constexpr double kOverflow = 89;     // e^89 is past the largest float
constexpr double kUnderflow = -104;  // e^-104 is below half the smallest

double FromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// e^y as a float, y a double: 2^k e^r with |r| <= ln 2 / 2, where the Taylor series to r^8 is
// exact to 2e-10.
float ExpOf(double y) {
    if (std::isnan(y)) return static_cast<float>(y);
    if (y > kOverflow) return std::numeric_limits<float>::infinity();
    if (y < kUnderflow) return 0;
    const double k = std::nearbyint(y * kLog2OfE);
    const double r = y - k * kLn2;
    const double series =
        1 + r * (1 + r * (1.0 / 2 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720 + r * (1.0 / 5040 + r * (1.0 / 40320))))))));
    const double value = series * FromBits(static_cast<std::uint64_t>(static_cast<int>(k) + 1023) << 52);
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// ln x for a positive finite float: x = 2^e m with m from sqrt(1/2) to sqrt(2), and ln m =
// 2 atanh(s), s = (m - 1) / (m + 1) within 0.172, whose odd series to s^13 is exact to 5e-13.
double LogOf(float x) {
    std::uint64_t bits = 0;
    const double wide = x;
    std::memcpy(&bits, &wide, sizeof bits);
    int e = static_cast<int>(bits >> 52) - 1023;
    double m = FromBits((bits & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    if (m > 2 * kSqrtHalf) {
        m /= 2;
        ++e;
    }
    const double s = (m - 1) / (m + 1), s2 = s * s;
    const double series =
        1 + s2 * (1.0 / 3 + s2 * (1.0 / 5 + s2 * (1.0 / 7 + s2 * (1.0 / 9 + s2 * (1.0 / 11 + s2 * (1.0 / 13))))));
    return e * kLn2 + 2 * s * series;
}

}  // namespace

float Exponential(float x) { return ExpOf(x); }

float Power(float base, float exponent) {
    if (exponent == 0) return 1;
    if (std::isnan(base) || std::isnan(exponent) || base < 0) return std::numeric_limits<float>::quiet_NaN();
    if (base == 0) return exponent > 0 ? 0.0f : std::numeric_limits<float>::infinity();
    if (std::isinf(base)) return exponent > 0 ? base : 0.0f;
    return ExpOf(exponent * LogOf(base));
}

}  // namespace qv
