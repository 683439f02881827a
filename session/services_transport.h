// How the online game services reach their server: requests go out without waiting, and their
// answers come back on the frame loop, in Poll, never inside Send. The native build sends them
// from a worker thread, the browser with fetch; the tests answer them by hand.
#pragma once

#include <functional>
#include <string>

namespace qv {

struct ServiceRequest {
    std::string method;  // "GET" or "POST"
    std::string path;    // from the server's address on, with the query: "/v1/leaderboards/ID?top=10"
    std::string body;    // JSON, for a POST
    std::string token;   // sent as a bearer token when not empty
};

struct ServiceAnswer {
    int status = 0;  // the HTTP status; 0 when no answer came (no connection, a timeout)
    std::string body;
};

class ServicesTransport {
public:
    using Done = std::function<void(const ServiceAnswer&)>;

    virtual ~ServicesTransport() = default;
    virtual void Send(ServiceRequest request, Done done) = 0;
    // Calls the completions of the answers that came in, in the order they came.
    virtual void Poll() = 0;
    // Waits until every request sent has its answer, or `seconds` have passed; false on the
    // timeout. The headless runner waits so that a replay gets its answers at the same frames on
    // every run; the window and the page never wait.
    virtual bool WaitForAnswers(double seconds) = 0;
};

}  // namespace qv
