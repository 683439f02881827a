// The API over HTTP on loopback, on each database: players and their tokens, scores proved by
// replay, a submission counted once, the boards' order, and what the server refuses.
#include <sqlite3.h>

#include <future>

#include "services/auth/token.h"
#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

// The square at {1, 1} covers this board's hole and {2, 2} lies outside it; the refusal cases
// below depend on both.
const LevelBoard& Holed() { return *TestLevels().Find("test.holed"); }
// A second board, to show that scores stay on their own board and that its solution does not pass
// on the other.
const LevelBoard& Small() { return *TestLevels().Find("test.small"); }

using ApiOnBoth = BothDatabases;

TEST_P(ApiOnBoth, MakesPlayersWithTheirNamesAndARandomToken) {
    RunningServer server(database->url());
    const Answer named = server.Post("/v1/players", R"({"name": "  Ann  "})");
    ASSERT_EQ(named.status, 201) << named.body;
    EXPECT_EQ(named.body["name"], "Ann");
    const std::string token = named.body["token"].get<std::string>();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A POST with no body at all, not even a length, as curl -X POST sends it.
    const std::string bare = RawExchange(server.port(), "POST /v1/players HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(bare.rfind("HTTP/1.1 201", 0), 0u) << bare;
    for (const char* body : {"", "{}", R"({"name": null})", R"({"name": ""})"}) {
        const Answer unnamed = server.Post("/v1/players", body);
        ASSERT_EQ(unnamed.status, 201) << body;
        EXPECT_EQ(unnamed.body["name"], "Player " + std::to_string(unnamed.body["player"].get<std::int64_t>()));
        EXPECT_NE(unnamed.body["token"], token);
    }
    // Twenty-four characters of any script, not bytes.
    std::string greek;
    for (int k = 0; k < 24; ++k) greek += "\u03a9";
    EXPECT_EQ(server.Post("/v1/players", Json{{"name", greek}}.dump()).status, 201);
    struct Case {
        std::string body;
        int status;
    };
    const std::vector<Case> refused{
        {Json{{"name", greek + "x"}}.dump(), 422},
        {Json{{"name", std::string(25, 'a')}}.dump(), 422},
        {Json{{"name", "two\nlines"}}.dump(), 422},
        {Json{{"name", "bell\u0007"}}.dump(), 422},
        {Json{{"name", "c1\u0085"}}.dump(), 422},
        {R"({"name": 7})", 400},
        {"not json", 400},
        {"[1, 2]", 400},
        {R"({"name": "A", "name": "B"})", 400},  // which one would be meant?
    };
    for (const Case& c : refused) {
        const Answer answer = server.Post("/v1/players", c.body);
        EXPECT_EQ(answer.status, c.status) << c.body;
        EXPECT_TRUE(answer.body.contains("error")) << c.body;
    }
}

// Runs on SQLite alone, because it opens the database file itself to see what was stored.
TEST(Tokens, AreKeptOnlyAsTheirHash) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    std::string token;
    {
        // The scope ends the server before the file is opened a second time.
        RunningServer server(database->url());
        token = server.NewPlayer("Ann").token;
    }
    sqlite3* db = nullptr;
    // "sqlite:" is seven characters long, so substr(7) leaves the path.
    ASSERT_EQ(sqlite3_open(database->url().substr(7).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT token_hash FROM players", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))), Sha256Hex(token));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // The well-known SHA-256 test value for "abc". Without it, the check above would only show
    // that the server and the test use the same function.
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_P(ApiOnBoth, CountsAReplayedSolveWithItsRank) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    const Moves moves = Solution(Holed());
    const Answer answer = server.PostScore(ann, "test.holed", moves, "s1");
    ASSERT_EQ(answer.status, 200) << answer.body;
    const int n = static_cast<int>(moves.size());
    EXPECT_EQ(answer.body, (Json{{"score", n}, {"best", n}, {"rank", 1}}));
    const Answer board = server.Get("/v1/leaderboards/test.holed?top=5");
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(board.body, (Json{{"leaderboard", "test.holed"},
                                {"entries", {{{"rank", 1}, {"player", ann.id}, {"name", "Ann"}, {"score", n}}}}}));
    // A worse score later leaves the best as it was.
    const Answer worse = server.PostScore(ann, "test.holed", LongerSolution(Holed(), 1), "s2");
    EXPECT_EQ(worse.body, (Json{{"score", n + 4}, {"best", n}, {"rank", 1}}));
    EXPECT_EQ(server.Board("test.small"), (std::vector<std::pair<std::int64_t, int>>{})) << "each level its own board";
}

TEST_P(ApiOnBoth, RefusesForgedAndIllegalMoveLists) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    const Moves solution = Solution(Holed());
    const Json moves = MovesJson(solution);
    Json shortOne = moves;
    shortOne.erase(shortOne.end() - 1);
    Json pastTheSolve = moves;
    for (int k = 0; k < 4; ++k) pastTheSolve.push_back(moves[moves.size() - 1]);
    struct Case {
        const char* what;
        Json body;
        int status;
    };
    const auto score = [](Json list, const char* board = "test.holed") {
        return Json{{"leaderboard", board}, {"moves", std::move(list)}, {"submission", "x"}};
    };
    const std::vector<Case> cases{
        {"a one-move solve", score(Json::array({moves[0]})), 422},
        {"no moves", score(Json::array()), 422},
        {"one move short", score(shortOne), 422},
        {"moves after the solve", score(pastTheSolve), 422},
        {"a square over the hole", score(Json::array({{1, 1}})), 422},
        {"off the board", score(Json::array({{2, 2}})), 422},
        {"far off the board", score(Json::array({{4294967296LL, 0}})), 422},
        {"a fraction", score(Json::array({{0.5, 0}})), 422},
        {"one number", score(Json::array({{0}})), 422},
        {"a text", score(Json::array({"0,0"})), 422},
        {"another level's solution", score(MovesJson(Solution(Small()))), 422},
        {"an unknown board", score(moves, "test.nowhere"), 422},
        {"no moves at all", Json{{"leaderboard", "test.holed"}, {"submission", "x"}}, 400},
        {"moves not a list", score("0,0"), 400},
        {"no submission id", Json{{"leaderboard", "test.holed"}, {"moves", moves}}, 400},
        {"a submission id with a space", Json{{"leaderboard", "test.holed"}, {"moves", moves}, {"submission", "a b"}}, 400},
        {"a submission id too long",
         Json{{"leaderboard", "test.holed"}, {"moves", moves}, {"submission", std::string(129, 'a')}}, 400},
        {"not an object", Json::array({1}), 400},
    };
    for (const Case& c : cases) {
        const Answer answer = server.Post("/v1/scores", c.body.dump(), ann.token);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
        EXPECT_TRUE(answer.body.contains("error")) << c.what;
    }
    EXPECT_EQ(server.Post("/v1/scores", "{not json", ann.token).status, 400);
    // The small board's own solution is fine on the small board; nothing forged was counted.
    EXPECT_EQ(server.PostScore(ann, "test.small", Solution(Small()), "y").status, 200);
    EXPECT_TRUE(server.Board("test.holed").empty());
}

TEST_P(ApiOnBoth, AsksForAPlayersToken) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    const std::string body =
        Json{{"leaderboard", "test.holed"}, {"moves", MovesJson(Solution(Holed()))}, {"submission", "s"}}.dump();
    std::string wrong = ann.token;
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    for (const std::string& authorization :
         std::vector<std::string>{"", "Bearer ", "Bearer " + wrong, "Bearer " + Sha256Hex(ann.token), "Basic " + ann.token, ann.token}) {
        httplib::Headers headers;
        if (!authorization.empty()) headers.emplace("Authorization", authorization);
        const Answer answer = server.Send("POST", "/v1/scores", body, headers);
        EXPECT_EQ(answer.status, 401) << authorization;
        EXPECT_EQ(answer.header("WWW-Authenticate"), "Bearer");
    }
    EXPECT_TRUE(server.Board("test.holed").empty());
    EXPECT_EQ(server.Post("/v1/scores", body, ann.token).status, 200);
}

