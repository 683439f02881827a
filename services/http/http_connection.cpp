/*
 * Carries one connection through a loop of asynchronous steps: header, body, answer on a worker
 * pool, write, then the next header. Each pending handler holds a shared pointer to the
 * connection, which therefore lives as long as a step is pending. A worker's reply is posted back
 * to the stream's executor, where the flags, the parser and the buffers are used. A failed or last
 * exchange leaves the loop through Close or CloseGently.
 */
#include "services/http/http_connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <chrono>

namespace qv::services {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// How long, and how much, a closing connection's late bytes are read and dropped.
constexpr auto kDrainTime = std::chrono::seconds(2);
// A multiple of the body limit: with a limit of 1000 bytes, draining stops once more than 16000
// have come.
constexpr std::size_t kDrainFactor = 16;

std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Errors that end a connection with nothing to answer: the client went, or sent nothing in time.
bool Quiet(const beast::error_code& error, bool partial) {
    // These two end the connection quietly even in the middle of a header; the others do so only
    // when no byte of a request had come, and else are answered with a 400.
    if (error == asio::error::operation_aborted) return true;
    if (error == beast::error::timeout) return true;
    return !partial && (error == http::error::end_of_stream || error == asio::error::connection_reset ||
                        error == asio::error::eof);
}

// The part after the last comma, without the spaces round it: "a, b" gives "b", and "a," gives an
// empty string.
std::string LastListed(std::string_view list) {
    const std::size_t comma = list.rfind(',');
    std::string_view last = comma == std::string_view::npos ? list : list.substr(comma + 1);
    while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
    while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
    return std::string(last);
}

}  // namespace

int StatusOfReadError(const beast::error_code& error) {
    if (error == http::error::body_limit) return 413;
    if (error == http::error::header_limit) return 431;
    return 400;
}

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, ConnectionContext& context, std::string address)
    : stream_(std::move(socket)), context_(context), address_(std::move(address)) {}

// Runs when the last handler lets go of the connection, so the address gets its place back exactly
// once, whichever way the connection ended.
HttpConnection::~HttpConnection() { context_.registry.Leave(address_, this); }

void HttpConnection::Start() {
    // weak_from_this needs a shared_ptr that owns the object already, so this cannot be done in
    // the constructor.
    context_.registry.Track(this, weak_from_this());
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
}

void HttpConnection::Shutdown() {
    // The caller may be on any thread; posting keeps the flags and the socket to the stream's
    // executor.
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
        self->stopping_ = true;
        // A request under way is answered first; a connection waiting for one closes now.
        if (!self->answering_) self->Close();
    });
}

void HttpConnection::ReadHeader() {
    if (stopping_) return Close();
    // A parser reads one message only, so each request gets a new one. The buffer stays, as it may
    // hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(context_.settings.bodyLimit);
    stream_.expires_after(Seconds(context_.limits.idleSeconds));
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnHeader(error); });
}

void HttpConnection::OnHeader(beast::error_code error) {
    if (error) {
        if (Quiet(error, parser_->got_some() || buffer_.size() > 0)) return Close();
        return Refuse(StatusOfReadError(error));
    }
    // A request without a body is complete with its header.
    if (parser_->is_done()) return Answer();
    // A client that asks before sending its body hears yes only for a body it may send (one over
    // the limit was refused with the header).
    const auto expect = parser_->get().find(http::field::expect);
    if (expect != parser_->get().end() && beast::iequals(expect->value(), "100-continue")) {
        // The body is read only after this write ends, so the two never share the stream's
        // deadline; this one still runs under the idle time set in ReadHeader.
        asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                          [self = shared_from_this()](beast::error_code written, std::size_t) {
                              if (written) return self->Close();
                              self->ReadBody();
                          });
        return;
    }
    ReadBody();
}

void HttpConnection::ReadBody() {
    // Set once for the whole body, not for each piece, so a client sending a byte at a time gains
    // no extra time.
    stream_.expires_after(Seconds(context_.limits.requestSeconds));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnBody(error); });
}

