// What the storage answers when many requests come at once, on each database: ranks stay true
// and distinct however the submissions interleave.
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "services/tests/service_fixture.h"
#include "tests/child_process.h"

namespace qv::services::test {
namespace {

const LevelBoard& Small() { return *TestLevels().Find("test.small"); }

using AtOnceOnBoth = BothDatabases;

// Equal scores from `players`, all sent at once, each to the server `serverOf` picks; checks that
// the answered ranks are distinct and the board's, and that each sent again answers the same.
void SendTiesAtOnce(const std::vector<Player>& players, const std::function<ServerClient&(std::size_t)>& serverOf) {
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::vector<std::future<Answer>> sent;
    for (std::size_t k = 0; k < players.size(); ++k)
        sent.push_back(std::async(std::launch::async, [&, k] {
            start.wait();
            return serverOf(k).PostScore(players[k], "test.small", Solution(Small()), "tie");
        }));
    go.set_value();
    std::map<std::int64_t, Json> answered;  // by player
    std::set<std::int64_t> ranks;
    for (std::size_t k = 0; k < sent.size(); ++k) {
        const Answer answer = sent[k].get();
        ASSERT_EQ(answer.status, 200) << answer.body;
        answered[players[k].id] = answer.body;
        ranks.insert(answer.body["rank"].get<std::int64_t>());
    }
    EXPECT_EQ(ranks.size(), players.size()) << "a rank answered twice";
    for (std::size_t k = 0; k < players.size(); ++k) {
        const Answer board = serverOf(k).Get("/v1/leaderboards/test.small?top=100");
        ASSERT_EQ(board.body["entries"].size(), players.size());
        for (const Json& entry : board.body["entries"])
            EXPECT_EQ(answered[entry["player"].get<std::int64_t>()]["rank"], entry["rank"]) << entry;
        EXPECT_EQ(serverOf(k + 1).PostScore(players[k], "test.small", Solution(Small()), "tie").body, answered[players[k].id]);
    }
}

// With 2 threads the submissions waiting for a commit outnumber the threads: they wait without
// one, and share batches larger than the threads.
TEST_P(AtOnceOnBoth, EqualScoresSentTogetherGetDistinctTrueRanks) {
    for (const int threads : {16, 2}) {
        SCOPED_TRACE("--threads " + std::to_string(threads));
        std::string why;
        const std::optional<TestDatabase> fresh = TestDatabase::Make(GetParam(), why);
        ASSERT_TRUE(fresh) << why;
        RunningServer server(fresh->url(), {.ratePerSecond = 1000, .burst = 1000},
                             {.bodyLimit = 4096, .threads = threads, .corsOrigin = "*"});
        std::vector<Player> players;
        for (int k = 0; k < 16; ++k) players.push_back(server.NewPlayer("P" + std::to_string(k)));
        SendTiesAtOnce(players, [&](std::size_t) -> ServerClient& { return server; });
    }
}

// Several servers on one database answer as one: ranks included, whichever server is asked.
TEST_P(AtOnceOnBoth, ServersSharingADatabaseAnswerAsOne) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "SQLite is one server's";
    std::vector<std::unique_ptr<RunningServer>> servers;
    for (int k = 0; k < 3; ++k) servers.push_back(std::make_unique<RunningServer>(database->url()));
    std::vector<Player> players;
    for (std::size_t k = 0; k < 24; ++k) players.push_back(servers[k % servers.size()]->NewPlayer());
    SendTiesAtOnce(players, [&](std::size_t k) -> ServerClient& { return *servers[k % servers.size()]; });
}

// A best that moves on one server moves on the others: each answers the rank the board holds,
// whichever server took the scores before it.
TEST_P(AtOnceOnBoth, ServersSharingADatabaseSeeEachOthersBestsMove) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "SQLite is one server's";
    RunningServer a(database->url()), b(database->url());
    const Player ann = a.NewPlayer("Ann"), bob = b.NewPlayer("Bob");
    const Moves fewest = Solution(Small()), longer = LongerSolution(Small(), 1);
    const int n = static_cast<int>(fewest.size());
    EXPECT_EQ(a.PostScore(ann, "test.small", longer, "1").body["rank"], 1);
    EXPECT_EQ(b.PostScore(bob, "test.small", fewest, "1").body["rank"], 1);
    // Ann catches up with Bob's score on the server that never saw it: she reached it second.
    const Answer better = a.PostScore(ann, "test.small", fewest, "2");
    EXPECT_EQ(better.body["best"], n);
    EXPECT_EQ(better.body["rank"], 2);
    const std::vector<std::pair<std::int64_t, int>> board{{bob.id, n}, {ann.id, n}};
    EXPECT_EQ(a.Board("test.small"), board);
    EXPECT_EQ(b.Board("test.small"), board);
    // Her longer score again, on the other server: her best stands.
    EXPECT_EQ(b.PostScore(ann, "test.small", longer, "3").body, (Json{{"score", n + 4}, {"best", n}, {"rank", 2}}));
}

