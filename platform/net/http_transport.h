// The online game services' transport in the native build: requests go out one at a time from a
// worker thread of its own (cpp-httplib), so a frame never waits on the network, and their
// answers wait for the frame loop's Poll. Redirects are not followed, so the token goes to the
// server named and nowhere else; https checks the server's certificate and name. A server that
// closes the connection while a request is written is no answer, never a SIGPIPE.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "session/services_address.h"
#include "session/services_transport.h"

namespace httplib {
class Client;
}

namespace qv {

class HttpTransport : public ServicesTransport {
public:
    // Seconds to connect, and to wait for each part of an answer.
    static constexpr int kConnectSeconds = 5, kAnswerSeconds = 10;

    explicit HttpTransport(const ServicesAddress& address);
    // Cuts a request on its way short; answers not yet polled are dropped.
    ~HttpTransport() override;

    void Send(ServiceRequest request, Done done) override;
    void Poll() override;
    bool WaitForAnswers(double seconds) override;

private:
    void Work();
    ServiceAnswer Fetch(const ServiceRequest& request);

    std::unique_ptr<httplib::Client> client_;  // used by the worker only, but for stop()
    std::mutex mutex_;
    std::condition_variable wake_;      // a request waits, or the transport stops
    std::condition_variable answered_;  // an answer came in
    std::deque<std::pair<ServiceRequest, Done>> requests_;
    std::vector<std::pair<ServiceAnswer, Done>> answers_;
    int onTheirWay_ = 0;  // requests sent whose answer has not come in
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once everything above is ready
};

// A transport to `address`, or none without one (the game then plays offline).
std::unique_ptr<ServicesTransport> HttpTransportFor(const std::optional<ServicesAddress>& address);

}  // namespace qv
