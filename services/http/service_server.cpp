#include "services/http/service_server.h"

#include <httplib.h>

#include <charconv>
#include <cmath>

namespace qv::services {

namespace {

constexpr int kTimeoutSeconds = 5;
constexpr int kRequestsPerConnection = 100;
constexpr std::size_t kDrainFactor = 16;

std::optional<std::string> Param(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) return std::nullopt;
    return request.get_param_value(name);
}

void Send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    if (reply.status == 429)
        response.set_header("Retry-After", std::to_string(std::max(1, static_cast<int>(std::ceil(reply.retryAfter)))));
    if (reply.status == 401) response.set_header("WWW-Authenticate", "Bearer");
    response.set_content(reply.body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

std::string StatusError(int status) {
    switch (status) {
        case 404: return "no such resource";
        case 405: return "method not allowed here";
        case 413: return "the body is over the size limit";
        case 414: return "the address is too long";
        default: return "the request could not be read";
    }
}

enum class BodyRead { Whole, OverLimit, Broken };

std::uint64_t DeclaredLength(const httplib::Request& request) {
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), length);
    return problem == std::errc() && end == text.data() + text.size() ? length : 0;
}

// The body read as it comes, stopped once it is over `limit` bytes: a body sent in chunks gives no
// length to refuse it by before it is read. One whose length is over the limit is refused by the
// HTTP layer before any of it is read.
BodyRead ReadBody(const httplib::Request& request, const httplib::ContentReader& reader, std::size_t limit,
                  std::string& body) {
    // A request with neither a length nor chunks has no body (curl -X POST sends one so): reading
    // one would wait for the connection to close.
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) return BodyRead::Whole;
    bool over = false;
    std::size_t seen = 0;
    const bool read = reader([&](const char* data, std::size_t size) {
        seen += size;
        over = over || seen > limit;
        if (!over) body.append(data, size);
        // The rest of a body over the limit is read and dropped, up to a bound, so that the
        // client, still sending, reads the refusal rather than a reset connection.
        return !over || seen <= kDrainFactor * limit;
    });
    if (over || (!read && DeclaredLength(request) > limit)) return BodyRead::OverLimit;
    return read ? BodyRead::Whole : BodyRead::Broken;
}

}  // namespace

ServiceServer::ServiceServer(Api& api, ServerSettings settings)
    : api_(api), settings_(std::move(settings)), http_(std::make_unique<httplib::Server>()) {
    const int threads = settings_.threads > 0 ? settings_.threads : 1;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_->set_payload_max_length(settings_.bodyLimit);
    http_->set_read_timeout(kTimeoutSeconds, 0);
    http_->set_write_timeout(kTimeoutSeconds, 0);
    http_->set_keep_alive_timeout(kTimeoutSeconds);
    http_->set_keep_alive_max_count(kRequestsPerConnection);
    // An answer's headers and body go out in separate writes: without this the second waits for
    // the client's delayed acknowledgement (40 ms on Linux).
    http_->set_tcp_nodelay(true);
    Route();
}

ServiceServer::~ServiceServer() = default;

void ServiceServer::Route() {
    PostBounded("/v1/players", [this](const httplib::Request&, const std::string& body) { return api_.AddPlayer(body); });
    PostBounded("/v1/scores", [this](const httplib::Request& request, const std::string& body) {
        return api_.AddScore(request.get_header_value("Authorization"), body);
    });
    http_->Get(R"(/v1/leaderboards/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        Send(response, api_.Board(request.matches[1], Param(request, "top"), Param(request, "around")));
    });
    http_->Get("/v1/health", [this](const httplib::Request&, httplib::Response& response) { Send(response, api_.Health()); });
    // The browser's preflight before a POST with a token or a JSON body from another origin.
    http_->Options(R"(/v1/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        response.set_header("Access-Control-Max-Age", "600");
    });
    // What the HTTP layer refuses by itself (an unknown path, a body over the limit) answers in
    // JSON too.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) Send(response, {response.status, nlohmann::ordered_json{{"error", StatusError(response.status)}}});
    });
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Send(response, {500, nlohmann::ordered_json{{"error", "the server failed on this request"}}});
    });
    http_->set_post_routing_handler([this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Access-Control-Allow-Origin", settings_.corsOrigin);
        response.set_header("Cache-Control", "no-store");
        response.set_header("X-Content-Type-Options", "nosniff");
    });
}

void ServiceServer::PostBounded(const char* path, std::function<Reply(const httplib::Request&, const std::string&)> answer) {
    http_->Post(path, [this, answer](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& reader) {
        std::string body;
        const BodyRead read = ReadBody(request, reader, settings_.bodyLimit, body);
        if (read != BodyRead::Whole) {
            // The rest of the body is never read: the connection cannot carry another request.
            response.set_header("Connection", "close");
            const int status = read == BodyRead::OverLimit ? 413 : 400;
            Send(response, {status, nlohmann::ordered_json{{"error", StatusError(status)}}});
            return;
        }
        Send(response, answer(request, body));
    });
}

int ServiceServer::Bind(const std::string& host, int port) {
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool ServiceServer::Serve() { return http_->listen_after_bind(); }

void ServiceServer::Stop() { http_->stop(); }

}  // namespace qv::services
