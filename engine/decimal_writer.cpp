/*
 * Turns doubles into decimal text along two separate paths. AppendJsonDouble scales the value and
 * the edges of its rounding interval by a cached power of ten, makes digits in 64-bit integers
 * until they fall inside that interval, then lays them out. GeneralDecimal expands the value to
 * its full decimal digits in base 10^9 and rounds that string once, which costs more but is exact.
 * Both paths hold a number as digits and the power of ten of the last digit, and no state outlives
 * a call.
 */
#include "engine/decimal_writer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv {
namespace {

// --- Shortest digits (Grisu2, Loitsch 2010), as the JSON files and dumps have always had them ---

// f * 2^e
struct DiyFp {
    std::uint64_t f;
    int e;
};

// The upper 64 bits of the product, rounded.
DiyFp Multiply(DiyFp x, DiyFp y) {
    const std::uint64_t xLo = x.f & 0xFFFFFFFFu, xHi = x.f >> 32, yLo = y.f & 0xFFFFFFFFu, yHi = y.f >> 32;
    const std::uint64_t p0 = xLo * yLo, p1 = xLo * yHi, p2 = xHi * yLo, p3 = xHi * yHi;
    std::uint64_t middle = (p0 >> 32) + (p1 & 0xFFFFFFFFu) + (p2 & 0xFFFFFFFFu);
    // Half of the dropped low 64 bits, so the result rounds to nearest. The sum cannot overflow:
    // three terms below 2^32 plus 2^31.
    middle += std::uint64_t{1} << 31;
    return {p3 + (p2 >> 32) + (p1 >> 32) + (middle >> 32), x.e + y.e + 64};
}

// f must be non-zero: zero never gains a top bit and the loop would not end, which is why
// AppendJsonDouble writes zero itself.
DiyFp Normalized(DiyFp x) {
    while ((x.f >> 63) == 0) {
        x.f <<= 1;
        --x.e;
    }
    return x;
}

// The value and the halfway points to its neighbours, normalized, the halfway points sharing an exponent.
struct Boundaries {
    DiyFp value, minus, plus;
};

Boundaries BoundariesOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
    // The shift yields the exponent field alone only because the caller has already cleared the
    // sign bit.
    const std::uint64_t biased = bits >> 52, fraction = bits & (kHiddenBit - 1);
    const DiyFp v = biased == 0 ? DiyFp{fraction, -1074} : DiyFp{fraction + kHiddenBit, static_cast<int>(biased) - 1075};
    // At a power of two the neighbour below is half as far away as the one above, so the lower
    // halfway point lies a quarter unit down. The smallest normal exponent is left out, since the
    // subnormals below it have the same spacing.
    const bool lowerIsCloser = fraction == 0 && biased > 1;
    const DiyFp plus = Normalized({2 * v.f + 1, v.e - 1});
    const DiyFp minus = lowerIsCloser ? DiyFp{4 * v.f - 1, v.e - 2} : DiyFp{2 * v.f - 1, v.e - 1};
    return {Normalized(v), {minus.f << (minus.e - plus.e), plus.e}, plus};
}

