// The services' HTTP requests: any bytes, read as the server reads a connection (request after
// request, strict framing, bodies bounded, chunked or not), answered by the API with its replay
// over a storage in memory. Every answer is one of the contract's, with a JSON object for a body,
// and a score is counted only when its moves replay to the solve.
#include <boost/asio/buffer.hpp>
#include <boost/beast/http.hpp>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "content/json_text.h"
#include "fuzz/fuzz_check.h"
#include "services/auth/token.h"
#include "services/http/http_connection.h"
#include "services/http/requests.h"
#include "services/http/routes.h"
#include "services/levels/replay.h"

namespace {

namespace http = boost::beast::http;
using namespace qv::services;
using qv::fuzz::Require;

constexpr std::size_t kBodyLimit = 4096;
// The token of the one player the storage starts with: the corpus's requests carry it.
constexpr const char* kToken = "0000000000000000000000000000000000000000000000000000000000000000";

// The storage's rules kept simply in memory: bests by fewest moves, then by arrival.
class MemoryStorage : public Storage {
public:
    void Ping() override {}
    std::optional<PlayerId> AddPlayer(const std::string& name, const std::string& tokenHash) override {
        players_[tokenHash] = {++lastPlayer_, name};
        return lastPlayer_;
    }
    RenameOutcome RenamePlayer(PlayerId player, const std::string& name) override {
        for (auto& [hash, kept] : players_)
            if (kept.first == player) {
                kept.second = name;
                return RenameOutcome::Renamed;
            }
        return RenameOutcome::NoSuchPlayer;
    }
    std::optional<PlayerId> PlayerOfToken(const std::string& tokenHash) override {
        const auto found = players_.find(tokenHash);
        if (found == players_.end()) return std::nullopt;
        return found->second.first;
    }
    SubmitResult Submit(const Submission& s) override {
        const auto key = std::make_pair(s.player, s.id);
        if (const auto before = answers_.find(key); before != answers_.end())
            return {before->second.first == s.digest ? SubmitOutcome::Repeated : SubmitOutcome::Conflict, before->second.second};
        auto& board = boards_[s.leaderboard];
        const auto mine = std::find_if(board.begin(), board.end(), [&](const Best& b) { return std::get<2>(b) == s.player; });
        if (mine == board.end() || std::get<0>(*mine) > s.score) {
            if (mine != board.end()) board.erase(mine);
            board.insert({s.score, ++arrivals_, s.player});
        }
        const auto at = std::find_if(board.begin(), board.end(), [&](const Best& b) { return std::get<2>(b) == s.player; });
        const ScoreAnswer answer{s.score, std::get<0>(*at), std::distance(board.begin(), at) + 1};
        answers_[key] = {s.digest, answer};
        return {SubmitOutcome::Recorded, answer};
    }
    std::vector<BoardEntry> Ranks(const std::string& leaderboard, std::int64_t first, int count) override {
        std::vector<BoardEntry> entries;
        std::int64_t rank = 0;
        for (const Best& best : boards_[leaderboard])
            if (++rank >= first && rank < first + count) entries.push_back({rank, std::get<2>(best), "", std::get<0>(best)});
        return entries;
    }
    std::optional<std::int64_t> RankOf(const std::string& leaderboard, PlayerId player) override {
        std::int64_t rank = 0;
        for (const Best& best : boards_[leaderboard]) {
            ++rank;
            if (std::get<2>(best) == player) return rank;
        }
        return std::nullopt;
    }

private:
    using Best = std::tuple<int, std::int64_t, PlayerId>;  // score, arrival, player
    std::map<std::string, std::pair<PlayerId, std::string>> players_;
    std::map<std::pair<PlayerId, std::string>, std::pair<std::string, ScoreAnswer>> answers_;
    std::map<std::string, std::set<Best>> boards_;
    PlayerId lastPlayer_ = 0;
    std::int64_t arrivals_ = 0;
};

const LevelCatalog& Levels() {
    static const LevelCatalog levels = [] {
        std::string error;
        std::optional<LevelCatalog> loaded = LevelCatalog::Load(QUORVEL_DATA_DIR, error);
        if (!loaded) {
            std::fprintf(stderr, "the shipped levels: %s\n", error.c_str());
            std::abort();
        }
        return std::move(*loaded);
    }();
    return levels;
}

void CheckReply(const HttpReply& reply) {
    static const std::set<int> kContract{200, 201, 204, 400, 401, 404, 405, 409, 413, 422, 429, 431, 503};
    Require(kContract.contains(reply.status), "every status is one the contract names");
    if (reply.status == 204) return Require(reply.body.empty(), "a preflight has no body");
    const qv::Json body = qv::ParseJson(reply.body).value;
    Require(body.is_object(), "every body is a JSON object");
    if (reply.status >= 400) Require(body.contains("error") && body["error"].is_string(), "an error says why");
}

// A score answered 200 replays to the solve on its board.
void CheckCounted(const HttpRequest& request, const HttpReply& reply) {
    if (request.method != "POST" || !request.target.starts_with("/v1/scores") || reply.status != 200) return;
    Refusal refusal;
    const std::optional<ScoreRequest> score = ReadScoreRequest(request.body, refusal);
    Require(score.has_value(), "a counted score was a score");
    const LevelBoard* level = Levels().Find(score->leaderboard);
    Require(level && Replay(*level, score->moves).solved, "a counted score replays to the solve");
}

HttpRequest Asked(http::request<http::string_body>& request) {
    return {std::string(request.method_string()), std::string(request.target()),
            std::string(request[http::field::authorization]), std::move(request.body()), "192.0.2.1"};
}

// Gives the parser `bytes` as a connection would, as far as they go: the header, then the body.
std::size_t Feed(http::request_parser<http::string_body>& parser, std::string_view bytes, boost::beast::error_code& error) {
    std::size_t used = 0;
    for (;;) {
        const std::size_t took = parser.put(boost::asio::buffer(bytes.data() + used, bytes.size() - used), error);
        used += took;
        if (parser.is_done() || (error && error != http::error::need_more)) return used;
        if (took == 0) {
            // The bytes end here: the connection closes.
            error = {};
            parser.put_eof(error);
            return used;
        }
        error = {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStorage storage;
    storage.AddPlayer("Fuzz", Sha256Hex(kToken));
    Api api(Levels(), storage, {1e9, 1e9}, {1e9, 1e9, 1e9, 1e9});
    const Routes routes(api, "*");
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Request after request, as one connection sends them, until one is refused or the bytes end.
    while (!rest.empty()) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(kBodyLimit);
        parser.eager(true);
        boost::beast::error_code error;
        const std::size_t used = Feed(parser, rest, error);
        if (error) {
            CheckReply(routes.Refusal(StatusOfReadError(error)));
            return 0;
        }
        Require(parser.is_done(), "a request without an error is whole");
        rest.remove_prefix(used);
        http::request<http::string_body> request = parser.release();
        const bool more = request.keep_alive();
        const HttpRequest asked = Asked(request);
        const HttpReply reply = routes.Answer(asked);
        CheckReply(reply);
        CheckCounted(asked, reply);
        if (!more) return 0;
    }
    return 0;
}
