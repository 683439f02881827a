// The API over HTTP (cpp-httplib): the routes, bodies bounded in size, CORS for the browser build,
// JSON errors for whatever the HTTP layer itself refuses.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "services/http/api.h"

namespace httplib {
class Server;
struct Request;
}

namespace qv::services {

struct ServerSettings {
    std::size_t bodyLimit = 64 * 1024;  // bytes; a move list of several thousand moves fits
    int threads = 16;                   // requests served at once
    std::string corsOrigin = "*";       // the origins the browser build may call from
};

class ServiceServer {
public:
    ServiceServer(Api& api, ServerSettings settings);
    ~ServiceServer();
    ServiceServer(const ServiceServer&) = delete;
    ServiceServer& operator=(const ServiceServer&) = delete;

    // Binds and listens on `host`:`port` (0 for any free port); returns the port, or -1.
    int Bind(const std::string& host, int port);
    // Accepts requests until Stop; the requests under way are answered before it returns.
    bool Serve();
    // Safe from any thread.
    void Stop();

private:
    void Route();
    // A POST route whose body is read up to the limit, then answered by `answer`.
    void PostBounded(const char* path, std::function<Reply(const httplib::Request&, const std::string&)> answer);

    Api& api_;
    ServerSettings settings_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace qv::services
