#include "services/http/service_server.h"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <thread>
#include <vector>

#include "services/http/answers_under_way.h"
#include "services/http/connection_registry.h"
#include "services/http/http_connection.h"
#include "services/http/routes.h"

namespace qv::services {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// After Stop, how long the requests under way have before the server ends regardless.
constexpr auto kStopGrace = std::chrono::seconds(4);
constexpr auto kStopTick = std::chrono::milliseconds(20);
constexpr auto kAcceptPause = std::chrono::milliseconds(50);

// Threads that move bytes; the workers wait on the database.
int NetworkThreads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, 4); }

}  // namespace

struct ServiceServer::Impl {
    Impl(Api& api, ServerSettings given, ConnectionLimits givenLimits)
        : settings(std::move(given)),
          limits(std::move(givenLimits)),
          routes(api, settings.corsOrigin),
          readers(static_cast<std::size_t>(std::max(1, settings.threads))),
          writers(static_cast<std::size_t>(std::max(1, settings.threads))),
          registry(limits.perAddress),
          context{settings, limits, routes, readers, writers, registry, underWay} {}

    void Accept();
    void OnAccepted(const boost::system::error_code& error, tcp::socket socket);
    void WatchTheLastConnections(std::chrono::steady_clock::time_point deadline);

    ServerSettings settings;
    ConnectionLimits limits;
    Routes routes;
    asio::thread_pool readers, writers;
    ConnectionRegistry registry;
    AnswersUnderWay underWay;
    ConnectionContext context;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer lastCall{io};
    asio::steady_timer acceptPause{io};
    std::string bindError;
};

void ServiceServer::Impl::Accept() {
    acceptor.async_accept(asio::make_strand(io), [this](const boost::system::error_code& error, tcp::socket socket) {
        OnAccepted(error, std::move(socket));
    });
}

void ServiceServer::Impl::OnAccepted(const boost::system::error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (!error) {
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const tcp::endpoint peer = socket.remote_endpoint(ignored);
        std::string address = ignored ? std::string() : peer.address().to_string();
        // Over its address's bound a connection is closed as it comes: no request of it is read.
        if (!ignored && registry.Admit(address))
            std::make_shared<HttpConnection>(std::move(socket), context, std::move(address))->Start();
    }
    if (!error) return Accept();
    // Out of descriptors, for one: the next accept may fare better once some connections close,
    // and trying again at once would only spin.
    acceptPause.expires_after(kAcceptPause);
    acceptPause.async_wait([this](const boost::system::error_code& waited) {
        if (!waited) Accept();
    });
}

ServiceServer::ServiceServer(Api& api, ServerSettings settings, ConnectionLimits limits)
    : impl_(std::make_unique<Impl>(api, std::move(settings), std::move(limits))) {}

ServiceServer::~ServiceServer() {
    impl_->readers.join();
    impl_->writers.join();
}

int ServiceServer::Bind(const std::string& host, int port) {
    boost::system::error_code error;
    tcp::resolver resolver(impl_->io);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, error);
    if (error || found.empty()) {
        impl_->bindError = "cannot find the address " + host + (error ? ": " + error.message() : "");
        return -1;
    }
    const tcp::endpoint endpoint = *found.begin();
    tcp::acceptor& acceptor = impl_->acceptor;
    // SO_REUSEADDR lets a restarted server bind beside its old connections in TIME_WAIT; it never
    // lets two servers listen on one port (SO_REUSEPORT would, and is not set).
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        impl_->bindError = error.message();
        acceptor.close(error);
        return -1;
    }
    return acceptor.local_endpoint().port();
}

const std::string& ServiceServer::bindError() const { return impl_->bindError; }

bool ServiceServer::Serve() {
    if (!impl_->acceptor.is_open()) return false;
    impl_->Accept();
    std::vector<std::thread> network;
    for (int k = 1; k < NetworkThreads(); ++k) network.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (std::thread& thread : network) thread.join();
    // The answers under way when the grace ran out are dropped with their connections.
    impl_->readers.join();
    impl_->writers.join();
    // A score still waiting for its commit is told on the storage's thread, through this server's
    // routes and connections: they stay until it is.
    impl_->underWay.WaitForNone();
    return true;
}

void ServiceServer::Impl::WatchTheLastConnections(std::chrono::steady_clock::time_point deadline) {
    // Once none is left the loop runs out of work and Serve returns; at the deadline it stops.
    if (registry.Empty()) return;
    if (std::chrono::steady_clock::now() >= deadline) return io.stop();
    lastCall.expires_after(kStopTick);
    lastCall.async_wait([this, deadline](const boost::system::error_code& error) {
        if (!error) WatchTheLastConnections(deadline);
    });
}

void ServiceServer::Stop() {
    asio::post(impl_->io, [this] {
        boost::system::error_code ignored;
        impl_->acceptor.close(ignored);
        impl_->acceptPause.cancel();
        impl_->registry.ShutdownAll();
        impl_->WatchTheLastConnections(std::chrono::steady_clock::now() + kStopGrace);
    });
}

}  // namespace qv::services
