// What the storage answers when many requests come at once, on each database: ranks stay true
// and distinct however the submissions interleave.
#include <future>
#include <map>
#include <set>

#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

const LevelBoard& Small() { return *TestLevels().Find("test.small"); }

using AtOnceOnBoth = BothDatabases;

TEST_P(AtOnceOnBoth, EqualScoresSentTogetherGetDistinctTrueRanks) {
    RunningServer server(database->url(), {.ratePerSecond = 1000, .burst = 1000},
                         {.bodyLimit = 4096, .threads = 16, .corsOrigin = "*"});
    constexpr int kPlayers = 16;
    std::vector<Player> players;
    for (int k = 0; k < kPlayers; ++k) players.push_back(server.NewPlayer("P" + std::to_string(k)));
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::vector<std::future<Answer>> sent;
    for (const Player& player : players)
        sent.push_back(std::async(std::launch::async, [&, player] {
            start.wait();
            return server.PostScore(player, "test.small", Solution(Small()), "tie");
        }));
    go.set_value();
    std::map<std::int64_t, json> answered;  // by player
    std::set<std::int64_t> ranks;
    for (std::size_t k = 0; k < sent.size(); ++k) {
        const Answer answer = sent[k].get();
        ASSERT_EQ(answer.status, 200) << answer.body;
        answered[players[k].id] = answer.body;
        ranks.insert(answer.body["rank"].get<std::int64_t>());
    }
    EXPECT_EQ(ranks.size(), static_cast<std::size_t>(kPlayers)) << "a rank answered twice";
    // Each answer is the rank the board shows, and sent again it is the same.
    const auto board = server.Get("/v1/leaderboards/test.small?top=100");
    ASSERT_EQ(board.body["entries"].size(), static_cast<std::size_t>(kPlayers));
    for (const json& entry : board.body["entries"])
        EXPECT_EQ(answered[entry["player"].get<std::int64_t>()]["rank"], entry["rank"]) << entry;
    for (const Player& player : players)
        EXPECT_EQ(server.PostScore(player, "test.small", Solution(Small()), "tie").body, answered[player.id]);
}

INSTANTIATE_TEST_SUITE_P(Databases, AtOnceOnBoth, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace qv::services::test
