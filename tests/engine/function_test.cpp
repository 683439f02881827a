// The engine's callable holder: what it holds is called with the arguments given, copied with the
// holder, and destroyed exactly once whichever way the holder goes.
#include "engine/function.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Counts the live copies of itself, so that a leak or a double destruction shows.
struct Counted {
    explicit Counted(int* counter) : live(counter) { ++*live; }
    Counted(const Counted& other) : live(other.live) { ++*live; }
    ~Counted() { --*live; }
    int operator()(int x) const { return x + 1; }
    int* live;
};

TEST(FunctionTest, CallsWhatItHoldsWithItsArgumentsAndResult) {
    Function<std::string(const std::string&, int)> repeat = [](const std::string& s, int n) {
        std::string out;
        for (int k = 0; k < n; ++k) out += s;
        return out;
    };
    EXPECT_EQ(repeat("ab", 3), "ababab");

    // Arguments moved in stay moved: a move-only one passes through.
    Function<int(std::unique_ptr<int>)> take = [](std::unique_ptr<int> p) { return *p; };
    EXPECT_EQ(take(std::make_unique<int>(7)), 7);

    // A lambda that changes its own captures keeps the changes between calls, as std::function.
    Function<int()> counter = [n = 0]() mutable { return ++n; };
    counter();
    EXPECT_EQ(counter(), 2);
}

TEST(FunctionTest, EmptyUntilGivenSomething) {
    Function<void()> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    Function<void()> null = nullptr;
    EXPECT_FALSE(null);
    null = [] {};
    EXPECT_TRUE(null);
    EXPECT_DEATH(empty(), "");
}

TEST(FunctionTest, CopiesAreIndependentAndEveryHeldCopyIsDestroyedOnce) {
    int live = 0;
    {
        Function<int(int)> a = Counted(&live);
        EXPECT_EQ(live, 1);
        Function<int(int)> b = a;  // a copy holds a copy
        EXPECT_EQ(live, 2);
        Function<int(int)> c = std::move(a);  // a move hands over the same one
        EXPECT_EQ(live, 2);
        EXPECT_FALSE(a);  // NOLINT(bugprone-use-after-move): a moved-from holder is empty
        EXPECT_EQ(b(1), 2);
        EXPECT_EQ(c(2), 3);
        b = c;  // assignment lets go of what b held
        EXPECT_EQ(live, 2);
        b = nullptr;
        EXPECT_EQ(live, 1);
        c = c;  // assigning one to itself keeps it
        EXPECT_EQ(live, 1);
        EXPECT_EQ(c(4), 5);
        std::vector<Function<int(int)>> many(3, c);
        EXPECT_EQ(live, 4);
    }
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace qv
