/*
 * Sends service requests through the page's fetch and keeps the answers until the game polls. Send
 * files the callback under a fresh id and starts the fetch; the page reports back through
 * qv_services_answered, which finds the transport by the `live` pointer and queues the answer with
 * its callback for Poll. Only the id links the two, so an unknown or repeated one is ignored.
 */
#include "platform/web/fetch_transport.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/error_line.h"

// The page's side, in js/services.js.
extern "C" {
char* qv_services_address();
void qv_services_fetch(int id, const char* method, const char* url, const char* body, const char* token);
}

namespace qv {
namespace {

// The page has one game, so one transport at a time.
FetchTransport* live = nullptr;

}  // namespace

FetchTransport::FetchTransport(const ServicesAddress& address) {
    ServicesAddress origin = address;
    origin.prefix.clear();  // the requests' paths carry it
    origin_ = origin.Base();
    live = this;
}

FetchTransport::~FetchTransport() {
    // A newer transport may already have taken `live`; it must stay reachable.
    if (live == this) live = nullptr;
}

void FetchTransport::Send(ServiceRequest request, Done done) {
    const int id = nextId_++;
    // Filed before the fetch starts, so that even an immediate answer finds its entry.
    waiting_.emplace_back(id, std::move(done));
    qv_services_fetch(id, request.method.c_str(), (origin_ + request.path).c_str(), request.body.c_str(),
                      request.token.c_str());
}

void FetchTransport::Answered(int id, ServiceAnswer answer) {
    if (!live) return;
    auto& waiting = live->waiting_;
    const auto it = std::find_if(waiting.begin(), waiting.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == waiting.end()) return;
    live->answers_.emplace_back(std::move(answer), std::move(it->second));
    waiting.erase(it);
}

void FetchTransport::Poll() {
    // The queue is moved out first because a callback may send or poll again, which must not
    // change the list being walked.
    auto answers = std::move(answers_);
    answers_.clear();
    for (auto& [answer, done] : answers)
        if (done) done(answer);
}

std::optional<ServicesAddress> PageServicesAddress() {
    char* given = qv_services_address();
    if (!given) return std::nullopt;
    const std::string url = given;
    std::free(given);
    std::string error;
    auto address = ParseServicesAddress(url, error);
    if (!address) WriteErrorLine("quorvel: the game services' address " + url + ": " + error + "; playing offline");
    return address;
}

}  // namespace qv

extern "C" EMSCRIPTEN_KEEPALIVE void qv_services_answered(int id, int status, const char* body) {
    qv::FetchTransport::Answered(id, {status, body ? body : ""});
}
