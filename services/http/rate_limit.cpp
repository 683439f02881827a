#include "services/http/rate_limit.h"

#include <algorithm>

namespace qv::services {

namespace {

// How many buckets are kept before the full ones are swept out.
constexpr std::size_t kSweepAbove = 10000;

}  // namespace

bool RateLimit::Allow(const std::string& key, double& wait, Clock::time_point now) { return Take(key, wait, now, true); }

bool RateLimit::Has(const std::string& key, double& wait, Clock::time_point now) { return Take(key, wait, now, false); }

bool RateLimit::Take(const std::string& key, double& wait, Clock::time_point now, bool count) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kSweepAbove) ForgetFullBuckets(now);
    auto [at, made] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = at->second;
    if (!made) {
        const double seconds = std::chrono::duration<double>(now - bucket.at).count();
        bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
        bucket.at = std::max(bucket.at, now);
    }
    if (bucket.tokens >= 1) {
        if (count) bucket.tokens -= 1;
        return true;
    }
    wait = perSecond_ > 0 ? (1 - bucket.tokens) / perSecond_ : 1;
    return false;
}

void RateLimit::ForgetFullBuckets(Clock::time_point now) {
    // Sweeps at most once a second, so that a flood of new keys costs no sweep a request.
    if (now - lastSweep_ < std::chrono::seconds(1)) return;
    lastSweep_ = now;
    std::erase_if(buckets_, [&](const auto& entry) {
        const double seconds = std::chrono::duration<double>(now - entry.second.at).count();
        return entry.second.tokens + seconds * perSecond_ >= burst_;
    });
}

}  // namespace qv::services