// 10^k for k = -300, -292, ... 324, as 64-bit significands rounded to nearest.
constexpr std::uint64_t kPowersOf10[] = {
    0xAB70FE17C79AC6CA, 0xFF77B1FCBEBCDC4F, 0xBE5691EF416BD60C, 0x8DD01FAD907FFC3C,
    0xD3515C2831559A83, 0x9D71AC8FADA6C9B5, 0xEA9C227723EE8BCB, 0xAECC49914078536D,
    0x823C12795DB6CE57, 0xC21094364DFB5637, 0x9096EA6F3848984F, 0xD77485CB25823AC7,
    0xA086CFCD97BF97F4, 0xEF340A98172AACE5, 0xB23867FB2A35B28E, 0x84C8D4DFD2C63F3B,
    0xC5DD44271AD3CDBA, 0x936B9FCEBB25C996, 0xDBAC6C247D62A584, 0xA3AB66580D5FDAF6,
    0xF3E2F893DEC3F126, 0xB5B5ADA8AAFF80B8, 0x87625F056C7C4A8B, 0xC9BCFF6034C13053,
    0x964E858C91BA2655, 0xDFF9772470297EBD, 0xA6DFBD9FB8E5B88F, 0xF8A95FCF88747D94,
    0xB94470938FA89BCF, 0x8A08F0F8BF0F156B, 0xCDB02555653131B6, 0x993FE2C6D07B7FAC,
    0xE45C10C42A2B3B06, 0xAA242499697392D3, 0xFD87B5F28300CA0E, 0xBCE5086492111AEB,
    0x8CBCCC096F5088CC, 0xD1B71758E219652C, 0x9C40000000000000, 0xE8D4A51000000000,
    0xAD78EBC5AC620000, 0x813F3978F8940984, 0xC097CE7BC90715B3, 0x8F7E32CE7BEA5C70,
    0xD5D238A4ABE98068, 0x9F4F2726179A2245, 0xED63A231D4C4FB27, 0xB0DE65388CC8ADA8,
    0x83C7088E1AAB65DB, 0xC45D1DF942711D9A, 0x924D692CA61BE758, 0xDA01EE641A708DEA,
    0xA26DA3999AEF774A, 0xF209787BB47D6B85, 0xB454E4A179DD1877, 0x865B86925B9BC5C2,
    0xC83553C5C8965D3D, 0x952AB45CFA97A0B3, 0xDE469FBD99A05FE3, 0xA59BC234DB398C25,
    0xF6C69A72A3989F5C, 0xB7DCBF5354E9BECE, 0x88FCF317F22241E2, 0xCC20CE9BD35C78A5,
    0x98165AF37B2153DF, 0xE2A0B5DC971F303A, 0xA8D9D1535CE3B396, 0xFB9B7CD9A4A7443C,
    0xBB764C4CA7A44410, 0x8BAB8EEFB6409C1A, 0xD01FEF10A657842C, 0x9B10A4E5E9913129,
    0xE7109BFBA19C0C9D, 0xAC2820D9623BF429, 0x80444B5E7AA7CF85, 0xBF21E44003ACDD2D,
    0x8E679C2F5E44FF8F, 0xD433179D9C8CB841, 0x9E19DB92B4E31BA9,
};

// Scaled numbers keep an exponent of at least -60 so that a fraction, below 2^60, can be
// multiplied by ten in 64 bits. The upper end, -32, keeps the integer part within 32 bits.
constexpr int kAlpha = -60;

struct CachedPower {
    DiyFp c;  // ~ 10^k
    int k;
};

// The power whose product with a number of binary exponent e has its exponent in [-60, -32].
CachedPower PowerFor(int e) {
    const int f = kAlpha - e - 1;
    // 78913 / 2^18 approximates log10(2), and the added one rounds positive results up. For 1.0, e
    // is -63, so f is 2, k is 1, index is 38 and the power is 10^4; its exponent -50 gives a
    // product exponent of -63 - 50 + 64 = -49.
    const int k = (f * 78913) / (1 << 18) + static_cast<int>(f > 0);
    const int index = (300 + k + 7) / 8;
    const int powerK = -300 + 8 * index;
    return {{kPowersOf10[index], ((powerK * 1741647) >> 19) - 63}, powerK};
}

// Returns the digit count of n and sets power to the place value of its first digit: 345 gives 3
// and 100. Stopping at ten digits keeps power * 10 from overflowing 32 bits.
int LargestPowerOf10(std::uint32_t n, std::uint32_t& power) {
    int digits = 1;
    for (power = 1; digits < 10 && n >= power * 10; ++digits) power *= 10;
    return digits;
}

// The digits start out just below plus; each step lowers the last one by a unit of tenK while that
// stays inside the interval and comes nearer to w. With dist 50, delta 100, rest 10 and tenK 30 it
// steps once, to 40, since 70 would be further off.
void RoundWeed(char* buffer, int length, std::uint64_t dist, std::uint64_t delta, std::uint64_t rest,
               std::uint64_t tenK) {
    while (rest < dist && delta - rest >= tenK && (rest + tenK < dist || dist - rest > rest + tenK - dist)) {
        --buffer[length - 1];
        rest += tenK;
    }
}

