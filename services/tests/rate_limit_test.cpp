/*
 * Checks a limiter that keeps a separate bucket for each key, refilled with time up to a burst.
 * The tests pass in the time themselves, so they run without waiting and the results are exact.
 */
#include "services/http/rate_limit.h"

#include <gtest/gtest.h>

namespace qv::services {
namespace {

using namespace std::chrono_literals;

TEST(RateLimit, LetsABurstThroughThenRefillsAtTheRate) {
    RateLimit limit(2, 3);
    const auto t0 = RateLimit::Clock::time_point{} + 1h;
    double wait = 0;
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(limit.Allow("a", wait, t0)) << k;
    EXPECT_FALSE(limit.Allow("a", wait, t0));
    // The bucket is empty and refills at 2 a second, so the next one is half a second away.
    EXPECT_NEAR(wait, 0.5, 1e-9);
    EXPECT_TRUE(limit.Allow("b", wait, t0)) << "each token has a bucket of its own";
    // Only 0.8 has come back by now. Being refused must not restart the refill, or the try 100 ms
    // later would fail too.
    EXPECT_FALSE(limit.Allow("a", wait, t0 + 400ms));
    EXPECT_TRUE(limit.Allow("a", wait, t0 + 500ms));
    EXPECT_FALSE(limit.Allow("a", wait, t0 + 500ms));
    // A long pause fills the bucket, never beyond the burst.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(limit.Allow("a", wait, t0 + 1h)) << k;
    EXPECT_FALSE(limit.Allow("a", wait, t0 + 1h));
}

TEST(RateLimit, AClockGoingBackGivesNothingBack) {
    RateLimit limit(1, 1);
    const auto t0 = RateLimit::Clock::time_point{} + 1h;
    double wait = 0;
    EXPECT_TRUE(limit.Allow("a", wait, t0));
    EXPECT_FALSE(limit.Allow("a", wait, t0 - 10s));
    // Half a token is back since t0. Had the limiter taken the earlier time as its new start, 10.5
    // seconds would seem to have passed.
    EXPECT_FALSE(limit.Allow("a", wait, t0 + 500ms));
    EXPECT_TRUE(limit.Allow("a", wait, t0 + 1s));
}

}  // namespace
}  // namespace qv::services
