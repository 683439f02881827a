// The program as a deployment runs it: its options, the line it prints once it accepts requests,
// and a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <string>
#include <vector>

#include "services/options.h"
#include "services/tests/service_fixture.h"
#include "tests/unique_folder.h"

extern char** environ;

namespace qv::services::test {
namespace {

struct Program {
    pid_t pid = -1;
    FILE* out = nullptr;  // its standard output
};

// `withErrors`: its standard error into the same pipe.
Program Start(const std::vector<std::string>& args, bool withErrors = false) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (withErrors) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> all{QUORVEL_SERVICES_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Program program;
    if (posix_spawn(&program.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) throw std::runtime_error("no spawn");
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    program.out = fdopen(pipeEnds[0], "r");
    return program;
}

int Wait(Program& program) {
    int status = 0;
    waitpid(program.pid, &status, 0);
    fclose(program.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Line(FILE* out) {
    char line[256] = {};
    return fgets(line, sizeof line, out) ? std::string(line) : std::string();
}

TEST(CommandLine, HelpListsEveryOption) {
    Program help = Start({"--help"});
    std::string text;
    for (std::string line = Line(help.out); !line.empty(); line = Line(help.out)) text += line;
    EXPECT_EQ(Wait(help), 0);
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

// The program on a free port of 127.0.0.1 and an SQLite file in `dir`; the port it said it took,
// or -1 when it said something else.
int StartOnAFreePort(const std::filesystem::path& dir, Program& server) {
    server = Start({"--listen", "127.0.0.1:0", "--content", TestContentDir().string(), "--db",
                    "sqlite:" + (dir / "db.sqlite").string()});
    const std::string line = Line(server.out);
    const std::string said = "listening on 127.0.0.1:";
    return line.starts_with(said) ? std::stoi(line.substr(said.size())) : -1;
}

// The program started on a free port for the test, its folder removed after.
class ProgramOnAFreePort : public ::testing::Test {
protected:
    void SetUp() override {
        port = StartOnAFreePort(dir, server);
        ASSERT_GT(port, 0);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    const std::filesystem::path dir = qv::test::MakeUniqueFolder("quorvel-services-cli-");
    Program server;
    int port = -1;
};

TEST_F(ProgramOnAFreePort, SaysWhereItListensAndStopsOnSigterm) {
    httplib::Client client("127.0.0.1", port);
    const httplib::Result health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    kill(server.pid, SIGTERM);
    EXPECT_EQ(Line(server.out), "") << "one line only";
    EXPECT_EQ(Wait(server), 0);
}

TEST_F(ProgramOnAFreePort, ASecondServerOnAPortInUseSaysSoAndExits) {
    const std::string address = "127.0.0.1:" + std::to_string(port);
    Program second = Start({"--listen", address, "--content", TestContentDir().string(), "--db",
                            "sqlite:" + (dir / "db.sqlite").string()}, true);
    std::string said, next;
    while (!(next = Line(second.out)).empty()) {
        said += next;
        // Both listening: the kernel would split the requests between two databases.
        if (next.starts_with("listening on")) kill(second.pid, SIGTERM);
    }
    EXPECT_EQ(Wait(second), 1);
    EXPECT_NE(said.find("cannot listen on " + address), std::string::npos) << said;
    EXPECT_EQ(said.find("listening on"), std::string::npos) << said;
    kill(server.pid, SIGTERM);
    EXPECT_EQ(Wait(server), 0);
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
    kill(server.pid, SIGTERM);
    EXPECT_EQ(Wait(server), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
    done = true;
    trickle.join();
    for (int client : clients) close(client);
}

TEST(CommandLine, FailsAtOnceWhenTheDatabaseCannotBeOpened) {
    for (const std::string& db : {std::string("sqlite:/nonexistent-folder/x/db.sqlite"),
                                  std::string("postgresql://user:s3cret@127.0.0.1:1/none?connect_timeout=2"),
                                  std::string("mysql://x")}) {
        Program server = Start({"--listen", "127.0.0.1:0", "--content", TestContentDir().string(), "--db", db}, true);
        std::string said;
        for (std::string line = Line(server.out); !line.empty(); line = Line(server.out)) said += line;
        EXPECT_EQ(Wait(server), 1) << db;
        EXPECT_EQ(said.find("listening"), std::string::npos) << said;
        EXPECT_EQ(said.find("s3cret"), std::string::npos) << "a password in the URL is never shown: " << said;
        EXPECT_NE(said.find("quorvel-services: "), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace qv::services::test
