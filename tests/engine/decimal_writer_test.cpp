// The shortest digits of JSON numbers, in the files' form.
#include "engine/decimal_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace qv {
namespace {

std::string JsonText(double value) {
    std::string out;
    AppendJsonDouble(out, value);
    return out;
}

TEST(AppendJsonDouble, WritesTheShortestDigitsInTheFilesForm) {
    // In these cases the fixed form runs from 0.0001 to 1e14, with .0 added to whole numbers;
    // 1e-05 and 1e+15 take an exponent, written with a sign and at least two digits. 0.1f widened
    // to a double is not the double nearest 0.1, so it needs 17 digits.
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

// Every finite double, whatever its form (fixed or with an exponent), reads back as itself.
TEST(AppendJsonDouble, ReadsBackAsTheSameDouble) {
    std::mt19937_64 random(17);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than a random value: every exponent is as likely, so tiny and huge
        // numbers come up as often as ordinary ones.
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // All exponent bits set, about one pattern in 2048, is an infinity or a NaN.
        if (!std::isfinite(value)) continue;
        const std::string text = JsonText(value);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

}  // namespace
}  // namespace qv
