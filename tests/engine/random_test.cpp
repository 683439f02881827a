// The level shuffle's generator: its outputs are frozen for ever, on every platform.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace qv {
namespace {

// Each call seeds a fresh generator, so the result depends on the seed and the count alone.
std::vector<std::uint32_t> FirstOutputs(std::int32_t seed, int n) {
    Random random;
    random.Seed(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random.Next());
    return out;
}

// Like FirstOutputs, but through Range, whose minimum is included and maximum excluded.
std::vector<std::int32_t> Draws(std::int32_t seed, std::int32_t min, std::int32_t max, int n) {
    Random random;
    random.Seed(seed);
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random.Range(min, max));
    return out;
}

// A mismatch here means that the same seed now shuffles a level differently. The table is the
// contract, so the generator has to match it and not the other way round.
TEST(Random, FirstOutputsOfKnownSeedsAreFrozen) {
    using Outputs = std::vector<std::uint32_t>;
    EXPECT_EQ(FirstOutputs(0, 6), (Outputs{3894649422u, 2055130073u, 2315086854u, 2925816488u, 3443325253u, 1644475139u}));
    EXPECT_EQ(FirstOutputs(1, 6), (Outputs{1412771199u, 1791099446u, 124312908u, 1968572995u, 1080415314u, 2578637408u}));
    EXPECT_EQ(FirstOutputs(-1, 6), (Outputs{1690806306u, 1175666736u, 601713809u, 1455133790u, 2659000460u, 4270424894u}));
    EXPECT_EQ(FirstOutputs(12345, 6), (Outputs{1411482639u, 3165192603u, 3360792183u, 2433038347u, 628889468u, 3778631550u}));
}

TEST(Random, RangeDrawsOfKnownSeedsAreFrozen) {
    using Ints = std::vector<std::int32_t>;
    EXPECT_EQ(Draws(12345, 0, 3, 12), (Ints{0, 0, 0, 1, 2, 0, 2, 0, 0, 0, 1, 0}));
    // A draw is the minimum plus the output modulo the span. Seed 12345 first gives 1411482639,
    // which leaves 9 modulo 10, and -5 + 9 = 4.
    EXPECT_EQ(Draws(12345, -5, 5, 12), (Ints{4, -2, -2, 2, 3, -5, -4, -3, 0, 2, -2, -4}));
    EXPECT_EQ(Draws(7, 3, 7, 10), (Ints{6, 3, 5, 3, 3, 6, 3, 3, 3, 5}));
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    // This span is 4294967295, too wide for a signed 32-bit integer. The first result stands for
    // output 1273465047, which the next case rejects; that case starts from the second output, as
    // 4201302492 - 2147483649 - 2 = 2053818841.
    EXPECT_EQ(Draws(7, lowest, highest, 4), (Ints{-874018601, 2053818844, -386952726, 1663713064}));
    // A span just over 2^31 rejects about half of all draws: 6 results take 11 outputs here.
    EXPECT_EQ(Draws(7, -2, highest, 6), (Ints{2053818841, 1663713061, 205922328, 2032774049, 1836978727, 235666837}));
}

// Ten thousand outputs a seed, frozen by their last value and their sum modulo 2^32: a level of
// 2000 turns draws about 4000.
TEST(Random, LongRunsOfKnownSeedsAreFrozen) {
    struct Run {
        std::int32_t seed;
        std::uint32_t last, sum;
    };
    const Run runs[] = {{0, 3789208324u, 1045953459u},     {1, 1005884817u, 1199847525u},
                        {-1, 4278241838u, 1292968995u},    {12345, 2394653339u, 2059194503u},
                        {99999, 2540774619u, 3564556918u}, {std::numeric_limits<std::int32_t>::min(), 2090026955u, 3318466953u}};
    for (const Run& run : runs) {
        Random random;
        random.Seed(run.seed);
        std::uint32_t last = 0, sum = 0;
        // Unsigned addition wraps modulo 2^32 by definition. The sum catches a single changed
        // output in the middle of the run, which the last value alone could miss.
        for (int i = 0; i < 10000; ++i) sum += last = random.Next();
        EXPECT_EQ(last, run.last) << "seed " << run.seed;
        EXPECT_EQ(sum, run.sum) << "seed " << run.seed;
    }
}

TEST(Random, EmptyAndOneWideRangesGiveTheirMinimumWithoutDrawing) {
    // Two generators with one seed: if their next outputs agree after the empty ranges, those
    // ranges consumed nothing.
    Random random, untouched;
    random.Seed(3);
    untouched.Seed(3);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 2), 4);
    EXPECT_EQ(random.Next(), untouched.Next()) << "an empty range draws nothing";
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.Range(-7, -6), -7);
}

TEST(Random, RangeCoversItsSpanAndNeverReturnsTheMaximum) {
    for (const auto& [min, max] : {std::pair{0, 2}, std::pair{0, 3}, std::pair{-3, 4}, std::pair{0, 7}}) {
        Random random;
        // A fixed seed for each range keeps the counts below the same on every run.
        random.Seed(min * 31 + max);
        std::vector<int> seen(static_cast<size_t>(max - min), 0);
        for (int i = 0; i < 5000; ++i) {
            const std::int32_t r = random.Range(min, max);
            ASSERT_GE(r, min);
            ASSERT_LT(r, max);
            ++seen[static_cast<size_t>(r - min)];
        }
        // Each value must turn up more than half as often as an even share. For a span of 7 that
        // is 5000 / 7 = 714, halved to 357.
        for (size_t k = 0; k < seen.size(); ++k)
            EXPECT_GT(seen[k], 5000 / static_cast<int>(seen.size()) / 2) << "value " << min + static_cast<int>(k);
    }
}

}  // namespace
}  // namespace qv