// Digits of a number within [minus, plus], as near to w as they come.
void GenerateDigits(char* buffer, int& length, int& exponent, DiyFp minus, DiyFp w, DiyFp plus) {
    std::uint64_t delta = plus.f - minus.f;
    std::uint64_t dist = plus.f - w.f;
    const int shift = -plus.e;
    const std::uint64_t one = std::uint64_t{1} << shift;
    auto p1 = static_cast<std::uint32_t>(plus.f >> shift);
    std::uint64_t p2 = plus.f & (one - 1);
    std::uint32_t power = 1;
    for (int n = LargestPowerOf10(p1, power); n > 0; --n, power /= 10) {
        buffer[length++] = static_cast<char>('0' + p1 / power);
        p1 %= power;
        // What is left of plus after the digits so far. Once it is no wider than the interval,
        // zeros can stand for the remaining n - 1 places, which move into the exponent.
        const std::uint64_t rest = (std::uint64_t{p1} << shift) + p2;
        if (rest <= delta) {
            exponent += n - 1;
            RoundWeed(buffer, length, dist, delta, rest, std::uint64_t{power} << shift);
            return;
        }
    }
    int m = 0;
    do {
        p2 *= 10;
        buffer[length++] = static_cast<char>('0' + (p2 >> shift));
        p2 &= one - 1;
        ++m;
        // The interval and the distance grow along with the fraction, so all three stay in units
        // of the digit just written.
        delta *= 10;
        dist *= 10;
    } while (p2 > delta);
    exponent -= m;
    RoundWeed(buffer, length, dist, delta, p2, one);
}

void AppendExponent(std::string& out, int e) {
    out += e < 0 ? '-' : '+';
    const unsigned k = static_cast<unsigned>(e < 0 ? -e : e);
    if (k >= 100) out += static_cast<char>('0' + k / 100);
    out += static_cast<char>('0' + k / 10 % 10);
    out += static_cast<char>('0' + k % 10);
}

// digits * 10^exponent in fixed notation from 10^-4 to 10^15, else as d.ddde+XX.
void AppendFormatted(std::string& out, std::string_view digits, int exponent) {
    constexpr int kMinExp = -4, kMaxExp = 15;
    // n is where the decimal point falls, counted from the first digit. Digits 123 with exponent 2
    // give n = 5 and 12300.0; with -1, n = 2 and 12.3; with -5, n = -2 and 0.00123.
    const int k = static_cast<int>(digits.size()), n = k + exponent;
    if (k <= n && n <= kMaxExp) {
        out.append(digits).append(static_cast<std::size_t>(n - k), '0').append(".0");
    } else if (0 < n && n <= kMaxExp) {
        out.append(digits.substr(0, static_cast<std::size_t>(n))).append(".").append(digits.substr(static_cast<std::size_t>(n)));
    } else if (kMinExp < n && n <= 0) {
        out.append("0.").append(static_cast<std::size_t>(-n), '0').append(digits);
    } else {
        out += digits[0];
        if (k > 1) out.append(".").append(digits.substr(1));
        out += 'e';
        AppendExponent(out, n - 1);
    }
}

// --- Exact decimal expansion, for printf's rounding ---

// A number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1000000000;

void MultiplyBy(Limbs& limbs, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kLimbBase);
        carry = product / kLimbBase;
    }
    // The carry can exceed one limb, as the factor 5^13 is 1220703125, so it may add two.
    for (; carry != 0; carry /= kLimbBase) limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
}

// Multiplies by base^count in few passes. base^chunk must fit 32 bits: for 2 to the 60th in chunks
// of 29, two passes by 2^29 and one by 4.
void MultiplyByPower(Limbs& limbs, std::uint32_t base, int count, int chunk) {
    std::uint32_t chunkFactor = 1;
    for (int i = 0; i < chunk; ++i) chunkFactor *= base;
    for (; count >= chunk; count -= chunk) MultiplyBy(limbs, chunkFactor);
    std::uint32_t rest = 1;
    for (; count > 0; --count) rest *= base;
    MultiplyBy(limbs, rest);
}

// Needs a non-zero top limb, which is written unpadded so that no zero leads; lower limbs are
// padded to nine digits. Limbs 5 and 12 give 12000000005.
std::string DigitsOf(const Limbs& limbs) {
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        digits.append(9 - part.size(), '0').append(part);
    }
    return digits;
}

