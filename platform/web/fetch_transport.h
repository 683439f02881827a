// The online game services' transport in the browser: each request is a fetch, and its answer
// waits for the frame loop's Poll. Redirects are refused, so the token goes to the server named
// and nowhere else.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "session/services_address.h"
#include "session/services_transport.h"

namespace qv {

class FetchTransport : public ServicesTransport {
public:
    explicit FetchTransport(const ServicesAddress& address);
    // Answers that come in later are dropped.
    ~FetchTransport() override;

    void Send(ServiceRequest request, Done done) override;
    void Poll() override;
    // A page cannot wait: true when nothing is on its way.
    bool WaitForAnswers(double) override { return waiting_.empty(); }

    // From the page, when the fetch of request `id` ended.
    static void Answered(int id, ServiceAnswer answer);

private:
    std::string origin_;
    int nextId_ = 1;
    std::vector<std::pair<int, Done>> waiting_;  // by id, oldest first: a few at a time
    std::vector<std::pair<ServiceAnswer, Done>> answers_;
};

// The server the page was given (its address setting), if any and if it is a good one; a bad one
// says why on the console, and the game plays offline.
std::optional<ServicesAddress> PageServicesAddress();

}  // namespace qv
