// The program as a deployment runs it: its options, the line it prints once it accepts requests,
// and a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "services/options.h"
#include "services/tests/service_fixture.h"
#include "tests/child_process.h"

namespace qv::services::test {
namespace {

using qv::test::ChildProcess;

// The program, ended with the test however the test ends; `withErrors`: its standard error into
// the same pipe as its output.
ChildProcess Start(const std::vector<std::string>& args, bool withErrors = false) {
    std::vector<std::string> all{QUORVEL_SERVICES_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    return ChildProcess(std::move(all), withErrors);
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
                               "--cors-origin", "--help"}) {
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

TEST(CommandLine, SaysWhereItListensAndStopsOnSigterm) {
    std::string why;
    const std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);  // gone with the test
    ChildProcess server = Start({"--listen", "127.0.0.1:0", "--content", TestContentDir().string(), "--db",
                                 database->url()});
    const std::string line = Line(server.out());
    ASSERT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
    const int port = std::stoi(line.substr(std::string("listening on 127.0.0.1:").size()));
    httplib::Client client("127.0.0.1", port);
    const httplib::Result health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    server.Signal(SIGTERM);
    EXPECT_EQ(Line(server.out()), "") << "one line only";
    EXPECT_EQ(server.Wait(), 0);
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
