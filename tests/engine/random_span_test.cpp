// The shuffle's repeated draws from one range: the numbers Range gives, output for output.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/random.h"

namespace qv {
namespace {

TEST(RandomSpan, DrawsWhatRangeDraws) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t min, max;
    };
    // Board sides, spans near powers of two, the widest spans and the empty ones.
    const Case cases[] = {{0, 1},       {0, 2},          {0, 7},         {0, 63},           {-5, 5},
                          {3, 7},       {0, 1 << 16},    {0, (1 << 16) + 1}, {0, highest},  {-2, highest},
                          {lowest, highest}, {lowest, 0}, {0, 1000003},  {4, 4},            {4, 2}};
    for (const Case& c : cases)
        for (const std::int32_t seed : {0, 1, -1, 12345, 99999}) {
            Random byRange, bySpan;
            byRange.Seed(seed);
            bySpan.Seed(seed);
            const Random::Span span(c.min, c.max);
            for (int k = 0; k < 5000; ++k)
                ASSERT_EQ(span.Draw(bySpan), byRange.Range(c.min, c.max))
                    << "[" << c.min << ", " << c.max << ") seed " << seed << " draw " << k;
            EXPECT_EQ(bySpan.Next(), byRange.Next()) << "both took as many outputs";
        }
}

}  // namespace
}  // namespace qv
