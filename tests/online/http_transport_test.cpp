/*
 * Runs the HTTP transport against a small echo server on loopback and checks when its completions
 * are called and with what. Requests go in through Send, WaitForAnswers blocks until their answers
 * are in, and Poll then hands them to the completions. The echoed text shows what really reached
 * the server.
 */
#include "platform/net/http_transport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

namespace qv {
namespace {

// The address has a path, /game, yet requests already carry it in theirs; the echo shows it once,
// so the transport does not add it again.
ServicesAddress On(int port) {
    std::string error;
    return *ParseServicesAddress("http://127.0.0.1:" + std::to_string(port) + "/game", error);
}

// A server on loopback that answers every request with what it was asked.
class EchoServer {
public:
    EchoServer() {
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.status = request.path == "/game/v1/missing" ? 404 : 200;
            response.set_content(request.method + " " + request.path + " " + request.get_header_value("Authorization") +
                                     " " + request.body,
                                 "text/plain");
        };
        server_.Get(".*", echo);
        server_.Post(".*", echo);
        // The system picks a free port, and it is known before the thread starts, so port() needs
        // no lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the server listens would be missed, and it would listen for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~EchoServer() {
        // Stopping makes the listening call return; joining first would wait for ever.
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(HttpTransport, AnswersComeOnlyInPollAndCarryTheTokenAndBody) {
    EchoServer server;
    HttpTransport transport(On(server.port()));
    std::vector<ServiceAnswer> answers;
    auto keep = [&answers](const ServiceAnswer& answer) { answers.push_back(answer); };
    transport.Send({"POST", "/game/v1/scores", R"({"a":1})", "tok"}, keep);
    transport.Send({"GET", "/game/v1/missing", "", ""}, keep);
    ASSERT_TRUE(transport.WaitForAnswers(10));
    EXPECT_TRUE(answers.empty()) << "nothing is called off the frame loop";
    transport.Poll();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, R"(POST /game/v1/scores Bearer tok {"a":1})");
    EXPECT_EQ(answers[1].status, 404);
    // The two spaces at the end surround an empty header and an empty body: with no token, no
    // Authorization is sent. A 404 arrives as an ordinary answer, body included.
    EXPECT_EQ(answers[1].body, "GET /game/v1/missing  ");
}

TEST(HttpTransport, NoServerIsAnAnswerOfNoStatus) {
    int port = 0;
    {
        // Started only to learn a port that was free, then closed so that nothing listens there.
        EchoServer gone;
        port = gone.port();
    }
    HttpTransport transport(On(port));
    std::optional<ServiceAnswer> answer;
    transport.Send({"GET", "/game/v1/health", "", ""}, [&answer](const ServiceAnswer& a) { answer = a; });
    ASSERT_TRUE(transport.WaitForAnswers(10));
    transport.Poll();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 0);
}

TEST(HttpTransport, GoesAwayWithRequestsStillWaiting) {
    EchoServer server;
    // Declared outside the block, so the completions' reference stays valid for longer than the
    // transport that holds them.
    int called = 0;
    {
        HttpTransport transport(On(server.port()));
        for (int k = 0; k < 20; ++k) transport.Send({"GET", "/game/v1/health", "", ""}, [&called](const ServiceAnswer&) { ++called; });
    }
    EXPECT_EQ(called, 0) << "no completion once the transport is gone";
}

}  // namespace
}  // namespace qv
