// The API over HTTP/1.1: an event-driven server (Boost.Beast on Asio) whose connections never hold
// a worker, however slowly they send; the workers answer requests (each may wait on the database)
// and hand the answer back to the connection to write.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "services/http/api.h"

namespace qv::services {

struct ServerSettings {
    std::size_t bodyLimit = 64 * 1024;  // bytes; a move list of several thousand moves fits
    int threads = 16;                   // reads answered at once, and writes at once
    std::string corsOrigin = "*";       // the origins the browser build may call from
};

// What a connection may hold and how long it may take.
struct ConnectionLimits {
    int perAddress = 256;        // more from one address are closed as they come
    double idleSeconds = 5;      // for a request's header to arrive, kept alive or new
    double requestSeconds = 10;  // for its body to arrive, and for its answer to be taken
    // The header a load balancer in front names the client in (X-Forwarded-For: its last
    // address); empty: the connection's own address. Only behind one: a client could name any.
    std::string clientAddressHeader;
};

class ServiceServer {
public:
    ServiceServer(Api& api, ServerSettings settings, ConnectionLimits limits = {});
    ~ServiceServer();
    ServiceServer(const ServiceServer&) = delete;
    ServiceServer& operator=(const ServiceServer&) = delete;

    // Binds and listens on `host`:`port` (0 for any free port); returns the port, or -1 with
    // bindError() saying why. A port another server listens on is refused, never shared.
    int Bind(const std::string& host, int port);
    const std::string& bindError() const;
    // Accepts requests until Stop; the requests under way are answered before it returns.
    bool Serve();
    // Safe from any thread. Idle connections close at once; Serve returns within a few seconds
    // whatever the clients do.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv::services
