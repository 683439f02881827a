// What the storage answers when many requests come at once, on each database: ranks stay true
// and distinct however the submissions interleave.
#include <functional>
#include <future>
#include <map>
#include <set>

#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

const LevelBoard& Small() { return *TestLevels().Find("test.small"); }

using AtOnceOnBoth = BothDatabases;

// Equal scores from `players`, all sent at once, each to the server `serverOf` picks; checks that
// the answered ranks are distinct and the board's, and that each sent again answers the same.
void SendTiesAtOnce(const std::vector<Player>& players, const std::function<RunningServer&(std::size_t)>& serverOf) {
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

TEST_P(AtOnceOnBoth, EqualScoresSentTogetherGetDistinctTrueRanks) {
    RunningServer server(database->url(), {.ratePerSecond = 1000, .burst = 1000},
                         {.bodyLimit = 4096, .threads = 16, .corsOrigin = "*"});
    std::vector<Player> players;
    for (int k = 0; k < 16; ++k) players.push_back(server.NewPlayer("P" + std::to_string(k)));
    SendTiesAtOnce(players, [&](std::size_t) -> RunningServer& { return server; });
}

// Several servers on one database answer as one: ranks included, whichever server is asked.
TEST_P(AtOnceOnBoth, ServersSharingADatabaseAnswerAsOne) {
    if (GetParam() != "postgresql") GTEST_SKIP() << "SQLite is one server's";
    std::vector<std::unique_ptr<RunningServer>> servers;
    for (int k = 0; k < 3; ++k) servers.push_back(std::make_unique<RunningServer>(database->url()));
    std::vector<Player> players;
    for (std::size_t k = 0; k < 24; ++k) players.push_back(servers[k % servers.size()]->NewPlayer());
    SendTiesAtOnce(players, [&](std::size_t k) -> RunningServer& { return *servers[k % servers.size()]; });
}

INSTANTIATE_TEST_SUITE_P(Databases, AtOnceOnBoth, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace qv::services::test
