// Frame clock: time since start and the frame time, in seconds.
#pragma once

#include <cstdint>

namespace qv {

class Clock {
public:
    // Advances to the next frame. The time is kept in double and handed out as float, so a fixed
    // frame time gives the same times on every run without drift from repeated float sums.
    void Advance(float frameTime) {
        frameTime_ = frameTime;
        exactTime_ += static_cast<double>(frameTime);
        ++frameCount_;
    }

    float time() const { return static_cast<float>(exactTime_); }
    double exactTime() const { return exactTime_; }
    float deltaTime() const { return frameTime_; }
    std::int64_t frameCount() const { return frameCount_; }

private:
    double exactTime_ = 0;
    float frameTime_ = 0;
    std::int64_t frameCount_ = 0;
};

}  // namespace qv
