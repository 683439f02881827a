// The HTTP layer as clients meet it: strict framing (a request whose length is doubtful is refused,
// never guessed at), pipelined requests each answered, and connections that send slowly, idle or
// stay open never keeping others waiting.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

constexpr std::string_view kHealth = "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";

// The server with limits of the test's own on a fresh SQLite file, in a thread of its own.
class LimitedServer {
public:
    explicit LimitedServer(ConnectionLimits limits, int threads = 4) {
        std::string why;
        database_ = TestDatabase::Make("sqlite", why);
        storage_ = OpenStorage(database_->url(), threads);
        api_ = std::make_unique<Api>(TestLevels(), *storage_, ApiSettings{});
        server_ = std::make_unique<ServiceServer>(*api_, ServerSettings{4096, threads, "*"}, std::move(limits));
        port_ = server_->Bind("127.0.0.1", 0);
        if (port_ < 0) throw std::runtime_error("cannot listen: " + server_->bindError());
        serving_ = std::thread([this] { server_->Serve(); });
    }
    ~LimitedServer() {
        server_->Stop();
        serving_.join();
    }
    int port() const { return port_; }

private:
    std::optional<TestDatabase> database_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Api> api_;
    std::unique_ptr<ServiceServer> server_;
    std::thread serving_;
    int port_ = -1;
};

int Count(const std::string& text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Health checked again and again on fresh connections; false when one is not answered in time.
bool HealthAnswered(int port, int times, int seconds) {
    for (int k = 0; k < times; ++k) {
        const int socket = ConnectTo(port, seconds);
        const bool answered = socket >= 0 && SendAll(socket, std::string(kHealth.substr(0, kHealth.size() - 2)) +
                                                                 "Connection: close\r\n\r\n") &&
                              ReadToEnd(socket).starts_with("HTTP/1.1 200");
        if (socket >= 0) close(socket);
        if (!answered) return false;
    }
    return true;
}

TEST(HttpFraming, RefusesRequestsWhoseLengthIsInDoubt) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    RunningServer server(database->url());
    const std::string post = "POST /v1/players HTTP/1.1\r\nHost: x\r\n";
    // Each would let a proxy in front and this server read different requests from one stream.
    for (const std::string& framing : {
             std::string("Content-Length: 2\r\nContent-Length: 20\r\n"),
             std::string("Content-Length: abc\r\n"),
             std::string("Content-Length: -2\r\n"),
             std::string("Content-Length: 2\r\nTransfer-Encoding: chunked\r\n"),
             std::string("Transfer-Encoding: chunked\r\nContent-Length: 2\r\n"),
         }) {
        const std::string answer = RawExchange(server.port(), post + framing + "\r\n{}GET /v1/health HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << framing << answer;
        EXPECT_EQ(Count(answer, "HTTP/1.1 "), 1) << "the connection ends with the refusal: " << framing;
        EXPECT_NE(answer.find("\"error\""), std::string::npos) << framing;
    }
    EXPECT_TRUE(server.Board("test.small").empty());
}

TEST(HttpFraming, AnswersPipelinedRequestsEachInTurn) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    RunningServer server(database->url());
    const std::string player = "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 15\r\n\r\n{\"name\": \"Ann\"}";
    const std::string board = "GET /v1/leaderboards/nowhere HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    const std::string answer = RawExchange(server.port(), std::string(kHealth) + player + std::string(kHealth) + board);
    ASSERT_EQ(Count(answer, "HTTP/1.1 "), 4) << answer;
    const std::size_t first = answer.find("HTTP/1.1 200"), made = answer.find("HTTP/1.1 201"),
                      second = answer.find("HTTP/1.1 200", made), missing = answer.find("HTTP/1.1 404");
    EXPECT_TRUE(first < made && made < second && second < missing) << answer;
}