// The program itself on a free loopback port, ended with the test.
struct ServerProgram {
    explicit ServerProgram(const std::string& dbUrl)
        : process({QUORVEL_SERVICES_BINARY, "--listen", "127.0.0.1:0", "--content", TestContentDir().string(), "--db",
                   dbUrl, "--rate", "1000", "--burst", "1000", "--signup-rate", "1000", "--signup-burst", "1000"}) {
        char line[256] = {};
        const std::string said = "listening on 127.0.0.1:";
        if (!std::fgets(line, sizeof line, process.out()) || !std::string(line).starts_with(said))
            throw std::runtime_error(std::string("the server did not start: ") + line);
        client = ServerClient(std::stoi(std::string(line).substr(said.size())));
    }
    qv::test::ChildProcess process;
    ServerClient client;
};

// Three programs on one database under load from 8 clients, one SIGKILLed once a third of the
// scores are answered: every 200 is on the board with the rank it answered, the ranks stay
// distinct, and a score whose answer the kill lost, sent again to another server, is counted once.
TEST_P(AtOnceOnBoth, ServersSharingADatabaseAnswerAsOneThroughAKill) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "SQLite is one server's";
    std::vector<std::unique_ptr<ServerProgram>> servers;
    for (int k = 0; k < 3; ++k) servers.push_back(std::make_unique<ServerProgram>(database->url()));
    constexpr std::size_t kPlayers = 96, kClients = 8;
    std::vector<Player> players;
    for (std::size_t k = 0; k < kPlayers; ++k) players.push_back(servers[k % 3]->client.NewPlayer());
    std::vector<std::optional<Answer>> answered(kPlayers);
    std::atomic<std::size_t> done{0};
    std::vector<std::thread> clients;
    for (std::size_t c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            for (std::size_t k = c; k < kPlayers; k += kClients) {
                try {
                    answered[k] = servers[k % 3]->client.PostScore(players[k], "test.small", Solution(Small()), "kill");
                } catch (const std::runtime_error&) {
                    // no answer: the killed server's
                }
                ++done;
            }
        });
    while (done < kPlayers / 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    servers[0]->process.Signal(SIGKILL);
    for (std::thread& client : clients) client.join();
    // What the kill left unanswered, sent again to a server still up, as the game would.
    std::size_t resent = 0;
    for (std::size_t k = 0; k < kPlayers; ++k)
        if (!answered[k] || answered[k]->status != 200) {
            ASSERT_EQ(k % 3, 0u) << "only the killed server's answers may be missing: " << (answered[k] ? answered[k]->body.dump() : "");
            answered[k] = servers[1 + k % 2]->client.PostScore(players[k], "test.small", Solution(Small()), "kill");
            ++resent;
        }
    std::set<std::int64_t> ranks;
    for (const std::optional<Answer>& answer : answered) {
        ASSERT_EQ(answer->status, 200) << answer->body;
        ranks.insert(answer->body["rank"].get<std::int64_t>());
    }
    EXPECT_EQ(ranks.size(), kPlayers) << "a rank answered twice";
    std::map<std::int64_t, Json> byPlayer;
    for (std::size_t k = 0; k < kPlayers; ++k) byPlayer[players[k].id] = answered[k]->body;
    for (std::size_t s = 1; s < 3; ++s) {
        const Answer board = servers[s]->client.Get("/v1/leaderboards/test.small?top=100");
        ASSERT_EQ(board.body["entries"].size(), kPlayers);
        for (const Json& entry : board.body["entries"])
            EXPECT_EQ(byPlayer[entry["player"].get<std::int64_t>()]["rank"], entry["rank"]) << entry;
    }
    // And each score sent once more answers what it answered, on either server left.
    for (std::size_t k = 0; k < kPlayers; k += 5)
        EXPECT_EQ(servers[1 + k % 2]->client.PostScore(players[k], "test.small", Solution(Small()), "kill").body,
                  answered[k]->body);
    RecordProperty("resent", static_cast<int>(resent));
}

INSTANTIATE_TEST_SUITE_P(Databases, AtOnceOnBoth, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace qv::services::test
