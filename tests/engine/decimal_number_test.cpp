// Decimal text to double: the same bits and the same end as the C library's correctly rounded
// strtod, on the hard cases (halfway points, the ends of the range, long digit strings) and on
// many random numbers.
#include "engine/decimal_number.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace qv {
namespace {

void ExpectAsStrtod(const std::string& text) {
    char* theirEnd = nullptr;
    char* ourEnd = nullptr;
    const double theirs = std::strtod(text.c_str(), &theirEnd);
    const double ours = ReadDecimal(text.c_str(), &ourEnd);
    ASSERT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0)
        << text << ": " << ours << " in place of " << theirs;
    ASSERT_EQ(ourEnd - text.c_str(), theirEnd - text.c_str()) << text;
}

TEST(ReadDecimal, ReadsTheHardCasesAsStrtod) {
    const char* cases[] = {
        "0", "-0", "+0.000", "1", "-1", "0.1", "0.5", "1.", ".5", "-.25", "3.14159", "1e23", "8.5e-1",
        "9007199254740993",                      // halfway between two doubles: to the even one
        "9007199254740993.0000000000000000001",  // just above halfway: up
        "9007199254740995",                      // halfway, the even one above
        "1.7976931348623157e308",                // the largest double
        "1.7976931348623158e308",                // still rounds to it
        "1.7976931348623159e308",                // past halfway to the next power: infinity
        "1e309", "-1e400", "1e99999999999",
        "4.9406564584124654e-324",               // the smallest double
        "2.4703282292062327e-324",               // under half of it: zero
        "2.4703282292062328e-324",               // over half of it: the smallest
        "2.2250738585072011e-308",               // the largest subnormal and the smallest normal
        "2.2250738585072014e-308", "1e-320", "1e-400", "1e-99999999999",
        "123456789012345678901234567890", "0.000000000000000000000000000123456789012345678901",
        "1e22", "1e-22", "123456789012345e22", "0.1e-5",
        // Not a number, or only the start of one: the end tells how much was read.
        "", "-", "+", ".", "e5", "-e5", "1e", "1e+", "1.5e3x", "12abc", " \t7", "1.2.3",
    };
    for (const char* text : cases) ExpectAsStrtod(text);
}

TEST(ReadDecimal, ReadsLongDigitStringsAsStrtod) {
    // The exact halfway point between 1 and the next double (held exactly by x86's long double),
    // then one digit more or less at its end.
    char halfway[80];
    std::snprintf(halfway, sizeof halfway, "%.60Lf", 1 + std::ldexp(1.0L, -53));
    std::string exact = halfway;
    while (exact.back() == '0') exact.pop_back();
    ASSERT_EQ(exact, "1.00000000000000011102230246251565404236316680908203125");
    ExpectAsStrtod(exact);
    ExpectAsStrtod(exact + "0000000001");
    ExpectAsStrtod(exact.substr(0, exact.size() - 1) + "4999999999");
    // Past the digits that are kept: a non-zero digit far out still lifts a halfway point.
    ExpectAsStrtod(exact + std::string(1000, '0'));
    ExpectAsStrtod(exact + std::string(1000, '0') + "1");
    ExpectAsStrtod(std::string(900, '9') + "e-600");
    ExpectAsStrtod("0." + std::string(400, '0') + std::string(500, '7'));
}

TEST(ReadDecimal, ReadsRandomNumbersAsStrtod) {
    std::mt19937_64 random(20261223);
    std::uniform_int_distribution<int> digitCount(1, 25);
    std::uniform_int_distribution<int> exponent(-345, 310);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 30000; ++i) {
        std::string text = (i % 3 == 0) ? "-" : "";
        const int count = digitCount(random);
        for (int d = 0; d < count; ++d) text += static_cast<char>('0' + digit(random));
        if (i % 2 == 0) text.insert(text.size() - static_cast<std::size_t>(count / 2), ".");
        text += "e" + std::to_string(exponent(random));
        ExpectAsStrtod(text);
    }
    // Doubles written with just too few, just enough and more digits than they need.
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        for (const int precision : {15, 16, 17, 25}) {
            char text[64];
            std::snprintf(text, sizeof text, "%.*e", precision, value);
            ExpectAsStrtod(text);
        }
    }
}

TEST(ReadDecimal, ReadsNoHexadecimalInfinityOrNan) {
    for (const char* text : {"0x10", "inf", "-nan"}) {
        char* end = nullptr;
        EXPECT_EQ(ReadDecimal(text, &end), 0.0) << text;
        EXPECT_EQ(end - text, text[0] == '0' ? 1 : 0) << text;
    }
}

TEST(ReadDecimal, TellsOutOfRangeThroughErrno) {
    errno = 0;
    EXPECT_EQ(ReadDecimal("1e400", nullptr), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(ReadDecimal("-1e-400", nullptr), 0.0);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(ReadDecimal("0e-400", nullptr), 0.0);
    EXPECT_EQ(errno, 0);
}

}  // namespace
}  // namespace qv
