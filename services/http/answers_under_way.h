// The answers the server's connections still wait for, whichever thread will give them (a score's
// comes with its batch's commit, on the thread that committed it): the server is not taken down
// while one may still arrive and reach a connection that is gone.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

namespace qv::services {

class AnswersUnderWay {
public:
    // Held by whatever will give the answer; the answer counts as given once every copy is gone.
    using Ticket = std::shared_ptr<void>;

    Ticket Begin() {
        {
            std::lock_guard lock(mutex_);
            ++count_;
        }
        return Ticket(nullptr, [this](void*) { End(); });
    }

    void WaitForNone() {
        std::unique_lock lock(mutex_);
        none_.wait(lock, [&] { return count_ == 0; });
    }

private:
    void End() {
        std::lock_guard lock(mutex_);
        if (--count_ == 0) none_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable none_;
    long count_ = 0;
};

}  // namespace qv::services