TEST_P(ApiOnBoth, CountsASubmissionOnceAndAnswersItTheSame) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann"), bob = server.NewPlayer("Bob");
    // Ann starts with n + 4 moves, which leaves room for Bob to pass her with n.
    const Moves longer = LongerSolution(Holed(), 1);
    const Answer first = server.PostScore(ann, "test.holed", longer, "ann-1");
    ASSERT_EQ(first.status, 200);
    // Bob goes ahead; Ann's retry still answers what her first sending did.
    ASSERT_EQ(server.PostScore(bob, "test.holed", Solution(Holed()), "bob-1").status, 200);
    // Ranked afresh, Ann would now be second. The equal bodies show that the stored answer is
    // returned.
    const Answer again = server.PostScore(ann, "test.holed", longer, "ann-1");
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(first.body["rank"], 1);
    // Bob's id is his own: Ann may use the same one.
    EXPECT_EQ(server.PostScore(ann, "test.holed", longer, "bob-1").status, 200);
    // An id sent again with other moves is refused, and changes nothing.
    const Answer other = server.PostScore(ann, "test.holed", Solution(Holed()), "ann-1");
    EXPECT_EQ(other.status, 409) << other.body;
    const int n = static_cast<int>(Solution(Holed()).size());
    // Ann appears once, still at n + 4: neither the repeat, her second id nor the refused list
    // changed her entry.
    EXPECT_EQ(server.Board("test.holed"), (std::vector<std::pair<std::int64_t, int>>{{bob.id, n}, {ann.id, n + 4}}));
}

