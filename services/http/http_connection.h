// One client's connection: reads its requests one at a time (strict HTTP/1.1 framing: a request
// with a broken or doubtful length is refused and the connection closed), hands each to the
// workers, and writes the answers in order. Bytes sent ahead (pipelined requests) wait in the
// buffer for their turn. Waiting never holds a thread.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>
#include <string>

#include "services/http/answers_under_way.h"
#include "services/http/connection_registry.h"
#include "services/http/routes.h"
#include "services/http/service_server.h"

namespace qv::services {

// The status that answers a request the parser refused: 413 for a body over the limit, 431 for a
// header over its own, 400 for the rest.
int StatusOfReadError(const boost::beast::error_code& error);

// What every connection of one server shares.
struct ConnectionContext {
    const ServerSettings& settings;
    const ConnectionLimits& limits;
    const Routes& routes;
    // Reads and writes wait on the database apart: writes stalled by another process's lock
    // leave the reads and the health check their own workers.
    boost::asio::thread_pool& readers;
    boost::asio::thread_pool& writers;
    ConnectionRegistry& registry;
    AnswersUnderWay& underWay;
};

class HttpConnection : public Closable, public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, ConnectionContext& context, std::string address);
    ~HttpConnection() override;

    // Starts reading; the connection keeps itself alive until it closes.
    void Start();
    void Shutdown() override;

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void ReadHeader();
    void OnHeader(boost::beast::error_code error);
    void ReadBody();
    void OnBody(boost::beast::error_code error);
    void Answer();
    void Write(HttpReply reply, bool keepAlive);
    void OnWritten(boost::beast::error_code error, bool keepAlive);
    // Refuses what could not be read: the rest of the connection cannot be trusted.
    void Refuse(int status);
    // Closes after the answers written: the client's own sending is read and dropped for a moment,
    // so that it reads the answer rather than a reset connection.
    void CloseGently();
    void Drain();
    void Close();
    std::string ClientAddress(const Parser::value_type& request) const;

    boost::beast::tcp_stream stream_;
    ConnectionContext& context_;
    std::string address_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    std::shared_ptr<Response> response_;
    std::array<char, 4096> drained_{};
    std::size_t drainedBytes_ = 0;
    bool answering_ = false;  // a request is with the workers, or its answer being written
    bool stopping_ = false;
};

}  // namespace qv::services
