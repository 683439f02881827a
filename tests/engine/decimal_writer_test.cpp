// Doubles to text: printf's %g as the C library writes it, and the shortest digits of JSON numbers.
#include "engine/decimal_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace qv {
namespace {

std::string Printf(double value, int precision) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    return text;
}

TEST(GeneralDecimal, WritesAsPrintfOnTheHardCases) {
    const double cases[] = {0.0, -0.0, 0.1, 0.5, 1.5, 2.5, 0.125, 0.375, 1e-4, 1e-5, 9.5e-5, 999999.5, 9999995.0,
                            123456.5, 1e15, 1e16, 1e21, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                            static_cast<double>(0.1f), static_cast<double>(16777217.0f), -3.75, 100.0, 1e100,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double value : cases)
        for (int precision = 1; precision <= 17; ++precision)
            ASSERT_EQ(GeneralDecimal(value, precision), Printf(value, precision)) << value << " at " << precision;
}

TEST(GeneralDecimal, WritesAsPrintfOnRandomFloatsAndDoubles) {
    std::mt19937_64 random(17);
    for (int i = 0; i < 20000; ++i) {
        const auto floatBits = static_cast<std::uint32_t>(random());
        float f = 0;
        std::memcpy(&f, &floatBits, sizeof f);
        const std::uint64_t doubleBits = random();
        double d = 0;
        std::memcpy(&d, &doubleBits, sizeof d);
        // Halves and quarters of small whole numbers round at exact ties.
        const double tie = static_cast<double>(random() % 100000) / 4;
        const int precision = 1 + i % 17;
        ASSERT_EQ(GeneralDecimal(f, precision), Printf(f, precision));
        ASSERT_EQ(GeneralDecimal(d, precision), Printf(d, precision));
        ASSERT_EQ(GeneralDecimal(tie, 1 + i % 6), Printf(tie, 1 + i % 6));
    }
}

std::string JsonText(double value) {
    std::string out;
    AppendJsonDouble(out, value);
    return out;
}

TEST(AppendJsonDouble, WritesTheShortestDigitsInTheFilesForm) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {1.5, "1.5"},
        {100.0, "100.0"},
        {-4.0, "-4.0"},
        {0.30000000000000004, "0.30000000000000004"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {1.25e-7, "1.25e-07"},
        {1e14, "100000000000000.0"},
        {1e15, "1e+15"},
        {1e16, "1e+16"},
        {1.5e300, "1.5e+300"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {0.333333, "0.333333"},
        {123456.789, "123456.789"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(JsonText(value), text) << text;
}

}  // namespace
}  // namespace qv