TEST(HttpFraming, SaysNoBeforeABodyOverTheLimitIsSent) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    RunningServer server(database->url());
    const std::string answer = RawExchange(server.port(),
                                           "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n"
                                           "Expect: 100-continue\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
    EXPECT_EQ(answer.find("100 Continue"), std::string::npos) << answer;
    // Under the limit it says go on, then answers.
    const int socket = ConnectTo(server.port());
    ASSERT_TRUE(SendAll(socket, "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nExpect: 100-continue\r\n"
                                "Connection: close\r\n\r\n"));
    char buffer[64] = {};
    ASSERT_GT(recv(socket, buffer, sizeof buffer - 1, 0), 0);
    EXPECT_TRUE(std::string(buffer).starts_with("HTTP/1.1 100 Continue")) << buffer;
    ASSERT_TRUE(SendAll(socket, "{}"));
    EXPECT_NE(ReadToEnd(socket).find("HTTP/1.1 201"), std::string::npos);
    close(socket);
}

TEST(HttpRoutes, ReadTheTargetAsSentAndSayWhatAPathTakes) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    RunningServer server(database->url());
    const auto status = [&](const std::string& requestLine) {
        const std::string answer = RawExchange(server.port(), requestLine + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
    };
    struct Case {
        const char* request;
        int status;
    };
    for (const Case& c : std::vector<Case>{
             {"GET /v1/leaderboards/test%2Esmall?top=%32", 200},  // escapes, in the path and the query
             {"GET /v1/leaderboards/test.small?around=1&top=3&top=x", 200},  // the first of a repeated name
             {"GET /v1/leaderboards/test.small/more", 404},
             {"GET /v1/leaderboards/", 404},
             {"GET /v1/leaderboards/test%zzsmall", 400},
             {"GET /v1/health?", 200},
             {"DELETE /v1/health", 405},
             {"GET /v1/scores", 405},
             {"HEAD /v1/health", 405},
             {"GET /elsewhere", 404},
         })
        EXPECT_EQ(status(c.request), c.status) << c.request;
    const std::string refused = RawExchange(server.port(), "GET /v1/players HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_NE(refused.find("Allow: POST, OPTIONS"), std::string::npos) << refused;
}

TEST(HttpConnections, SlowAndIdleClientsKeepNoOneWaiting) {
    LimitedServer server({});
    // More than there are workers: clients halfway through a header, one byte at a time...
    std::vector<int> slow;
    for (int k = 0; k < 24; ++k) {
        slow.push_back(ConnectTo(server.port()));
        ASSERT_TRUE(SendAll(slow.back(), "GET /v1/health HTTP/1.1\r\nHo"));
    }
    // ...a client that keeps its connection after its answer...
    const int kept = ConnectTo(server.port());
    ASSERT_TRUE(SendAll(kept, kHealth));
    // ...and many sockets opened and left silent.
    std::vector<int> idle;
    for (int k = 0; k < 200; ++k) idle.push_back(ConnectTo(server.port()));
    EXPECT_TRUE(HealthAnswered(server.port(), 50, 3));
    // The kept connection serves its next request too.
    ASSERT_TRUE(SendAll(kept, "GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(Count(ReadToEnd(kept), "HTTP/1.1 200"), 2);
    for (int socket : slow) close(socket);
    for (int socket : idle) close(socket);
    close(kept);
}

TEST(HttpConnections, ClosesIdleConnectionsAndBoundsThemPerAddress) {
    LimitedServer server({.perAddress = 4, .idleSeconds = 0.3, .requestSeconds = 1, .clientAddressHeader = {}});
    std::vector<int> open;
    for (int k = 0; k < 4; ++k) open.push_back(ConnectTo(server.port()));
    // A fifth from the same address is closed as it comes, with nothing read.
    const int fifth = ConnectTo(server.port());
    SendAll(fifth, kHealth);
    EXPECT_EQ(ReadToEnd(fifth), "");
    close(fifth);
    // The four are closed once idle a moment: a slow header, a kept-alive answer, silence.
    SendAll(open[0], "GET /v1/health HTTP/1.1\r\nHo");
    SendAll(open[1], kHealth);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadToEnd(open[0]), "");
    EXPECT_EQ(Count(ReadToEnd(open[1]), "HTTP/1.1 200"), 1);
    EXPECT_EQ(ReadToEnd(open[2]), "");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << "closed, not timed out by the test";
    for (int socket : open) close(socket);
    // Their places are free again.
    usleep(100'000);
    EXPECT_TRUE(HealthAnswered(server.port(), 5, 3));
}

}  // namespace
}  // namespace qv::services::test