// A positive finite double exactly: digits (no leading zero) times 10^exponent.
void ExactDecimal(double value, std::string& digits, int& exponent) {
    int binaryExponent = 0;
    const double fraction = std::frexp(value, &binaryExponent);
    // The fraction is in [0.5, 1) and has at most 53 significant bits, so this scaling is a whole
    // number and loses nothing.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    binaryExponent -= 53;
    Limbs limbs;
    for (; mantissa != 0; mantissa /= kLimbBase) limbs.push_back(static_cast<std::uint32_t>(mantissa % kLimbBase));
    exponent = 0;
    if (binaryExponent >= 0) {
        MultiplyByPower(limbs, 2, binaryExponent, 29);
    } else {
        // m / 2^n = m * 5^n / 10^n
        MultiplyByPower(limbs, 5, -binaryExponent, 13);
        // For 0.5 the mantissa is 2^52 and the exponent -53, which gives a 5 with 52 zeros, times
        // 10^-53.
        exponent = binaryExponent;
    }
    digits = DigitsOf(limbs);
}

// Keeps `count` digits, rounding to nearest, ties to even; a carry out of the top adds a digit's
// worth to the exponent.
void RoundTo(std::string& digits, int& exponent, std::size_t count) {
    if (digits.size() <= count) return;
    const char first = digits[count];
    // A leading 5 is a tie only when zeros alone follow it, so the whole tail counts; this needs
    // the unrounded expansion.
    const bool above = first > '5' || (first == '5' && digits.find_first_not_of('0', count + 1) != std::string::npos);
    const bool tie = first == '5' && !above;
    exponent += static_cast<int>(digits.size() - count);
    digits.resize(count);
    if (!above && !(tie && (digits.back() - '0') % 2 == 1)) return;
    // Trailing nines turn to zeros until a digit can take the carry. Rounding 9996 to three digits
    // passes through 000 and becomes 100, with the exponent raised once for the dropped digit and
    // once for the carry.
    std::size_t i = count;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    } else {
        ++digits[i - 1];
    }
}

}  // namespace

void AppendJsonDouble(std::string& out, double value) {
    // Testing the sign bit rather than comparing with zero keeps the minus of negative zero.
    if (std::signbit(value)) {
        out += '-';
        value = -value;
    }
    if (value == 0) {
        out += "0.0";
        return;
    }
    const Boundaries b = BoundariesOf(value);
    const CachedPower cached = PowerFor(b.plus.e);
    const DiyFp w = Multiply(b.value, cached.c);
    const DiyFp minus = Multiply(b.minus, cached.c);
    const DiyFp plus = Multiply(b.plus, cached.c);
    char digits[24];
    int length = 0;
    int exponent = -cached.k;
    // Each edge moves inward by one unit because the cached power and the product are both
    // rounded; digits within the narrower interval still read back as the same double.
    GenerateDigits(digits, length, exponent, {minus.f + 1, minus.e}, w, {plus.f - 1, plus.e});
    AppendFormatted(out, std::string_view(digits, static_cast<std::size_t>(length)), exponent);
}

std::string GeneralDecimal(double value, int precision) {
    std::string out = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return out + "nan";
    if (std::isinf(value)) return out + "inf";
    if (value == 0) return out + "0";
    const auto significant = static_cast<std::size_t>(precision < 1 ? 1 : precision);
    std::string digits;
    int exponent = 0;
    ExactDecimal(std::fabs(value), digits, exponent);
    RoundTo(digits, exponent, significant);
    // Taken after rounding, so a carry can change the notation: 999999.5 at precision 6 becomes
    // 100000 with exponent 1, leading is 6, and the result is 1e+06.
    const int leading = exponent + static_cast<int>(digits.size()) - 1;  // the first digit's power of ten
    // From here exponent no longer matches digits, so the layout below relies on leading alone.
    digits.erase(digits.find_last_not_of('0') + 1);                      // %g drops trailing zeros
    if (leading < -4 || leading >= static_cast<int>(significant)) {
        out += digits[0];
        if (digits.size() > 1) out.append(".").append(digits, 1);
        out += 'e';
        AppendExponent(out, leading);
    } else if (leading < 0) {
        out.append("0.").append(static_cast<std::size_t>(-leading - 1), '0').append(digits);
    } else {
        const auto whole = static_cast<std::size_t>(leading + 1);
        if (digits.size() <= whole) {
            // Puts back the zeros before the decimal point that were just trimmed: 100 is down to
            // a single 1 and regains two.
            out.append(digits).append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole).append(".").append(digits, whole);
        }
    }
    return out;
}

}  // namespace qv
