// The server's tests: a database of each kind made for the test (an SQLite file in a folder of
// its own; PostgreSQL when QUORVEL_TEST_PG_HOST names the socket folder of a cluster that
// scripts/test.d/50-services.sh started), the server on loopback in the test's own process, and
// requests to it over HTTP.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/json.h"
#include "game/board/model/cell.h"
#include "services/http/service_server.h"
#include "services/levels/level_catalog.h"
#include "services/store/storage.h"
#include "services/testkit/level_solutions.h"
#include "tests/json_test_io.h"

namespace qv::services::test {

using testkit::LongerSolution;
using testkit::Moves;
using testkit::Solution;

// The test levels: test.small (3 x 2, two colours), test.holed (3 x 3 with a hole), and one
// without a leaderboard.
std::filesystem::path TestContentDir();
const LevelCatalog& TestLevels();


// One database, new and empty, for one test.
class TestDatabase {
public:
    // "sqlite" or "postgresql"; nullopt (with `why`) when PostgreSQL has no cluster to use.
    static std::optional<TestDatabase> Make(const std::string& kind, std::string& why);
    ~TestDatabase();
    TestDatabase(TestDatabase&&) noexcept;
    TestDatabase& operator=(TestDatabase&&) noexcept;

    const std::string& url() const { return url_; }

private:
    TestDatabase() = default;
    std::string url_;
    std::filesystem::path folder_;
};

struct Answer {
    int status = 0;
    Json body;
    httplib::Headers headers;
    std::string header(const std::string& name) const;
};

struct Player {
    std::int64_t id = 0;
    std::string token;
};

// Requests to a server on 127.0.0.1:port, each on a connection of its own; they throw when no
// answer comes.
class ServerClient {
public:
    explicit ServerClient(int port = -1) : port_(port) {}

    int port() const { return port_; }

    Answer Get(const std::string& path);
    Answer Post(const std::string& path, const std::string& body, const std::string& token = "");
    Answer Send(const std::string& method, const std::string& path, const std::string& body, const httplib::Headers& headers);

    Player NewPlayer(const std::string& name = "");
    // PATCH /v1/players/me with the player's token.
    Answer Rename(const Player& player, const std::string& name);
    Answer PostScore(const Player& player, const std::string& leaderboard, const Moves& moves, const std::string& submission);
    // The board's entries as (player, score) pairs, best first.
    std::vector<std::pair<std::int64_t, int>> Board(const std::string& leaderboard, int top = 100);

protected:
    int port_ = -1;
};

// The server on 127.0.0.1, a free port, serving in a thread of its own until destroyed; on the
// test levels unless told.
class RunningServer : public ServerClient {
public:
    RunningServer(const std::string& dbUrl, ApiSettings api = {.ratePerSecond = 1000, .burst = 1000},
                  ServerSettings server = {.bodyLimit = 4096, .threads = 8, .corsOrigin = "*"},
                  const LevelCatalog& levels = TestLevels());
    ~RunningServer();

    Storage& storage() { return *storage_; }

private:
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Api> api_;
    std::unique_ptr<ServiceServer> server_;
    std::thread serving_;
};

Json MovesJson(const Moves& moves);

// Sends `request` as it is on a connection of its own and reads the answer to its end.
std::string RawExchange(int port, const std::string& request);

// A connection of its own to 127.0.0.1:`port` (its descriptor, -1 when refused), for bytes sent
// and read as they are; reads give up after `seconds`.
int ConnectTo(int port, int seconds = 10);
bool SendAll(int socket, std::string_view bytes);
// What arrives until the server closes the connection, or until the read times out.
std::string ReadToEnd(int socket);

// A test for each database.
class BothDatabases : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string why;
        database = TestDatabase::Make(GetParam(), why);
        if (!database) GTEST_SKIP() << why;
    }
    std::optional<TestDatabase> database;
};

}  // namespace qv::services::test
