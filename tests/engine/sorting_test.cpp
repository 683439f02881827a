/*
 * Compares the engine's sorting functions with std::sort over one shared set of awkward inputs.
 * Every test copies an input before changing it, so the expected and the actual result start from
 * the same values. The heap sort is called directly as well, since going through Sort() would
 * seldom reach it. A failure prints the size and first value of the input that caused it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/sorting.h"

namespace qv {
namespace {

// The inputs that break quicksorts: runs already in order either way, organ pipes, few distinct
// values, all equal; in every size around the switch to insertion and well past it.
std::vector<std::vector<std::uint64_t>> Inputs() {
    // The fixed seed gives the same inputs in each run, so a failure can be repeated.
    std::mt19937_64 random(11);
    std::vector<std::vector<std::uint64_t>> inputs;
    for (std::size_t n : {0, 1, 2, 3, 31, 32, 33, 100, 5000}) {
        for (int shape = 0; shape < 6; ++shape) {
            std::vector<std::uint64_t> v(n);
            for (std::size_t i = 0; i < n; ++i) {
                switch (shape) {
                    case 0: v[i] = random(); break;
                    case 1: v[i] = random() % 3; break;
                    case 2: v[i] = i; break;
                    case 3: v[i] = n - i; break;
                    // Rises to the middle and falls again: n = 5 gives 0, 1, 2, 2, 1.
                    case 4: v[i] = std::min(i, n - i); break;
                    case 5: v[i] = 7; break;
                }
            }
            inputs.push_back(std::move(v));
        }
    }
    return inputs;
}

std::string Describe(const std::vector<std::uint64_t>& v) {
    // An empty vector has no v[0] to read, hence the dash.
    return std::to_string(v.size()) + " values starting " + (v.empty() ? "-" : std::to_string(v[0]));
}

TEST(Sorting, SortsAsTheStandardLibraryDoes) {
    for (const auto& input : Inputs()) {
        auto expected = input, sorted = input, heaped = input;
        std::sort(expected.begin(), expected.end());
        Sort(sorted);
        EXPECT_EQ(sorted, expected) << Describe(input);
        // The fallback for splits gone wrong, which ordinary inputs never reach.
        auto less = [](std::uint64_t a, std::uint64_t b) { return a < b; };
        sorting_detail::HeapSort(heaped.data(), heaped.size(), less);
        EXPECT_EQ(heaped, expected) << Describe(input);
    }
}

TEST(Sorting, KeepsTheLeastInOrder) {
    for (const auto& input : Inputs()) {
        auto expected = input;
        std::sort(expected.begin(), expected.end(), std::greater<>());
        for (std::size_t count : {std::size_t{0}, std::size_t{1}, input.size() / 2, input.size(), input.size() + 5}) {
            auto kept = input;
            // "Least" means first under the given order: with std::greater, keeping 1 of {0, 1, 2}
            // leaves {2}.
            KeepLeast(kept, count, std::greater<>());
            // The count can exceed the size by 5; the limit keeps the end iterator inside
            // expected, and KeepLeast must then keep everything, sorted.
            const std::vector<std::uint64_t> least(expected.begin(),
                                                    expected.begin() + static_cast<std::ptrdiff_t>(std::min(count, input.size())));
            EXPECT_EQ(kept, least) << Describe(input) << ", keeping " << count;
        }
    }
}

}  // namespace
}  // namespace qv
