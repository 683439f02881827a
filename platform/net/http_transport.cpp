#include "platform/net/http_transport.h"

#include <httplib.h>
#include <pthread.h>

#include <chrono>
#include <csignal>

namespace qv {

HttpTransport::HttpTransport(const ServicesAddress& address) {
    ServicesAddress origin = address;
    origin.prefix.clear();  // the requests' paths carry it
    client_ = std::make_unique<httplib::Client>(origin.Base());
    client_->set_connection_timeout(kConnectSeconds);
    client_->set_read_timeout(kAnswerSeconds);
    client_->set_write_timeout(kAnswerSeconds);
    client_->set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client_->enable_server_certificate_verification(true);
#endif
    // Started only after the client is set up, since the worker uses it without the lock.
    worker_ = std::thread([this] { Work(); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that the worker cannot miss the wake-up between testing the flag
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    client_->stop();
    worker_.join();
}

void HttpTransport::Send(ServiceRequest request, Done done) {
    {
        std::lock_guard lock(mutex_);
        requests_.emplace_back(std::move(request), std::move(done));
        ++onTheirWay_;
    }
    wake_.notify_one();
}

// Completions run on the calling thread. Answers to requests they send wait for a later Poll,
// since this one works on the batch it took.
void HttpTransport::Poll() {
    std::vector<std::pair<ServiceAnswer, Done>> answers;
    {
        std::lock_guard lock(mutex_);
        answers.swap(answers_);
    }
    // Outside the lock: a completion may send the next request.
    for (auto& [answer, done] : answers)
        if (done) done(answer);
}

bool HttpTransport::WaitForAnswers(double seconds) {
    std::unique_lock lock(mutex_);
    // True at once when nothing is on its way, false when the time runs out. The completions have
    // not run by then: Poll still has to be called.
    return answered_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return onTheirWay_ == 0; });
}

namespace {

// A write to a connection the server has closed raises SIGPIPE, whose default action ends the
// game. The signal goes to the thread that wrote, so blocked here it stays pending on this thread
// alone, and the write fails with EPIPE: no answer, as any broken connection. This covers
// OpenSSL's writes too, which the library's send flags do not reach.
void BlockBrokenPipeSignals() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

}  // namespace

void HttpTransport::Work() {
    BlockBrokenPipeSignals();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) return;
        auto [request, done] = std::move(requests_.front());
        requests_.pop_front();
        lock.unlock();
        ServiceAnswer answer = Fetch(request);
        lock.lock();
        answers_.emplace_back(std::move(answer), std::move(done));
        --onTheirWay_;
        answered_.notify_all();
    }
}

ServiceAnswer HttpTransport::Fetch(const ServiceRequest& request) {
    httplib::Headers headers{{"Accept", "application/json"}};
    if (!request.token.empty()) headers.emplace("Authorization", "Bearer " + request.token);
    const httplib::Result result =
        request.method == "POST"    ? client_->Post(request.path.c_str(), headers, request.body, "application/json")
        : request.method == "PATCH" ? client_->Patch(request.path.c_str(), headers, request.body, "application/json")
                                    : client_->Get(request.path.c_str(), headers);
    if (!result) return {};  // no connection, a timeout, a broken answer: the server did not answer
    return {result->status, result->body};
}

std::unique_ptr<ServicesTransport> HttpTransportFor(const std::optional<ServicesAddress>& address) {
    if (!address) return nullptr;
    return std::make_unique<HttpTransport>(*address);
}

}  // namespace qv
