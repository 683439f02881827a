// The API's paths: a request as the HTTP layer read it, answered by the Api, with the headers
// every answer carries (CORS for the browser build, never cached). Apart from the HTTP library.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/http/api.h"

namespace qv::services {

struct HttpRequest {
    std::string method;
    std::string target;  // the path and query as sent, still percent-encoded
    std::string authorization;
    std::string body;
    std::string client;  // the address the connection comes from
};

struct HttpReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

class Routes {
public:
    Routes(Api& api, std::string corsOrigin) : api_(api), corsOrigin_(std::move(corsOrigin)) {}

    HttpReply Answer(const HttpRequest& request) const;
    // The same, telling `done`: a score once it is on disk, on the thread that committed it (no
    // thread waits for the commit), every other answer at once.
    void Answer(const HttpRequest& request, std::function<void(HttpReply)> done) const;
    // An answer to what the HTTP layer refused before any route saw it (a body over the limit,
    // broken framing), with the same headers as every other.
    HttpReply Refusal(int status) const;
    // Whether answering may write to the database.
    static bool Writes(const HttpRequest& request) { return request.method == "POST"; }

private:
    HttpReply Finished(const Reply& reply) const;
    void AddCommonHeaders(HttpReply& reply) const;

    Api& api_;
    std::string corsOrigin_;
};

// `text` with %XX decoded (and '+' as a space, in a query); nullopt for a broken escape.
std::optional<std::string> PercentDecoded(std::string_view text, bool query);

}  // namespace qv::services