void HttpConnection::OnBody(beast::error_code error) {
    if (error) {
        // A client that stops sending in mid-body is not quiet here: that is a partial message and
        // goes to Refuse.
        if (error == asio::error::operation_aborted || error == beast::error::timeout) return Close();
        return Refuse(StatusOfReadError(error));
    }
    Answer();
}

void HttpConnection::Answer() {
    // No read or write is pending while a worker has the request, and its time is not the
    // client's; Write sets a new deadline.
    stream_.expires_never();
    answering_ = true;
    Parser::value_type request = parser_->release();
    const bool keepAlive = request.keep_alive();
    // Braces evaluate from left to right and only the body is moved out, so ClientAddress still
    // finds the header fields.
    HttpRequest asked{std::string(request.method_string()), std::string(request.target()),
                      std::string(request[http::field::authorization]), std::move(request.body()), ClientAddress(request)};
    // The pool is chosen before the request is moved into the task below.
    asio::thread_pool& workers = Routes::Writes(asked) ? context_.writers : context_.readers;
    // A score's answer comes with its batch's commit: the worker is free meanwhile.
    asio::post(workers, [self = shared_from_this(), asked = std::move(asked), keepAlive,
                         ticket = context_.underWay.Begin()]() mutable {
        // The ticket moves on into the callback, so it lasts until the callback is gone, not
        // merely until the worker returns.
        self->context_.routes.Answer(asked, [self, keepAlive, ticket = std::move(ticket)](HttpReply reply) {
            asio::post(self->stream_.get_executor(), [self, reply = std::move(reply), keepAlive]() mutable {
                self->Write(std::move(reply), keepAlive);
            });
        });
    });
}

// The address the limits count: the socket's own, unless the settings name a header and the
// request fills it. The last entry is taken because a proxy appends the address it saw after
// whatever the client wrote there.
std::string HttpConnection::ClientAddress(const Parser::value_type& request) const {
    const std::string& header = context_.limits.clientAddressHeader;
    if (header.empty()) return address_;
    const auto found = request.find(header);
    if (found == request.end()) return address_;
    std::string named = LastListed(found->value());
    return named.empty() ? address_ : named;
}

void HttpConnection::Write(HttpReply reply, bool keepAlive) {
    // Refuse comes here without passing through Answer, so the flag is set again: a shutdown must
    // not cut off a refusal either.
    answering_ = true;
    // When the server is stopping, the answer itself tells the client that the connection ends.
    keepAlive = keepAlive && !stopping_;
    // Beast writes HTTP/1.1 as 11. The response is kept in a member because the write needs it
    // until OnWritten.
    response_ = std::make_shared<Response>(static_cast<http::status>(reply.status), 11);
    for (const auto& [name, value] : reply.headers) response_->set(name, value);
    response_->body() = std::move(reply.body);
    response_->keep_alive(keepAlive);
    // Works out Content-Length from the body, so it comes after the body is set.
    response_->prepare_payload();
    stream_.expires_after(Seconds(context_.limits.requestSeconds));
    http::async_write(stream_, *response_, [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
        self->OnWritten(error, keepAlive);
    });
}

void HttpConnection::OnWritten(beast::error_code error, bool keepAlive) {
    answering_ = false;
    response_.reset();
    if (error) return Close();
    // Checked again, as a shutdown may have come during the write.
    if (!keepAlive || stopping_) return CloseGently();
    ReadHeader();
}

void HttpConnection::Refuse(int status) { Write(context_.routes.Refusal(status), false); }

void HttpConnection::CloseGently() {
    beast::error_code ignored;
    // Ends only the sending side: the client sees the end of the answer while its own bytes are
    // still read.
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTime);
    drainedBytes_ = 0;
    Drain();
}

void HttpConnection::Drain() {
    stream_.async_read_some(asio::buffer(drained_), [self = shared_from_this()](beast::error_code error, std::size_t got) {
        self->drainedBytes_ += got;
        // The deadline from CloseGently is not renewed here, so time and bytes both bound the
        // loop.
        if (error || self->drainedBytes_ > kDrainFactor * self->context_.settings.bodyLimit) return self->Close();
        self->Drain();
    });
}

// Closing cancels a pending read, whose handler then comes back here with an error; the second
// call finds the socket closed and its error is ignored.
void HttpConnection::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.close();
}

}  // namespace qv::services
