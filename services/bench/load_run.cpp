/*
 * Puts load on a running HTTP server from many client threads, then checks that the scores it
 * acknowledged are still kept. The plays are made once and only read by the threads; each client
 * owns its connection and a private report, merged into the shared one under a lock when it
 * finishes. FillBoards belongs before RunLoad, and CheckAcknowledged after it, since it sends
 * again the bodies and tokens that RunLoad's report holds. Requests go through one retrying
 * sender, so a short outage shows as resent requests and not as failures.
 */
#include "services/bench/load_run.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "services/levels/replay.h"
#include "session/services_json.h"

namespace qv::services::load {

namespace {

using Clock = std::chrono::steady_clock;

// A refused connection fails at once; without the pause the retries would spin.
constexpr auto kRetryPause = std::chrono::milliseconds(20);
// Added to the end of the load, or to the moment a fill or a check starts, to give the deadline
// for resending.
constexpr auto kServerBackWithin = std::chrono::seconds(30);

// Each move becomes a two-number array: moves (1,2) and (3,4) give [[1,2],[3,4]]. Starting from
// Json::array() makes an empty move list [] and not null.
Json MovesJson(const testkit::Moves& moves) {
    Json list = Json::array();
    for (const board::Cell& move : moves) list.push_back({move.i, move.j});
    return list;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A client's connection, sending a request again and again while the server does not answer.
class Connection {
public:
    // giveUp is one moment for the connection's whole life, not an allowance renewed for each
    // request.
    Connection(const LoadSettings& settings, Clock::time_point giveUp)
        : client_(settings.host, settings.port), giveUp_(giveUp) {
        // These bound a single try. The deadline is looked at between tries, so a Send stuck on a
        // silent server can end some seconds after giveUp.
        client_.set_connection_timeout(2, 0);
        client_.set_read_timeout(10, 0);
        client_.set_keep_alive(true);
        // Small requests go out at once; held back to be joined with later data, they would add to
        // the measured latencies.
        client_.set_tcp_nodelay(true);
    }

    // nullopt when the server did not answer before giving up; `resent` counts the tries again.
    std::optional<httplib::Response> Send(const std::string& path, const std::string* body, const std::string& token,
                                          std::int64_t& resent, Clock::duration& took) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        // Left by the two returns alone. `again` is false on the first try and true on the later
        // ones, which marks an answer that followed a failure.
        for (bool again = false;; again = true) {
            // Restarted for each try, so `took` covers the answered try and not the failed ones
            // and pauses before it.
            const Clock::time_point start = Clock::now();
            // A null body means GET. A POST without an answer may still have been carried out, so
            // the very same body, submission id included, goes out again.
            httplib::Result result = body ? client_.Post(path, headers, *body, "application/json") : client_.Get(path, headers);
            took = Clock::now() - start;
            // True for an answer of whatever status, 4xx and 5xx included: just a failed exchange
            // is tried again, and judging the status is left to the caller.
            if (result) {
                if (again) afterReconnect.push_back(Milliseconds(took));
                return *result;
            }
            // Tested after a failed try, so even past the deadline a request is tried once.
            if (Clock::now() > giveUp_) return std::nullopt;
            ++resent;
            std::this_thread::sleep_for(kRetryPause);
        }
    }

    // One value, in milliseconds, for each answer that needed more than one try. RunClient
    // collects them when the client is done.
    std::vector<double> afterReconnect;

private:
    httplib::Client client_;
    Clock::time_point giveUp_;
};

// The mutex guards `report` while clients run; `requests` is atomic, so drawing from the request
// budget needs no lock.
struct Shared {
    std::mutex mutex;
    LoadReport report;
    std::atomic<std::int64_t> requests{0};
};

// Every problem is counted but just the first five texts are kept, so a failing server does not
// fill the memory. It takes the mutex itself: calling it with the lock held would deadlock.
void Note(Shared& shared, const std::string& problem) {
    std::lock_guard lock(shared.mutex);
    ++shared.report.unexpected;
    if (shared.report.problems.size() < 5) shared.report.problems.push_back(problem);
}

// Names are a player's alone: each run's players are told apart from those of the runs before
// on the same database (the one that filled the board, for one).
const std::string& RunTag() {
    // Set once, by the first caller, and then shared by all clients of the process. The remainder
    // keeps the microseconds within the second: 5000042 gives "42".
    static const std::string tag = std::to_string(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count() %
        1000000);
    return tag;
}

// A client that cannot sign in returns before the merge, leaving just its noted problem.
void RunClient(int index, const LoadSettings& settings, const std::vector<Play>& plays, Clock::time_point end, Shared& shared) {
    // Past the load's end by the grace time, so a request begun at the last moment can still
    // outlive a restart: with 10 seconds of load, resending goes on until second 40.
    Connection connection(settings, end + kServerBackWithin);
    LoadReport mine;
    std::int64_t resent = 0;
    Clock::duration took{};
    const std::string made = Json{{"name", "Load " + RunTag() + " " + std::to_string(index)}}.dump();
    const auto player = connection.Send("/v1/players", &made, "", resent, took);
    if (!player || player->status != 201) return Note(shared, "no player: " + (player ? player->body : "no answer"));
    const Json signedIn = ParseAnswer(player->body);
    const std::int64_t id = signedIn["player"].get<std::int64_t>();
    const std::string token = signedIn["token"].get<std::string>();
    // Seeded by the index alone, so a client's sequence of draws is the same in each run: client 0
    // starts from 1, client 1 from 7920.
    std::mt19937 random(static_cast<unsigned>(index) * 7919u + 1);
    std::uniform_real_distribution<double> share(0, 1);
    // Positions in `plays`, by kind. The picks below take a remainder by the list's size, so a
    // kind that can be drawn must have at least one play.
    std::vector<std::size_t> valid, forged;
    for (std::size_t k = 0; k < plays.size(); ++k) (plays[k].valid ? valid : forged).push_back(k);
    // The time is tested first, so a client that is out of time uses up no request. With
    // maxRequests 3 the values 0, 1 and 2 pass, and 3 stops. A resent request counts once, and
    // sign-ups are not counted.
    for (int n = 0; Clock::now() < end && shared.requests++ < settings.maxRequests; ++n) {
        // One draw from 0 to 1 picks the kind. With both shares at 0.2, a draw below 0.2 reads a
        // board, 0.3 posts a forged score, and 0.4 or more posts a valid one.
        const double pick = share(random);
        if (pick < settings.boardShare) {
            const Play& play = plays[valid[random() % valid.size()]];
            // Around the client's own player, or around any of the first players (those that filled
            // a fresh database's boards), most of them deep down the board.
            const std::int64_t around = settings.aroundFirst > 0 ? 1 + static_cast<std::int64_t>(random() % settings.aroundFirst) : id;
            const auto board = connection.Send(
                "/v1/leaderboards/" + play.leaderboard + "?top=10&around=" + std::to_string(around), nullptr, "", resent, took);
            if (board && board->status == 200) {
                ++mine.boards;
                mine.latencies.board.push_back(Milliseconds(took));
            } else {
                Note(shared, "board: " + (board ? std::to_string(board->status) + " " + board->body : "no answer"));
            }
            continue;
        }
        const bool isValid = pick >= settings.boardShare + settings.forgedShare;
        const std::vector<std::size_t>& from = isValid ? valid : forged;
        const Play& play = plays[from[random() % from.size()]];
        // The id is the client and its turn, such as "c3-17". Turns spent on board reads also
        // advance n, so gaps are normal but no id repeats within a client.
        const std::string body = Json{{"leaderboard", play.leaderboard},
                                      {"moves", MovesJson(play.moves)},
                                      {"submission", "c" + std::to_string(index) + "-" + std::to_string(n)}}
                                     .dump();
        const auto answer = connection.Send("/v1/scores", &body, token, resent, took);
        // A forged score must be refused with 422; one answered 200 is noted as a problem.
        const int expected = isValid ? 200 : 422;
        if (!answer || answer->status != expected) {
            Note(shared, "score: " + (answer ? std::to_string(answer->status) + " " + answer->body : "no answer"));
            continue;
        }
        mine.latencies.submit.push_back(Milliseconds(took));
        if (!isValid) {
            ++mine.forged;
            continue;
        }
        ++mine.valid;
        // Four strings stand side by side in this struct, so a swapped pair would still compile.
        // The score is the play's own move count, not read from the answer.
        mine.acknowledged.push_back({id, token, body, answer->body, play.leaderboard, static_cast<int>(play.moves.size())});
    }
    // One lock for each client at its end, so merging does not slow the requests being timed.
    std::lock_guard lock(shared.mutex);
    LoadReport& all = shared.report;
    all.valid += mine.valid;
    all.forged += mine.forged;
    all.boards += mine.boards;
    all.resent += resent;
    all.latencies.submit.insert(all.latencies.submit.end(), mine.latencies.submit.begin(), mine.latencies.submit.end());
    all.latencies.board.insert(all.latencies.board.end(), mine.latencies.board.begin(), mine.latencies.board.end());
    all.latencies.afterReconnect.insert(all.latencies.afterReconnect.end(), connection.afterReconnect.begin(),
                                        connection.afterReconnect.end());
    all.acknowledged.insert(all.acknowledged.end(), mine.acknowledged.begin(), mine.acknowledged.end());
}

}  // namespace

std::vector<Play> MakePlays(const LevelCatalog& catalog, int levels) {
    std::vector<Play> plays;
    int used = 0;
    for (const auto& [leaderboard, level] : catalog.levels()) {
        if (used == levels) break;
        testkit::Moves shortest;
        try {
            // The solution must have at least one move, as end() - 1 and back() below rely on it.
            shortest = testkit::Solution(level);
        } catch (const std::exception&) {
            continue;  // too large for the solver
        }
        // Counted after the solver succeeds, so a skipped level does not use up one of `levels`.
        ++used;
        // From a solution A B C the forged candidates below are A B and C alone. From a single
        // move A they are an empty list and A, which solves the level and is left out.
        for (int extra = 0; extra < 3; ++extra) plays.push_back({leaderboard, testkit::LongerSolution(level, extra), true});
        // One move short, and a one-move "solve" (where one move does not solve the level).
        for (testkit::Moves forged : {testkit::Moves(shortest.begin(), shortest.end() - 1), testkit::Moves{shortest.back()}})
            if (!Replay(level, forged).solved) plays.push_back({leaderboard, std::move(forged), false});
    }
    return plays;
}

LoadReport RunLoad(const LoadSettings& settings, const std::vector<Play>& plays) {
    Shared shared;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    std::vector<std::thread> clients;
    // k is captured by value, as the loop changes it while threads start. The rest is by
    // reference, so every thread must be joined before this function returns.
    for (int k = 0; k < settings.clients; ++k)
        clients.emplace_back([&, k] { RunClient(k, settings, plays, end, shared); });
    for (std::thread& client : clients) client.join();
    // The measured time, last answers included, so it can exceed settings.seconds. The joins are
    // done, so the report needs no lock.
    shared.report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A member is not moved on return by itself; without std::move the whole report would be
    // copied.
    return std::move(shared.report);
}

std::int64_t FillBoards(const LoadSettings& settings, const std::vector<Play>& plays, std::string& problem) {
    // try_emplace keeps the first play met for a board. The pointers lead into `plays`, which must
    // stay unchanged during the fill.
    std::map<std::string, const Play*> boards;  // one valid play of each board
    for (const Play& play : plays)
        if (play.valid) boards.try_emplace(play.leaderboard, &play);
    // `next` hands each player number to one filler; `added` counts a player once every board has
    // taken its score.
    std::atomic<std::int64_t> next{0}, added{0};
    std::mutex problems;
    const std::int64_t total = static_cast<std::int64_t>(settings.boardSize);
    std::vector<std::thread> fillers;
    for (int k = 0; k < std::max(1, settings.clients); ++k)
        fillers.emplace_back([&] {
            Connection connection(settings, Clock::now() + kServerBackWithin);
            std::int64_t resent = 0;
            Clock::duration took{};
            // No name is sent, so none can turn out to be taken.
            const std::string made = "{}";
            for (std::int64_t n; (n = next++) < total;) {
                const auto player = connection.Send("/v1/players", &made, "", resent, took);
                if (!player || player->status != 201) {
                    std::lock_guard lock(problems);
                    problem = "no player: " + (player ? player->body : "no answer");
                    // Ends this filler alone; the others go on until the numbers run out or they
                    // fail too.
                    return;
                }
                const std::string token = ParseAnswer(player->body)["token"].get<std::string>();
                for (const auto& [leaderboard, play] : boards) {
                    const std::string body = Json{{"leaderboard", leaderboard}, {"moves", MovesJson(play->moves)},
                                                  {"submission", "fill-" + std::to_string(n)}}.dump();
                    const auto answer = connection.Send("/v1/scores", &body, token, resent, took);
                    if (!answer || answer->status != 200) {
                        std::lock_guard lock(problems);
                        problem = "a score to fill a board: " + (answer ? answer->body : "no answer");
                        return;
                    }
                }
                ++added;
            }
        });
    for (std::thread& filler : fillers) filler.join();
    // An empty `problem` is the sign of success, so the caller must pass it in empty.
    return problem.empty() ? added.load() : -1;
}

std::vector<std::string> CheckAcknowledged(const LoadSettings& settings, const LoadReport& report) {
    std::vector<std::string> problems;
    const Clock::time_point giveUp = Clock::now() + kServerBackWithin;
    std::int64_t resent = 0;
    Clock::duration took{};
    Connection connection(settings, giveUp);
    // Send retries until the server answers, but an answer other than 200 ends the check at once.
    const auto health = connection.Send("/v1/health", nullptr, "", resent, took);
    if (!health || health->status != 200) return {"the server did not come back"};
    // The best acknowledged score of each player on each board.
    std::map<std::pair<std::string, std::int64_t>, int> best;
    for (const auto& a : report.acknowledged) {
        // Fewer moves are better: scores 9, 7 and 8 leave 7.
        auto [at, made] = best.try_emplace({a.leaderboard, a.player}, a.score);
        if (!made) at->second = std::min(at->second, a.score);
        const auto again = connection.Send("/v1/scores", &a.body, a.token, resent, took);
        // Compared as parsed JSON, so spacing and key order do not matter.
        if (!again || again->status != 200 || ParseAnswer(again->body) != ParseAnswer(a.answer))
            problems.push_back("sent again, a score answered " + a.answer + " now answers " +
                               (again ? std::to_string(again->status) + " " + again->body : "nothing"));
    }
    for (const auto& [key, score] : best) {
        const auto board = connection.Send("/v1/leaderboards/" + key.first + "?top=1&around=" + std::to_string(key.second),
                                           nullptr, "", resent, took);
        bool found = false;
        // A failed read becomes an empty object, and so is reported below as a missing entry.
        const Json listed = board && board->status == 200 ? ParseAnswer(board->body) : Json::object();
        // Asking around the player finds its entry however deep it lies. A lower score than the
        // acknowledged one also passes.
        if (listed.contains("entries"))
            for (const Json& entry : listed["entries"])
                found = found || (entry["player"] == key.second && entry["score"].get<int>() <= score);
        if (!found)
            problems.push_back("player " + std::to_string(key.second) + "'s " + std::to_string(score) + " on " + key.first +
                               " is not on the board");
    }
    return problems;
}

}  // namespace qv::services::load
