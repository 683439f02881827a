#include "engine/trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qv {

namespace {

constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in two parts: the first has 25 significant bits, so that a whole number of quarter turns
// below 2^28 times it is exact in a double, and the second is the rest. Up to 2^25 the second
// part's rounding stays far below float precision; above, the reduction works from 2/pi's bits.
constexpr double kHalfPiHigh = 0x1.921fb5p+0;
constexpr double kHalfPiLow = 0x1.110b4611a6263p-26;
constexpr float kFarReduction = 33554432.0f;  // 2^25

// The first 224 bits of 2/pi, for the reduction of the largest floats.
constexpr uint32_t kTwoOverPiBits[] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                       0xdb629599, 0x3c439041, 0xfe5163ab};

// Taylor series in double on |r| <= pi/4: the first term left out is below 2e-9.
double SinKernel(double r) {
    const double r2 = r * r;
    return r * (1 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880)))));
}

double CosKernel(double r) {
    const double r2 = r * r;
    return 1 + r2 * (-1.0 / 2 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 + r2 * (-1.0 / 3628800)))));
}

struct Reduced {
    double rest;        // the angle less a whole number of quarter turns, within pi/4 either way
    uint32_t quarters;  // that number of quarter turns, modulo 4
};

// For |x| below 2^25: the nearest quarter turn taken off in two parts.
Reduced ReduceNear(double x) {
    const double quarters = std::nearbyint(x * kTwoOverPi);
    const double rest = (x - quarters * kHalfPiHigh) - quarters * kHalfPiLow;
    return {rest, static_cast<uint32_t>(static_cast<int32_t>(quarters))};
}

// For a positive finite float of 2^25 or more, m 2^k with m of 24 bits and k from 2: x 2/pi modulo
// 4, from the 96 bits of 2/pi that matter at this k (those above make multiples of 4, those below
// change nothing at float precision), as a fixed-point number with 62 fraction bits.
Reduced ReduceFar(float x) {
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);  // the browser's library has no std::bit_cast
    const uint64_t m = (bits & 0x7fffffu) | 0x800000u;
    const int first = static_cast<int>(bits >> 23) - 150 - 2;  // index of the bit of 2/pi worth 2 at this k
    const int word = first / 32, shift = first % 32;
    const uint64_t a = (uint64_t{kTwoOverPiBits[word]} << 32) | kTwoOverPiBits[word + 1];
    const uint64_t b = (uint64_t{kTwoOverPiBits[word + 2]} << 32) | kTwoOverPiBits[word + 3];
    const uint64_t high = shift ? (a << shift) | (b >> (64 - shift)) : a;
    const uint64_t low = (b << shift) >> 32;
    const uint64_t fixed = m * high + ((m * low) >> 32);  // modulo 2^64: the whole turns drop out
    const uint64_t quarters = (fixed + (uint64_t{1} << 61)) >> 62;
    const auto rest = static_cast<int64_t>(fixed - (quarters << 62));
    return {static_cast<double>(rest) * (kHalfPi / 0x1p62), static_cast<uint32_t>(quarters)};
}

SinCos FromReduced(Reduced reduced, bool negative) {
    const double s = SinKernel(reduced.rest), c = CosKernel(reduced.rest);
    double sin = s, cos = c;
    switch (reduced.quarters & 3) {
        case 1: sin = c, cos = -s; break;
        case 2: sin = -s, cos = -c; break;
        case 3: sin = -c, cos = s; break;
        default: break;
    }
    return {static_cast<float>(negative ? -sin : sin), static_cast<float>(cos)};
}

}  // namespace

SinCos SineCosine(float radians) {
    const float magnitude = std::fabs(radians);
    if (!(magnitude <= std::numeric_limits<float>::max())) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    const Reduced reduced = magnitude < kFarReduction ? ReduceNear(magnitude) : ReduceFar(magnitude);
    return FromReduced(reduced, radians < 0);
}

SinCos SineCosineOfTurns(double turns) {
    if (!std::isfinite(turns)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    // In quarter turns the whole part is the quadrant and the rest is exact in a double.
    const double quarters = 4 * (turns - std::floor(turns));
    const double whole = std::nearbyint(quarters);
    return FromReduced({(quarters - whole) * kHalfPi, static_cast<uint32_t>(whole)}, false);
}

}  // namespace qv
