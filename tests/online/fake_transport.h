// A transport the test answers by hand: each request waits in the test's list, with its
// completion, until the test calls it (on the frame loop, as Poll would).
#pragma once

#include <deque>
#include <utility>

#include "session/services_transport.h"

namespace qv {

class FakeTransport : public ServicesTransport {
public:
    struct Sent {
        ServiceRequest request;
        Done done;
    };

    // The list outlives the transport, which the client owns: a test looks at it across restarts.
    explicit FakeTransport(std::deque<Sent>& sent) : sent_(sent) {}

    void Send(ServiceRequest request, Done done) override { sent_.push_back({std::move(request), std::move(done)}); }
    void Poll() override {}
    bool WaitForAnswers(double) override { return sent_.empty(); }

private:
    std::deque<Sent>& sent_;
};

}  // namespace qv