// Submission ids are kept exactly as sent, whatever printable characters they hold: those that
// quote or separate values in a database's list of them too.
TEST_P(ApiOnBoth, KeepsSubmissionIdsAsSent) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    const Moves longer = LongerSolution(Holed(), 1);
    for (const std::string id : {"a\"b", "c\\d", "{e,f}", "NULL", "'g'"}) {
        const Answer first = server.PostScore(ann, "test.holed", longer, id);
        ASSERT_EQ(first.status, 200) << id << ": " << first.body;
        EXPECT_EQ(server.PostScore(ann, "test.holed", longer, id).body, first.body) << id;
        EXPECT_EQ(server.PostScore(ann, "test.holed", Solution(Holed()), id).status, 409) << id;
    }
}

TEST_P(ApiOnBoth, CountsASubmissionSentManyTimesAtOnceOnce) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    std::vector<std::future<Answer>> sent;
    for (int k = 0; k < 8; ++k)
        sent.push_back(std::async(std::launch::async, [&] { return server.PostScore(ann, "test.small", Solution(Small()), "once"); }));
    std::vector<Json> bodies;
    for (auto& answer : sent) {
        const Answer got = answer.get();
        EXPECT_EQ(got.status, 200) << got.body;
        bodies.push_back(got.body);
    }
    for (const Json& body : bodies) EXPECT_EQ(body, bodies.front());
    EXPECT_EQ(server.Board("test.small").size(), 1u);
}

TEST_P(ApiOnBoth, RanksByFewestMovesThenByWhoGotThereFirst) {
    RunningServer server(database->url());
    const int n = static_cast<int>(Solution(Holed()).size());
    std::vector<Player> players;
    for (const char* name : {"A", "B", "C", "D"}) players.push_back(server.NewPlayer(name));
    const auto post = [&](int player, int extra, const std::string& id) {
        return server.PostScore(players[static_cast<std::size_t>(player)], "test.holed", LongerSolution(Holed(), extra), id);
    };
    // The ties come in an order that neither the players' ids nor their reverse give.
    EXPECT_EQ(post(0, 1, "1").body["rank"], 1);  // A: n + 4
    EXPECT_EQ(post(3, 0, "1").body["rank"], 1);  // D: n, ahead of A
    EXPECT_EQ(post(2, 1, "1").body["rank"], 3);  // C ties A, who was there first
    EXPECT_EQ(post(0, 1, "2").body["rank"], 2);  // A again with the same: still first of the two
    const Answer aCatchesUp = post(0, 0, "3");  // A ties D: D was there first
    EXPECT_EQ(aCatchesUp.body, (Json{{"score", n}, {"best", n}, {"rank", 2}}));
    EXPECT_EQ(post(1, 0, "1").body["rank"], 3);  // B ties them last
    EXPECT_EQ(server.Board("test.holed"), (std::vector<std::pair<std::int64_t, int>>{
                                              {players[3].id, n}, {players[0].id, n}, {players[1].id, n}, {players[2].id, n + 4}}));
    const Answer top = server.Get("/v1/leaderboards/test.holed?top=2");
    ASSERT_EQ(top.body["entries"].size(), 2u);
    EXPECT_EQ(top.body["entries"][1], (Json{{"rank", 2}, {"player", players[0].id}, {"name", "A"}, {"score", n}}));
}

