// The server across its database's restart: connections that idled through it are found broken
// by their next statement, which is then run once more on a fresh one, not answered 503.
#include <libpq-fe.h>

#include <future>

#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

const LevelBoard& Small() { return *TestLevels().Find("test.small"); }

// Ends every other session of the cluster, as its restart does.
void DropEveryConnection(const std::string& url) {
    PGconn* db = PQconnectdb(url.c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK) << PQerrorMessage(db);
    PGresult* ended = PQexec(db,
                             "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                             "WHERE pid <> pg_backend_pid() AND backend_type = 'client backend'");
    EXPECT_EQ(PQresultStatus(ended), PGRES_TUPLES_OK) << PQerrorMessage(db);
    PQclear(ended);
    PQfinish(db);
}

TEST(DatabaseRestart, PooledConnectionsBrokenByARestartCostNoRequest) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("postgresql", why);
    if (!database) GTEST_SKIP() << why;
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    // Several requests at once leave several connections idle in the pool.
    std::vector<std::future<Answer>> reads;
    for (int k = 0; k < 8; ++k) reads.push_back(std::async(std::launch::async, [&] { return server.Get("/v1/health"); }));
    for (auto& read : reads) ASSERT_EQ(read.get().status, 200);
    DropEveryConnection(database->url());
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(server.Get("/v1/health").status, 200) << k;
        EXPECT_EQ(server.Get("/v1/leaderboards/test.small").status, 200) << k;
        EXPECT_EQ(server.PostScore(ann, "test.small", Solution(Small()), "s" + std::to_string(k)).status, 200) << k;
    }
}

}  // namespace
}  // namespace qv::services::test
