// A transport the test answers by hand: requests wait in `sent` until the test answers them, and
// an answer reaches the client only at its next Poll, as a network's would.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "session/services_transport.h"

namespace qv {

class FakeTransport : public ServicesTransport {
public:
    struct Sent {
        ServiceRequest request;
        Done done;
    };

    // Owned by the client; the test keeps a pointer to look at it.
    std::deque<Sent>& sent;
    explicit FakeTransport(std::deque<Sent>& log) : sent(log) {}

    void Send(ServiceRequest request, Done done) override { sent.push_back({std::move(request), std::move(done)}); }
    void Poll() override {
        auto ready = std::exchange(answered_, {});
        for (auto& [answer, done] : ready) done(answer);
    }
    bool WaitForAnswers(double) override { return sent.empty(); }

    // Answers the oldest request waiting.
    void Answer(int status, std::string body = {}) {
        Sent first = std::move(sent.front());
        sent.pop_front();
        answered_.emplace_back(ServiceAnswer{status, std::move(body)}, std::move(first.done));
    }

private:
    std::vector<std::pair<ServiceAnswer, Done>> answered_;
};

}  // namespace qv
