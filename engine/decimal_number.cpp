#include "engine/decimal_number.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace qv {
namespace {

// A halfway point between two doubles has at most 767 significant digits; past this many only
// whether any further digit is non-zero decides the rounding.
constexpr std::size_t kKeptDigits = 800;

// An unsigned integer of any size: 32-bit limbs, least significant first, none zero at the top.
class BigNumber {
public:
    explicit BigNumber(std::uint64_t value) {
        for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void MultiplyByPowerOf5(int power) {
        constexpr std::uint32_t kFiveTo13 = 1220703125;
        for (; power >= 13; power -= 13) MultiplyAdd(kFiveTo13, 0);
        std::uint32_t rest = 1;
        for (; power > 0; --power) rest *= 5;
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(int bits) {
        if (limbs_.empty() || bits <= 0) return;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0u);
        const int shift = bits % 32;
        if (shift == 0) return;
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t out = limb >> (32 - shift);
            limb = (limb << shift) | carry;
            carry = out;
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    friend int Compare(const BigNumber& a, const BigNumber& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number as written: digits (no leading or trailing zeros) times ten to the exponent.
struct Decimal {
    std::string digits;
    long exponent = 0;
    bool negative = false;
};

void KeepDigit(Decimal& number, char digit, bool& droppedNonZero) {
    if (number.digits.size() < kKeptDigits) {
        number.digits += digit;
    } else {
        ++number.exponent;
        droppedNonZero = droppedNonZero || digit != '0';
    }
}

// Reads the number's parts; answers where it ends, or nullptr when there is none.
const char* Scan(const char* p, Decimal& number) {
    while (IsSpace(*p)) ++p;
    if (*p == '+' || *p == '-') number.negative = *p++ == '-';
    bool anyDigit = false;
    bool droppedNonZero = false;
    for (; IsDigit(*p); ++p) {
        anyDigit = true;
        if (!number.digits.empty() || *p != '0') KeepDigit(number, *p, droppedNonZero);
    }
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p) {
            anyDigit = true;
            if (!number.digits.empty() || *p != '0') KeepDigit(number, *p, droppedNonZero);
            --number.exponent;
        }
    }
    if (!anyDigit) return nullptr;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (IsDigit(*q)) {
            long written = 0;
            for (; IsDigit(*q); ++q) written = written < 100000 ? written * 10 + (*q - '0') : written;
            number.exponent += negativeExponent ? -written : written;
            p = q;
        }
    }
    // A non-zero digit beyond those kept: one more digit says "a little above" just as well.
    if (droppedNonZero) {
        number.digits += '1';
        --number.exponent;
    }
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
        ++number.exponent;
    }
    return p;
}

constexpr double kExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::uint64_t LeadingDigits(const std::string& digits, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    return value;
}

// Within a few units in the last place of the answer; ordinary double arithmetic.
double Estimate(const Decimal& number) {
    const std::size_t leading = number.digits.size() < 19 ? number.digits.size() : 19;
    long power = number.exponent + static_cast<long>(number.digits.size() - leading);
    double value = static_cast<double>(LeadingDigits(number.digits, leading));
    if (power >= 0) {
        for (; power > 22; power -= 22) value *= 1e22;
        return value * kExactPowersOf10[power];
    }
    // Scaled up first so that no step falls below the smallest double.
    value = std::ldexp(value, 900);
    for (; power < -22; power += 22) value /= 1e22;
    return std::ldexp(value / kExactPowersOf10[-power], -900);
}

// A non-negative finite double as mantissa times two to the exponent, the exponent at least -1074.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};

Binary Decompose(double value) {
    if (value == 0) return {0, -1074};
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    Binary binary{static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53};
    if (binary.exponent < -1074) {
        binary.mantissa >>= -1074 - binary.exponent;
        binary.exponent = -1074;
    }
    return binary;
}

// The sign of (the number - the point halfway between `value` and the next double above it).
int CompareWithHalfwayAbove(const BigNumber& digits, long exponent, const Binary& value) {
    BigNumber number = digits;
    BigNumber halfway(2 * value.mantissa + 1);
    long numberTwos = 0;
    long halfwayTwos = value.exponent - 1;
    if (exponent >= 0) {
        number.MultiplyByPowerOf5(static_cast<int>(exponent));
        numberTwos += exponent;
    } else {
        halfway.MultiplyByPowerOf5(static_cast<int>(-exponent));
        halfwayTwos -= exponent;
    }
    if (numberTwos > halfwayTwos)
        number.ShiftLeft(static_cast<int>(numberTwos - halfwayTwos));
    else
        halfway.ShiftLeft(static_cast<int>(halfwayTwos - numberTwos));
    return Compare(number, halfway);
}

// Steps from the estimate to the nearest double, comparing exactly with the halfway points.
double Nearest(const Decimal& number, double estimate) {
    BigNumber digits(0);
    for (const char digit : number.digits) digits.MultiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double value = std::isinf(estimate) ? std::numeric_limits<double>::max() : estimate;
    for (;;) {
        const Binary here = Decompose(value);
        const int above = CompareWithHalfwayAbove(digits, number.exponent, here);
        if (above > 0 || (above == 0 && (here.mantissa & 1) != 0)) {
            value = std::nextafter(value, kInfinity);
            if (std::isinf(value)) return value;
            continue;
        }
        if (value == 0) return value;
        const double below = std::nextafter(value, 0.0);
        const Binary there = Decompose(below);
        const int under = CompareWithHalfwayAbove(digits, number.exponent, there);
        if (under < 0 || (under == 0 && (there.mantissa & 1) == 0)) {
            value = below;
            continue;
        }
        return value;
    }
}

double Magnitude(const Decimal& number) {
    if (number.digits.empty()) return 0;
    const long size = static_cast<long>(number.digits.size());
    // At least 10^309, or below 10^-324 (under half the smallest double).
    if (number.exponent + size > 309) return std::numeric_limits<double>::infinity();
    if (number.exponent + size < -323) return 0;
    // Both factors exact in a double: the one rounding of the product is the answer's.
    if (size <= 15 && number.exponent >= -22 && number.exponent <= 22) {
        const double digits = static_cast<double>(LeadingDigits(number.digits, number.digits.size()));
        return number.exponent >= 0 ? digits * kExactPowersOf10[number.exponent]
                                    : digits / kExactPowersOf10[-number.exponent];
    }
    return Nearest(number, Estimate(number));
}

}  // namespace

double ReadDecimal(const char* text, char** end) {
    Decimal number;
    const char* after = Scan(text, number);
    if (end) *end = const_cast<char*>(after ? after : text);
    if (!after) return 0;
    const double magnitude = Magnitude(number);
    if (std::isinf(magnitude) || (magnitude == 0 && !number.digits.empty())) errno = ERANGE;
    return number.negative ? -magnitude : magnitude;
}

}  // namespace qv
