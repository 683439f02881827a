// The program as a deployment runs it: its options, the line it prints once it accepts requests,
// and a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/options.h"
#include "services/tests/service_fixture.h"
#include "tests/child_process.h"

namespace qv::services::test {
namespace {

using qv::test::ChildProcess;

// The program's arguments, its path first.
std::vector<std::string> ProgramArgs(const std::vector<std::string>& args) {
    std::vector<std::string> all{QUORVEL_SERVICES_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// The program, ended with the test however the test ends; `withErrors`: its standard error into
// the same pipe as its output.
ChildProcess Start(const std::vector<std::string>& args, bool withErrors = false) {
    return ChildProcess(ProgramArgs(args), withErrors);
}

std::string Line(FILE* out) {
    char line[256] = {};
    return fgets(line, sizeof line, out) ? std::string(line) : std::string();
}

TEST(CommandLine, HelpListsEveryOption) {
    ChildProcess help = Start({"--help"});
    std::string text;
    for (std::string line = Line(help.out()); !line.empty(); line = Line(help.out())) text += line;
    EXPECT_EQ(help.Wait(), 0);
    for (const char* option : {"--listen", "--content", "--db", "--threads", "--body-limit", "--rate", "--burst",
                               "--signup-rate", "--signup-burst", "--cors-origin", "--connections-per-address",
                               "--client-address-header", "--help"}) {
        EXPECT_NE(text.find(std::string("  ") + option + " "), std::string::npos) << option;
        if (std::string(option) != "--help") {
            EXPECT_EQ(ParseOptions({option, "x"}).error.find("unknown option"), std::string::npos) << option;
        }
    }
    EXPECT_EQ(text, HelpText());
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases{
        {{"--listen", "127.0.0.1:8080"}, "--db is required"},
        {{"--db", "sqlite:x", "--listen", "localhost"}, "bad value for --listen"},
        {{"--db", "sqlite:x", "--listen", "::1:80"}, "bad value for --listen"},
        {{"--db", "sqlite:x", "--listen", "h:65536"}, "bad value for --listen"},
        {{"--db", "sqlite:x", "--threads", "0"}, "bad value for --threads"},
        {{"--db", "sqlite:x", "--body-limit", "12"}, "bad value for --body-limit"},
        {{"--db", "sqlite:x", "--rate", "fast"}, "bad value for --rate"},
        {{"--db", "sqlite:x", "--port", "1"}, "unknown option --port"},
        {{"--db"}, "--db needs a value"},
    };
    for (const Case& c : cases) EXPECT_NE(ParseOptions(c.args).error.find(c.error), std::string::npos) << c.error;
    const ParsedOptions v6 = ParseOptions({"--db", "sqlite:x", "--listen", "[::1]:0"});
    EXPECT_EQ(v6.error, "");
    EXPECT_EQ(v6.options.host, "::1");
    EXPECT_EQ(v6.options.port, 0);
}

// The program started on a free port of 127.0.0.1 with an SQLite file of the test's own, for the test.
class ProgramOnAFreePort : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        database = TestDatabase::Make("sqlite", why);
        ASSERT_TRUE(database) << why;
        server.emplace(ProgramArgs({"--listen", "127.0.0.1:0", "--content", TestContentDir().string(), "--db",
                                    database->url()}));
        const std::string line = Line(server->out());
        const std::string said = "listening on 127.0.0.1:";
        ASSERT_TRUE(line.starts_with(said)) << line;
        port = std::stoi(line.substr(said.size()));
    }

    std::optional<TestDatabase> database;  // gone with the test
    std::optional<ChildProcess> server;
    int port = -1;
};

TEST_F(ProgramOnAFreePort, SaysWhereItListensAndStopsOnSigterm) {
    httplib::Client client("127.0.0.1", port);
    const httplib::Result health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    server->Signal(SIGTERM);
    EXPECT_EQ(Line(server->out()), "") << "one line only";
    EXPECT_EQ(server->Wait(), 0);
}

TEST_F(ProgramOnAFreePort, ASecondServerOnAPortInUseSaysSoAndExits) {
    const std::string address = "127.0.0.1:" + std::to_string(port);
    ChildProcess second = Start({"--listen", address, "--content", TestContentDir().string(), "--db",
                                 database->url()}, true);
    std::string said, next;
    while (!(next = Line(second.out())).empty()) {
        said += next;
        // Both listening: the kernel would split the requests between two databases.
        if (next.starts_with("listening on")) second.Signal(SIGTERM);
    }
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(said.find("cannot listen on " + address), std::string::npos) << said;
    EXPECT_EQ(said.find("listening on"), std::string::npos) << said;
    server->Signal(SIGTERM);
    EXPECT_EQ(server->Wait(), 0);
}

TEST_F(ProgramOnAFreePort, StopsOnSigtermWithinSecondsWhateverClientsDo) {
    // One client halfway through its header, one with a body still to come, one idle.
    std::vector<int> clients;
    for (const char* begun : {"GET /v1/hea", "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{", ""}) {
        clients.push_back(ConnectTo(port));
        ASSERT_GE(clients.back(), 0);
        SendAll(clients.back(), begun);
    }
    // And one that goes on sending its header a byte at a time, for as long as it may.
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        const int socket = ConnectTo(port);
        SendAll(socket, "GET /v1/health HTTP/1.1\r\nX-Slow: ");
        while (!done && SendAll(socket, "a")) usleep(200'000);
        close(socket);
    });
    usleep(300'000);
    const auto sent = std::chrono::steady_clock::now();
    server->Signal(SIGTERM);
    EXPECT_EQ(server->Wait(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
    done = true;
    trickle.join();
    for (int client : clients) close(client);
}

TEST(CommandLine, FailsAtOnceWhenTheDatabaseCannotBeOpened) {
    for (const std::string& db : {std::string("sqlite:/nonexistent-folder/x/db.sqlite"),
                                  std::string("postgresql://user:s3cret@127.0.0.1:1/none?connect_timeout=2"),
                                  std::string("mysql://x")}) {
        ChildProcess server = Start({"--listen", "127.0.0.1:0", "--content", TestContentDir().string(), "--db", db}, true);
        std::string said;
        for (std::string line = Line(server.out()); !line.empty(); line = Line(server.out())) said += line;
        EXPECT_EQ(server.Wait(), 1) << db;
        EXPECT_EQ(said.find("listening"), std::string::npos) << said;
        EXPECT_EQ(said.find("s3cret"), std::string::npos) << "a password in the URL is never shown: " << said;
        EXPECT_NE(said.find("quorvel-services: "), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace qv::services::test
