/*
 * Matches a request's path and method to a call of the API and turns its Reply into an HTTP
 * answer. The target is split and percent-decoded first; Finished then writes the JSON and the
 * headers for answers and errors alike. The overload with a callback handles posted scores itself,
 * so that they can be answered later, and hands the rest to the direct one.
 */
#include "services/http/routes.h"

#include <cmath>
#include <optional>

#include "content/utf8.h"
#include "session/services_messages.h"

namespace qv::services {

namespace {

constexpr std::string_view kBoards = "/v1/leaderboards/";

// The digit's value, or -1 for a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Target {
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;
};

// Splits at '?', '&' and '=' before decoding, so an encoded %26 stays part of its value.
// "/a?x=1&&y" gives the path "/a", x as "1" and y as an empty string; one bad escape anywhere
// refuses the whole target.
std::optional<Target> ReadTarget(std::string_view target) {
    const std::size_t mark = target.find('?');
    Target read;
    std::optional<std::string> path = PercentDecoded(target.substr(0, mark), false);
    if (!path) return std::nullopt;
    read.path = std::move(*path);
    if (mark == std::string_view::npos) return read;
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        std::optional<std::string> name = PercentDecoded(pair.substr(0, eq), true);
        // A name without '=' is given with an empty value, which Param tells apart from a name not
        // given at all.
        std::optional<std::string> value =
            PercentDecoded(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1), true);
        if (!name || !value) return std::nullopt;
        read.query.emplace_back(std::move(*name), std::move(*value));
    }
    return read;
}

// The first value of `name`, as the query gave it.
std::optional<std::string> Param(const Target& target, std::string_view name) {
    // With "top=5&top=9" the answer is "5".
    for (const auto& [key, value] : target.query)
        if (key == name) return value;
    return std::nullopt;
}

std::string StatusError(int status) {
    switch (status) {
        case 404: return "no such resource";
        case 405: return "method not allowed here";
        case 408: return "the request took too long to arrive";
        case 413: return "the body is over the size limit";
        case 431: return "the request's header is too large";
        // Also the text for a 400 and for any status not listed.
        default: return "the request could not be read";
    }
}

Reply Error(int status) { return {status, messages::Error(StatusError(status))}; }

}  // namespace

// "%41" becomes 4 * 16 + 1 = 65, the letter A. A '+' means a space only in a query; in a path it
// stays a plus.
std::optional<std::string> PercentDecoded(std::string_view text, bool query) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (query && text[k] == '+') {
            out += ' ';
        } else if (text[k] != '%') {
            out += text[k];
        } else {
            // An escape needs two more characters: "%4" at the end of the text gives -1 and is
            // refused. The second digit is read only after this test has passed.
            const int high = k + 2 < text.size() ? HexDigit(text[k + 1]) : -1;
            const int low = high >= 0 ? HexDigit(text[k + 2]) : -1;
            if (low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            k += 2;
        }
    }
    return out;
}

HttpReply Routes::Answer(const HttpRequest& request) const {
    const std::optional<Target> target = ReadTarget(request.target);
    if (!target) return Finished(Error(400));
    const std::string& path = target->path;
    const std::string& method = request.method;
    // Comes before the paths are matched, so a preflight gets 204 even for a path that is not
    // served. It has no body and so skips Finished, which would add a content type.
    if (method == "OPTIONS" && path.starts_with("/v1/")) {
        // The browser's preflight before a POST with a token or a JSON body from another origin.
        HttpReply reply{204, {{"Access-Control-Allow-Methods", "GET, POST, PATCH, OPTIONS"},
                              {"Access-Control-Allow-Headers", "Authorization, Content-Type"},
                              {"Access-Control-Max-Age", "600"}}, {}};
        AddCommonHeaders(reply);
        return reply;
    }
    // Takes the API call as a lambda so that it runs only when the method fits; any other method
    // gets a 405 whose Allow header names the right one.
    const auto only = [&](const char* allowed, auto&& answer) {
        if (method == allowed) return Finished(answer());
        HttpReply refused = Finished(Error(405));
        refused.headers.emplace_back("Allow", std::string(allowed) + ", OPTIONS");
        return refused;
    };
    if (path == "/v1/players") return only("POST", [&] { return api_.AddPlayer(request.body, request.client); });
    if (path == "/v1/players/me")
        return only("PATCH", [&] { return api_.Rename(request.authorization, request.body, request.client); });
    if (path == "/v1/scores")
        return only("POST", [&] { return api_.AddScore(request.authorization, request.body, request.client); });
    if (path == "/v1/health") return only("GET", [&] { return api_.Health(); });
    // An id must be there and hold no slash, else the path ends as a 404. The path is decoded by
    // now, so an encoded %2F counts as a slash too.
    if (path.starts_with(kBoards) && path.size() > kBoards.size() && path.find('/', kBoards.size()) == std::string::npos)
        return only("GET", [&] {
            return api_.Board(path.substr(kBoards.size()), Param(*target, "top"), Param(*target, "around"));
        });
    return Finished(Error(404));
}

// Calls `done` with the answer, for a score possibly later and on another thread; the callback
// holds `this`, so the routes must outlive the answers still to come. An unreadable target or
// another method falls through to the direct overload, which answers with its 400 or 405.
void Routes::Answer(const HttpRequest& request, std::function<void(HttpReply)> done) const {
    if (request.method == "POST") {
        const std::optional<Target> target = ReadTarget(request.target);
        if (target && target->path == "/v1/scores")
            return api_.AddScore(request.authorization, request.body, request.client,
                                 [this, done = std::move(done)](const Reply& reply) { done(Finished(reply)); });
    }
    // `done` is moved from only on the path that returns above, so it is still whole here.
    done(Answer(request));
}

HttpReply Routes::Refusal(int status) const { return Finished(Error(status)); }

HttpReply Routes::Finished(const Reply& reply) const {
    HttpReply http{reply.status, {{"Content-Type", "application/json; charset=utf-8"}},
                   // A name in an error may come from the path, in any bytes; an answer is UTF-8.
                   SanitizedUtf8(reply.body.dump())};
    // The header takes whole seconds: rounded up so that the client does not come back too early,
    // and at least 1. A wait of 2.3 gives 3, and 0 gives 1.
    if (reply.status == 429)
        http.headers.emplace_back("Retry-After", std::to_string(std::max(1, static_cast<int>(std::ceil(reply.retryAfter)))));
    // HTTP asks a 401 to name the scheme to authenticate with.
    if (reply.status == 401) http.headers.emplace_back("WWW-Authenticate", "Bearer");
    AddCommonHeaders(http);
    return http;
}

// Errors get these headers as well: without the allowed origin, a page from another origin could
// not read why its request was refused.
void Routes::AddCommonHeaders(HttpReply& reply) const {
    reply.headers.emplace_back("Access-Control-Allow-Origin", corsOrigin_);
    reply.headers.emplace_back("Cache-Control", "no-store");
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
}

}  // namespace qv::services
