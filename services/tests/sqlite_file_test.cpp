// The SQLite file shared with other processes: another's write lock holds back only the writes,
// never the reads or the health check, and a file deleted under the server is noticed.
#include <sqlite3.h>

#include <chrono>
#include <future>

#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

const LevelBoard& Small() { return *TestLevels().Find("test.small"); }

std::string FileOf(const TestDatabase& database) { return database.url().substr(std::string("sqlite:").size()); }

TEST(SqliteFile, AnotherProcessesWriteLockHoldsBackOnlyTheWrites) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    RunningServer server(database->url());
    std::vector<Player> players;
    for (int k = 0; k < 20; ++k) players.push_back(server.NewPlayer());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(FileOf(*database).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // More writes waiting than the server has workers.
    std::vector<std::future<Answer>> sent;
    for (const Player& player : players)
        sent.push_back(std::async(std::launch::async, [&, player] { return server.PostScore(player, "test.small", Solution(Small()), "s"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int k = 0; k < 10; ++k) {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(server.Get("/v1/health").status, 200);
        EXPECT_EQ(server.Get("/v1/leaderboards/test.small").status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2)) << "a read waited for the lock";
    }
    // Let go within the writes' wait: every one of them is then counted.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    for (auto& answer : sent) EXPECT_EQ(answer.get().status, 200);
    EXPECT_EQ(server.Board("test.small").size(), players.size());
}

TEST(SqliteFile, AFileDeletedUnderTheServerIsNoticed) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    ASSERT_EQ(server.PostScore(ann, "test.small", Solution(Small()), "before").status, 200);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(FileOf(*database) + suffix);
    // Nothing is answered 200 that the next start would not find.
    EXPECT_EQ(server.PostScore(ann, "test.small", LongerSolution(Small(), 1), "after").status, 503);
    EXPECT_EQ(server.Post("/v1/players", "{}").status, 503);
    EXPECT_EQ(server.Get("/v1/health").status, 503) << "so that a load balancer sends the players elsewhere";
}

}  // namespace
}  // namespace qv::services::test
