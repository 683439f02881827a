/*
 * Runs ReadWholeNumber in its two forms: the call that names a type, tried on one table for 32 and
 * 64 bits, and the call that is given a lowest and a highest value. In both forms a refused text
 * comes back as an empty optional, which is compared directly with the expected result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/whole_number.h"

namespace qv {
namespace {

// What std::from_chars takes and refuses for the store's and the services' fields: the whole text,
// a '-' only, nothing past the type's range.
TEST(WholeNumber, ReadsAsStrictlyAsFromChars) {
    // Each text carries two answers, because the same digits can fit one width only: 2147483648 is
    // one past the 32-bit maximum, so as32 is empty while as64 holds it.
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> as32, as64;
    };
    const Case cases[] = {
        {"0", 0, 0},
        {"-0", 0, 0},
        {"007", 7, 7},
        {"42", 42, 42},
        {"-42", -42, -42},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, 2147483648},
        {"-2147483648", INT32_MIN, -2147483648LL},
        {"-2147483649", std::nullopt, -2147483649LL},
        {"9223372036854775807", std::nullopt, INT64_MAX},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"-9223372036854775808", std::nullopt, INT64_MIN},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"1x", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadWholeNumber<std::int32_t>(c.text), c.as32) << c.text;
        EXPECT_EQ(ReadWholeNumber<std::int64_t>(c.text), c.as64) << c.text;
    }
}

// Both bounds belong to the range: 1 and 65535 are read, while 0 and 65536, one step outside, are
// refused.
TEST(WholeNumber, KeepsToTheRangeAsked) {
    EXPECT_EQ(ReadWholeNumber("1", 1, 65535), 1);
    EXPECT_EQ(ReadWholeNumber("65535", 1, 65535), 65535);
    for (std::string_view refused : {"0", "-0", "-1", "65536", "99999"})
        EXPECT_EQ(ReadWholeNumber(refused, 1, 65535), std::nullopt) << refused;
}

}  // namespace
}  // namespace qv