TEST_P(ApiOnBoth, ShowsTheEntriesAroundAPlayerAfterTheTop) {
    RunningServer server(database->url());
    std::vector<Player> players;
    for (int k = 0; k < 9; ++k) {
        players.push_back(server.NewPlayer("P" + std::to_string(k)));
        ASSERT_EQ(server.PostScore(players.back(), "test.small", LongerSolution(Small(), k), "s").status, 200);
    }
    const auto ranks = [&](const std::string& query) {
        const Answer board = server.Get("/v1/leaderboards/test.small?" + query);
        EXPECT_EQ(board.status, 200) << query;
        std::vector<std::int64_t> listed;
        for (const Json& entry : board.body["entries"]) listed.push_back(entry["rank"].get<std::int64_t>());
        return listed;
    };
    const auto id = [&](int k) { return std::to_string(players[static_cast<std::size_t>(k)].id); };
    EXPECT_EQ(ranks("top=2&around=" + id(5)), (std::vector<std::int64_t>{1, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ranks("top=2&around=" + id(8)), (std::vector<std::int64_t>{1, 2, 7, 8, 9}));
    EXPECT_EQ(ranks("top=2&around=" + id(3)), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ranks("top=5&around=" + id(1)), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ranks("top=2&around=999999"), (std::vector<std::int64_t>{1, 2})) << "a player with no entry";
    EXPECT_EQ(ranks("").size(), 9u) << "ten by default";
    const Answer around = server.Get("/v1/leaderboards/test.small?top=1&around=" + id(4));
    ASSERT_EQ(around.body["entries"].size(), 6u);
    EXPECT_EQ(around.body["entries"][3], (Json{{"rank", 5}, {"player", players[4].id}, {"name", "P4"}, {"score", static_cast<int>(Solution(Small()).size()) + 4 * 4}}));
}

TEST_P(ApiOnBoth, BoardsAndRanksAreTheSameAfterARestart) {
    std::vector<Player> players;
    Json board, around;
    const auto read = [&](RunningServer& server) {
        return std::make_pair(server.Get("/v1/leaderboards/test.small?top=3").body,
                              server.Get("/v1/leaderboards/test.small?top=1&around=" + std::to_string(players[5].id)).body);
    };
    {
        RunningServer server(database->url());
        for (int k = 0; k < 8; ++k) {
            players.push_back(server.NewPlayer("P" + std::to_string(k)));
            ASSERT_EQ(server.PostScore(players.back(), "test.small", LongerSolution(Small(), (k * 5) % 3), "s").status, 200);
        }
        // A better score later moves a player up.
        ASSERT_EQ(server.PostScore(players[7], "test.small", Solution(Small()), "better").body["rank"], 4);
        std::tie(board, around) = read(server);
    }
    RunningServer again(database->url());
    EXPECT_EQ(read(again), std::make_pair(board, around));
    EXPECT_EQ(again.PostScore(players[6], "test.small", Solution(Small()), "after").body["rank"], 3);
}

TEST_P(ApiOnBoth, RefusesBadBoardQueries) {
    RunningServer server(database->url());
    EXPECT_EQ(server.Get("/v1/leaderboards/test.nowhere").status, 404);
    // The unknown id is named in the answer, which stays valid UTF-8.
    const Answer notUtf8 = server.Get("/v1/leaderboards/a%FF");
    EXPECT_EQ(notUtf8.status, 404);
    EXPECT_EQ(notUtf8.body["error"], "no leaderboard \"a\uFFFD\"");
    for (const char* query : {"top=0", "top=101", "top=x", "top=-1", "top=1.5", "around=x", "around=0", "top=3&around="}) {
        const Answer answer = server.Get(std::string("/v1/leaderboards/test.small?") + query);
        EXPECT_EQ(answer.status, 400) << query;
        EXPECT_TRUE(answer.body.contains("error")) << query;
    }
    EXPECT_EQ(server.Get("/v1/leaderboards/test.small?top=100").status, 200);
    const Answer unknownPath = server.Get("/v1/nothing");
    EXPECT_EQ(unknownPath.status, 404);
    EXPECT_TRUE(unknownPath.body.contains("error"));
}

TEST_P(ApiOnBoth, RefusesBodiesOverTheLimit) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    // As long as the limit itself, so the two characters of "{}" in front take the body to 4098
    // bytes, just over it.
    const std::string padding(4096, ' ');
    // Again and again: the client, still sending, must read the refusal, never a reset connection.
    for (int round = 0; round < 10; ++round) {
        for (const char* path : {"/v1/players", "/v1/scores"}) {
            const Answer over = server.Post(path, "{}" + padding, ann.token);
            EXPECT_EQ(over.status, 413) << path;
            EXPECT_TRUE(over.body.contains("error")) << path;
            // Without this header a browser would hide the refusal from the page that sent the
            // request.
            EXPECT_EQ(over.header("Access-Control-Allow-Origin"), "*") << path;
        }
        // A body sent in chunks, with no length given, is held to the same limit.
        httplib::Client client("127.0.0.1", server.port());
        std::size_t sent = 0;
        // Posting through a content provider without a length makes the client use chunked
        // encoding.
        const httplib::Result chunked = client.Post(
            "/v1/players", {{"Authorization", "Bearer " + ann.token}},
            [&](std::size_t, httplib::DataSink& sink) {
                // Offers up to three blocks, 12288 bytes in all, so the limit is passed while the
                // body is still being sent.
                if (sent < 3 * padding.size()) {
                    sink.write(padding.data(), padding.size());
                    sent += padding.size();
                } else {
                    sink.done();
                }
                return true;
            },
            "application/json");
        // Checks that a response arrived at all before it is read; a reset connection would fail
        // here.
        ASSERT_TRUE(chunked) << httplib::to_string(chunked.error());
        EXPECT_EQ(chunked->status, 413);
    }
    // At the limit the body is read.
    EXPECT_EQ(server.Post("/v1/players", "{}" + padding.substr(2)).status, 201);
}

TEST_P(ApiOnBoth, AnswersTheBrowsersPreflightAndHealth) {
    RunningServer server(database->url());
    // Sent without a token, as browsers do not put credentials on a preflight; asking for one here
    // would block every score from a page.
    const Answer preflight = server.Send("OPTIONS", "/v1/scores", "",
                                         {{"Origin", "http://game.example"}, {"Access-Control-Request-Method", "POST"}});
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.header("Access-Control-Allow-Origin"), "*");
    // A browser sends the real request only when the preflight's answer names the header it wants
    // to add.
    EXPECT_NE(preflight.header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    EXPECT_NE(preflight.header("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    const Answer health = server.Get("/v1/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.header("Access-Control-Allow-Origin"), "*");
}

TEST_P(ApiOnBoth, LimitsTheRateOfEachToken) {
    // At 0.01 a second, one request is regained in about 100 seconds, so during the test the burst
    // of 3 is all a token has.
    RunningServer server(database->url(), {.ratePerSecond = 0.01, .burst = 3});
    const Player ann = server.NewPlayer("Ann"), bob = server.NewPlayer("Bob");
    // The same submission each time: repeats answer 200 but still use up the rate.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(server.PostScore(ann, "test.small", Solution(Small()), "a").status, 200) << k;
    const Answer limited = server.PostScore(ann, "test.small", Solution(Small()), "a");
    EXPECT_EQ(limited.status, 429);
    // Whole seconds, at least 1, so that a client does not retry at once. A missing header would
    // make stoi throw.
    EXPECT_GE(std::stoi(limited.header("Retry-After")), 1);
    EXPECT_EQ(server.PostScore(bob, "test.small", Solution(Small()), "b").status, 200) << "Bob has a rate of his own";
    // Guessed tokens are held back too, before the database is asked.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(server.PostScore({0, "guess"}, "test.small", {}, "g").status, 401);
    // The fourth try with the same unknown token changes from 401 to 429, so the limit is kept by
    // the token sent, not by a known player.
    EXPECT_EQ(server.PostScore({0, "guess"}, "test.small", {}, "g").status, 429);
}

TEST_P(ApiOnBoth, HoldsBackGuessedTokensAndNewPlayersPerAddress) {
    RunningServer server(database->url());
    const AddressLimits limits;
    const Player ann = server.NewPlayer("Ann");
    // Each guess a token of its own: the address's unknown tokens share one allowance.
    int refused = 0, limited = 0;
    for (int k = 0; k < static_cast<int>(limits.strangerBurst) + 10; ++k) {
        const int status = server.PostScore({0, NewToken()}, "test.small", Solution(Small()), "g").status;
        refused += status == 401;
        limited += status == 429;
    }
    EXPECT_LE(refused, static_cast<int>(limits.strangerBurst) + 1);
    EXPECT_GE(limited, 9);
    EXPECT_EQ(server.PostScore(ann, "test.small", Solution(Small()), "a").status, 429) << "from the same address";
    // New players: a burst from one address, then at the address's rate.
    int made = 1;
    while (made < static_cast<int>(limits.signupBurst) + 10 && server.Post("/v1/players", "{}").status == 201) ++made;
    EXPECT_LE(made, static_cast<int>(limits.signupBurst) + 1);
    const Answer more = server.Post("/v1/players", "{}");
    EXPECT_EQ(more.status, 429);
    EXPECT_GE(std::stoi(more.header("Retry-After")), 1);
}

// Runs each ApiOnBoth test once per database and ends its name with the database's name, which
// must hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Databases, ApiOnBoth, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace qv::services::test
