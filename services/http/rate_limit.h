// Requests a second per key (a token, an address): a bucket of `burst` requests per key, refilled at `perSecond`.
// Kept in the server's memory (the one thing it keeps between requests); idle buckets are
// forgotten, as a full bucket is the same as none.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qv::services {

class RateLimit {
public:
    using Clock = std::chrono::steady_clock;

    RateLimit(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // Whether `key` may make a request now; counts it when it may. `wait` gets the seconds until
    // it may, when it may not.
    bool Allow(const std::string& key, double& wait, Clock::time_point now = Clock::now());
    // Whether `key` may make a request now, counting nothing.
    bool Has(const std::string& key, double& wait, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void ForgetFullBuckets(Clock::time_point now);
    bool Take(const std::string& key, double& wait, Clock::time_point now, bool count);

    double perSecond_, burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace qv::services
