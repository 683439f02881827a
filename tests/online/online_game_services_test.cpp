/*
 * Drives OnlineGameServices against a fake server and checks what it sends, what it keeps in the
 * store and what it tells its callers. A test calls a service through GameRun, looks at the oldest
 * request in `sent`, answers it by hand, and the world's next step runs the completions that the
 * answer caused. Time moves only by the seconds given to the world's step, so the waits between
 * retries are tested without real waiting. The store belongs to the test and outlives a GameRun,
 * so a second run on it starts with exactly what the first one wrote down.
 */
#include "session/online_game_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

#include "engine/store.h"
#include "engine/world.h"
#include "tests/json_test_io.h"
#include "tests/online/fake_transport.h"

namespace qv {
namespace {


// The id is a JSON number here, but the store and PlayerId give it back as the text "7". Another
// test answers with the id "p-8", so an id may be either kind.
const char* const kPlayerAnswer = R"({"player": 7, "token": "s3cret-token", "name": "Player 7"})";

// The path of this address goes in front of every request path, which is why tests on it expect
// "/game/v1/...". The parser's result is dereferenced unchecked, so the text has to be one it
// accepts.
ServicesAddress Loopback() {
    std::string error;
    return *ParseServicesAddress("http://127.0.0.1:8080/game", error);
}

// One run of the game on `store`: the client on a fake server, stepped by hand. A test makes a
// second run on the same store to see what a restart keeps.
struct GameRun {
    // Requests not answered yet, oldest first. Declared before `services` so that it is destroyed
    // after them: the transport they own puts its requests here.
    std::deque<FakeTransport::Sent> sent;
    std::unique_ptr<OnlineGameServices> services;
    // Holds a plain pointer to the services, so it is declared after them and destroyed before
    // them.
    std::unique_ptr<World> world;

    // The order matters: the world's settings need the services' address, and Bind needs the
    // finished world. Initialize and Activate come last, and without them a sign-in fails and
    // sends nothing, as the `idle` case below shows.
    explicit GameRun(KeyValueStore& store, ServicesAddress address = Loopback()) {
        services = std::make_unique<OnlineGameServices>(store, address, std::make_unique<FakeTransport>(sent));
        world = std::make_unique<World>(WorldSettings{.playing = true, .store = &store, .services = services.get()});
        services->Bind(*world);
        services->Initialize({});
        services->Activate();
    }

    // A frame: answers come in, then the world runs the completions posted.
    void Frame(float seconds = 0.02f) {
        // Poll runs before the step, so it can see the seconds of this frame only in the next one.
        // Tests that wait for a retry therefore add a short Frame() after the long one before they
        // look at `sent`.
        services->Poll();
        world->Step(seconds);
    }
    // Answers the oldest waiting request; status 0 stands for no answer at all. There must be one
    // waiting, since front() of an empty queue is undefined.
    void Answer(int status, std::string body = {}) {
        // The request leaves the queue before its completion runs, because the completion may lead
        // to another one, such as the next unsent score. Afterwards `sent` holds just what is
        // still unanswered.
        FakeTransport::Sent first = std::move(sent.front());
        sent.pop_front();
        first.done(ServiceAnswer{status, std::move(body)});
        // Runs the callbacks posted by the answer, so a test can check their results as soon as
        // Answer returns. It also moves the world's time by 0.02 s, which the tests of retry waits
        // have to allow for.
        world->Step(0.02f);
    }
    // Gives the result if it comes without the server, as it does when the store holds a player
    // for this address. It is nullopt while a request still waits for its answer.
    std::optional<bool> SignIn() {
        std::optional<bool> result;
        services->Authenticate([&result](bool ok) { result = ok; });
        world->Step(0.02f);
        return result;
    }
    // Needs a store with no player for this address and an empty queue: otherwise the 201 would go
    // to some other request.
    void SignInAsNewPlayer() {
        services->Authenticate(nullptr);
        Answer(201, kPlayerAnswer);
    }
    // The report's completion, once it came; nullopt while it waits for the server.
    std::shared_ptr<std::optional<bool>> Report(std::int64_t score, const std::string& id) {
        // Shared with the callback, because the result may come in a later Answer, long after this
        // function has returned. Tests that drop the returned pointer still leave the callback a
        // live place to write to.
        auto result = std::make_shared<std::optional<bool>>();
        services->ReportScore(score, id, [result](bool ok) { *result = ok; });
        world->Step(0.02f);
        return result;
    }
    Json SentBody(std::size_t k = 0) const { return ParsedJson(sent.at(k).request.body); }
};

// The score given to KeepSolution beside these moves need not be their number: tests keep them
// with 2, 3 and 5. In a request they become pairs, [[0,0],[1,0],[0,1]].
const ScoreMoves kMoves{{0, 0}, {1, 0}, {0, 1}};

TEST(OnlineGameServices, SignInMakesThePlayerOnceAndKeepsTheTokenUnderItsOwnKey) {
    MemoryStore store;
    {
        GameRun run(store);
        std::optional<bool> first, second;
        // Both calls come before any answer, so the second finds the first one's request on its
        // way and joins it. The one 201 below then completes both callbacks.
        run.services->Authenticate([&](bool ok) { first = ok; });
        run.services->Authenticate([&](bool ok) { second = ok; });
        ASSERT_EQ(run.sent.size(), 1u) << "two sign-ins at once share one request";
        EXPECT_EQ(run.sent[0].request.method, "POST");
        EXPECT_EQ(run.sent[0].request.path, "/game/v1/players") << "under the server's path";
        EXPECT_EQ(run.sent[0].request.token, "");
        run.Answer(201, kPlayerAnswer);
        EXPECT_EQ(first, true);
        EXPECT_EQ(second, true);
        EXPECT_TRUE(run.services->IsAuthenticated());
    }
    EXPECT_EQ(store.GetString(ServicesRecords::kTokenKey), "s3cret-token");
    EXPECT_EQ(store.GetString(ServicesRecords::kPlayerKey), "7");
    EXPECT_EQ(store.GetString(ServicesRecords::kServerKey), "http://127.0.0.1:8080/game");

    // A new client and a new world on the old store: the token and the player can come from
    // nowhere else.
    GameRun restart(store);
    EXPECT_EQ(restart.SignIn(), true) << "the same player, with no server needed";
    EXPECT_TRUE(restart.sent.empty());
    restart.services->SignOut();
    EXPECT_FALSE(restart.services->IsAuthenticated());
}

TEST(OnlineGameServices, ASignInTheServerDoesNotGrantFailsAndKeepsNothing) {
    // In turn: no answer, a server error, then three 201 answers that grant nothing usable: a body
    // that is not JSON, one without a token and one with an empty token. A 201 alone is not enough
    // to sign in.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {0, ""}, {500, ""}, {201, "not json"}, {201, R"({"player": 7})"}, {201, R"({"player": 7, "token": ""})"}}) {
        MemoryStore store;
        GameRun run(store);
        std::optional<bool> result;
        run.services->Authenticate([&](bool ok) { result = ok; });
        run.Answer(status, body);
        EXPECT_EQ(result, false) << status << " " << body;
        EXPECT_FALSE(run.services->IsAuthenticated());
        EXPECT_EQ(store.GetString(ServicesRecords::kTokenKey), "");
    }
    MemoryStore store;
    GameRun run(store);
    // Shares the world and the request queue of `run`, so anything it sent would show in
    // `run.sent`. It is bound to the world but neither initialised nor activated, and its callback
    // still comes, with false.
    OnlineGameServices idle(store, Loopback(), std::make_unique<FakeTransport>(run.sent));
    std::optional<bool> result;
    idle.Bind(*run.world);
    idle.Authenticate([&](bool ok) { result = ok; });
    run.world->Step(0.02f);
    EXPECT_EQ(result, false) << "not initialised and activated";
    EXPECT_TRUE(run.sent.empty());
}

TEST(OnlineGameServices, AScoreMadeOfflineWaitsInTheStoreAndGoesOnceTheServerAnswers) {
    MemoryStore store;
    std::string submission;
    {
        GameRun run(store);
        run.SignInAsNewPlayer();
        // The moves are kept first: the report itself carries just a score and a board, and the
        // request's moves come from the kept solution.
        run.services->KeepSolution("level-1", 3, kMoves);
        const auto report = run.Report(3, "level-1");
        ASSERT_EQ(run.sent.size(), 1u);
        EXPECT_EQ(run.sent[0].request.path, "/game/v1/scores");
        EXPECT_EQ(run.sent[0].request.token, "s3cret-token");
        const Json body = run.SentBody();
        EXPECT_EQ(body["leaderboard"], "level-1");
        EXPECT_EQ(body["moves"], ParsedJson("[[0,0],[1,0],[0,1]]"));
        submission = body["submission"].get<std::string>();
        EXPECT_EQ(submission.size(), 32u);
        run.Answer(0);  // no server
        EXPECT_EQ(*report, false) << "the report failed for now";
        EXPECT_EQ(run.services->UnsentScores(), 1);

        run.Frame(1);
        EXPECT_TRUE(run.sent.empty()) << "a retry waits a moment";
        // The first wait is 2 s. Answer gave 0.02 s and the two frames 1 s and 1.5 s, so 2.52 s
        // have passed, and the short frame after this lets the client act on it.
        run.Frame(1.5f);
        run.Frame();
        ASSERT_EQ(run.sent.size(), 1u) << "and then goes by itself";
        EXPECT_EQ(run.SentBody()["submission"], submission) << "the same submission: never counted twice";
        run.Answer(503);
        // The second wait is 4 s: 0.02 s, 3 s and 0.02 s make 3.04 s, too early for a third try,
        // though it would have been enough for a second.
        run.Frame(3);
        run.Frame();
        EXPECT_TRUE(run.sent.empty()) << "each failure waits longer";
    }
    // The game was closed with the score unsent: the next run sends it, still under the same id.
    GameRun restart(store);
    // Signing in from the store needs no request, so the one found below is the score, sent
    // without any new Report.
    restart.SignIn();
    ASSERT_EQ(restart.sent.size(), 1u);
    EXPECT_EQ(restart.SentBody()["submission"], submission);
    restart.Answer(200, R"({"score": 3, "best": 3, "rank": 1})");
    EXPECT_EQ(restart.services->UnsentScores(), 0);
    restart.Frame(100);
    EXPECT_TRUE(restart.sent.empty()) << "a score the server took is not sent again";
    EXPECT_EQ(*restart.Report(3, "level-1"), true) << "reporting it again succeeds with no request";
    EXPECT_TRUE(restart.sent.empty());
}

TEST(OnlineGameServices, OnlyAScoreItHasTheMovesForIsReported) {
    MemoryStore store;
    GameRun run(store);
    EXPECT_EQ(*run.Report(3, "level-1"), false) << "signed out";
    run.SignInAsNewPlayer();
    EXPECT_EQ(*run.Report(3, "level-1"), false) << "no moves kept: nothing the server could replay";
    // Fewer moves are better. Moves kept for a score of 5 cannot prove a 4, so that report fails,
    // and a solution of 6 leaves the kept 5 in place.
    run.services->KeepSolution("level-1", 5, kMoves);
    EXPECT_EQ(*run.Report(4, "level-1"), false) << "the moves kept prove less";
    run.services->KeepSolution("level-1", 6, {{1, 1}});
    // Reads the records from the store afresh, so this checks what a restart would find and not
    // what the running client remembers.
    EXPECT_EQ(KeptSolution::State::Unsent, ServicesRecords(store).Solution("level-1")->state);
    EXPECT_EQ(ServicesRecords(store).Solution("level-1")->score, 5) << "a worse solution does not replace a better";
    EXPECT_EQ(*run.Report(3, ""), false) << "no leaderboard";
}

TEST(OnlineGameServices, ABetterBestMadeWhileOneTravelsIsSentAfterIt) {
    MemoryStore store;
    GameRun run(store);
    run.SignInAsNewPlayer();
    run.services->KeepSolution("level-1", 5, kMoves);
    const auto first = run.Report(5, "level-1");
    const std::string firstId = run.SentBody()["submission"].get<std::string>();
    // Replaces the kept solution while the request for the old one is unanswered. The answer to
    // that request must then settle the 5 only and leave the 3 unsent.
    run.services->KeepSolution("level-1", 3, {{1, 1}, {0, 0}, {1, 1}});
    const auto second = run.Report(3, "level-1");
    ASSERT_EQ(run.sent.size(), 1u) << "one score on its way at a time";
    run.Answer(200, R"({"score": 5, "best": 5, "rank": 2})");
    EXPECT_EQ(*first, true);
    // The value tested is the optional itself, so this says that the second report has no result
    // yet, not that it failed.
    EXPECT_FALSE(*second);
    ASSERT_EQ(run.sent.size(), 1u);
    // A submission id names one solution, not one board: a retry repeats it, but a better solution
    // gets a new one, so that the server does not take it for the score it already has.
    EXPECT_NE(run.SentBody()["submission"], firstId);
    EXPECT_EQ(run.SentBody()["moves"].size(), 3u);
    run.Answer(200, R"({"score": 3, "best": 3, "rank": 1})");
    EXPECT_EQ(*second, true);
    EXPECT_EQ(run.services->UnsentScores(), 0);
}

TEST(OnlineGameServices, AScoreTheServerRefusesIsKeptButNotSentAgain) {
    // With these answers the same request would fare no better another time, so the solution is
    // marked Refused and stays in the store.
    for (const int status : {422, 413, 409, 400}) {
        MemoryStore store;
        GameRun run(store);
        run.SignInAsNewPlayer();
        run.services->KeepSolution("level-1", 5, kMoves);
        const auto report = run.Report(5, "level-1");
        run.Answer(status, R"({"error": "the moves do not solve the level"})");
        EXPECT_EQ(*report, false) << status;
        run.Frame(1000);
        EXPECT_TRUE(run.sent.empty()) << status;
        EXPECT_EQ(ServicesRecords(store).Solution("level-1")->state, KeptSolution::State::Refused) << status;
        // The refused state settles this within Report's own step: a report still waiting for the
        // server would hold nullopt, which does not equal false.
        EXPECT_EQ(*run.Report(5, "level-1"), false) << status;
    }
    // No answer, a passing trouble, or a 200 that is not the contract's (a captive portal's page):
    // the score may not be on the board, so it goes again.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {0, ""}, {404, ""}, {408, ""}, {429, ""}, {500, ""}, {503, ""},
             {200, "<html><body>Welcome</body></html>"}, {200, ""}, {200, "{}"}, {200, "[]"},
             {200, R"({"score": 3, "best": 3})"}, {200, R"({"score": "3", "best": 3, "rank": 1})"},
             {200, R"({"score": 3, "best": 3, "rank": 0})"}}) {
        MemoryStore store;
        GameRun run(store);
        run.SignInAsNewPlayer();
        run.services->KeepSolution("level-1", 5, kMoves);
        const auto report = run.Report(5, "level-1");
        // A 200 counts only with the whole body: the cases with no rank, with the score as text
        // and with rank 0 are all treated like no answer, and the solution stays Unsent.
        run.Answer(status, body);
        EXPECT_EQ(*report, false) << status << " " << body;
        EXPECT_EQ(ServicesRecords(store).Solution("level-1")->state, KeptSolution::State::Unsent) << status << " " << body;
        // 100 s is more than any wait between tries, and the short frame after it lets the client
        // send. Exactly one request then shows that the retry does not pile up.
        run.Frame(100);
        run.Frame();
        EXPECT_EQ(run.sent.size(), 1u) << status << " " << body << ": sent again";
    }
}

TEST(OnlineGameServices, ATokenTheServerNoLongerTakesMakesANewPlayerWhoSendsWhatIsKept) {
    MemoryStore store;
    GameRun run(store);
    run.SignInAsNewPlayer();
    run.services->KeepSolution("level-1", 5, kMoves);
    run.Report(5, "level-1");
    const std::string submission = run.SentBody()["submission"].get<std::string>();
    run.Answer(401, R"({"error": "unknown token"})");
    EXPECT_FALSE(run.services->IsAuthenticated());
    EXPECT_EQ(store.GetString(ServicesRecords::kTokenKey), "");
    // The 401 has already asked for a new player, and this call joins that request: there is still
    // one in the queue.
    run.services->Authenticate(nullptr);
    ASSERT_EQ(run.sent.size(), 1u);
    EXPECT_EQ(run.sent[0].request.path, "/game/v1/players");
    run.Answer(201, R"({"player": "p-8", "token": "new-token", "name": "Player 8"})");
    ASSERT_EQ(run.sent.size(), 1u);
    EXPECT_EQ(run.sent[0].request.token, "new-token");
    // The id stays with the solution when the player changes; only the token is new.
    EXPECT_EQ(run.SentBody()["submission"], submission);
}

TEST(OnlineGameServices, APlayerOfAnotherServerIsNeverSentToThisOne) {
    MemoryStore store;
    {
        GameRun run(store);
        run.SignInAsNewPlayer();
        run.services->KeepSolution("level-1", 5, kMoves);
        // The first server takes this best, so a client that looked at its state alone would have
        // nothing to send. The second server must get it all the same, since its boards have never
        // had it.
        run.Report(5, "level-1");
        run.Answer(200, R"({"score": 5, "best": 5, "rank": 1})");
        // Leaves a board of the first server in the store, for the last check to find gone.
        run.services->ShowLeaderboard("level-2");
        run.Answer(200, R"({"leaderboard": "level-2", "entries": [{"rank": 1, "player": 3, "name": "Ada", "score": 4}]})");
    }
    std::string error;
    GameRun other(store, *ParseServicesAddress("https://scores.example.org", error));
    other.services->Authenticate(nullptr);
    ASSERT_EQ(other.sent.size(), 1u);
    EXPECT_EQ(other.sent[0].request.path, "/v1/players") << "a new player: the old token stays with its server";
    EXPECT_EQ(other.sent[0].request.token, "");
    other.Answer(201, kPlayerAnswer);
    ASSERT_EQ(other.sent.size(), 1u) << "the best the old server had goes to the new one";
    EXPECT_EQ(other.SentBody()["leaderboard"], "level-1");
    EXPECT_EQ(store.GetString(std::string(ServicesRecords::kBoardKeyPrefix) + "level-2"), "")
        << "the old server's boards are not shown as this one's";
}

// Player 7 is the one kPlayerAnswer signs in, so the second row is the one marked "(you)".
const char* const kBoard = R"({"leaderboard": "level-1", "entries": [
    {"rank": 1, "player": 3, "name": "Ada", "score": 4},
    {"rank": 2, "player": 7, "name": "Player 7", "score": 5},
    {"rank": 3, "player": 9, "name": "Grace", "score": 6}]})";

TEST(OnlineGameServices, TheLeaderboardShowsTheServersBoardAndTheLastOneSeenOffline) {
    MemoryStore store;
    GameRun run(store);
    run.services->ShowLeaderboard("level-1");
    EXPECT_FALSE(run.services->ShownLeaderboard()) << "signed out: nothing to show";
    run.SignInAsNewPlayer();

    // The id holds a space and a slash on purpose. They must travel as %20 and %2F, or the slash
    // would split the path into one more part. The 7 in "around" is the signed-in player's id.
    run.services->ShowLeaderboard("level 1/x");
    ASSERT_EQ(run.sent.size(), 1u);
    EXPECT_EQ(run.sent[0].request.method, "GET");
    EXPECT_EQ(run.sent[0].request.path, "/game/v1/leaderboards/level%201%2Fx?top=10&around=7");
    EXPECT_EQ(run.services->screen().Lines().at(2), OnlineGameServices::kLoadingText);
    run.Answer(0);
    EXPECT_EQ(run.services->screen().Lines().at(2), OnlineGameServices::kOfflineEmptyText);

    run.services->ShowLeaderboard("level-1");
    run.Answer(200, kBoard);
    const std::vector<std::string> shown{"Leaderboard", "level-1", "1. Ada 4", "2. Player 7 5 (you)", "3. Grace 6",
                                         "Tap to close"};
    EXPECT_EQ(run.services->screen().Lines(), shown);

    run.services->ShowLeaderboard("level-1");
    EXPECT_EQ(run.services->screen().Lines(), shown) << "the board kept shows while the new one loads";
    run.Answer(0);
    std::vector<std::string> offline = shown;
    // The note belongs under the rows and above "Tap to close", hence the place before the last
    // element.
    offline.insert(offline.end() - 1, OnlineGameServices::kOfflineNote);
    EXPECT_EQ(run.services->screen().Lines(), offline);

    run.services->KeepSolution("level-1", 2, kMoves);
    run.services->ShowLeaderboard("level-1");
    run.sent.clear();  // the score and the board, left unanswered
    EXPECT_EQ(run.services->screen().Lines().at(5), "Your best of 2 moves is waiting to be sent");
}

// A day's board tells how many met its par, under the rows; a level's board, or a par that is not a
// whole number of moves, tells nothing.
TEST(OnlineGameServices, ADailyBoardSaysHowManySolvedItAtPar) {
    // The cases cover the plural and the singular of both "players" and "moves", and the wording
    // for none. Then come a board without par, a par given as text and a negative count, which
    // must all give no note.
    const struct {
        const char* facts;
        const char* note;  // nullptr: no note
    } cases[] = {
        {R"(, "par": 7, "atPar": 3)", "3 players solved it at par (7 moves)"},
        {R"(, "par": 7, "atPar": 1)", "1 player solved it at par (7 moves)"},
        {R"(, "par": 1, "atPar": 0)", "No one has solved it at par (1 move) yet"},
        {"", nullptr},
        {R"(, "par": "7", "atPar": 3)", nullptr},
        {R"(, "par": 7, "atPar": -1)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facts);
        MemoryStore store;
        GameRun run(store);
        run.SignInAsNewPlayer();
        run.services->ShowLeaderboard("quorvel.daily.2027-01-05");
        // The facts are pasted in right after the entries, so each text that is not empty begins
        // with its own comma.
        const std::string board = std::string(R"({"leaderboard": "quorvel.daily.2027-01-05", "entries": [)") +
                                  R"({"rank": 1, "player": 3, "name": "Ada", "score": 6}])" + c.facts + "}";
        run.Answer(200, board.c_str());
        std::vector<std::string> shown{"Leaderboard", "quorvel.daily.2027-01-05", "1. Ada 6"};
        if (c.note) shown.push_back(c.note);
        shown.push_back("Tap to close");
        EXPECT_EQ(run.services->screen().Lines(), shown);
    }
}

TEST(OnlineGameServices, TheBoardIsShownByRankEachEntryOnceAndTiesInTheAnswersOrder) {
    // The top and the entries around the player come in one answer and may overlap.
    const struct {
        // The first answer has six entries with ranks 3, 1, 2, 2, 1, 3. Players 3 and 9 come twice
        // and are shown once, which leaves four rows. Both at rank 2 stay in the answer's order,
        // and the second answer turns that order round to prove it. Player 7 has no name in either
        // and is shown as "You".
        const char* answer;
        std::vector<std::string> rows;
    } cases[] = {
        {R"({"leaderboard": "level-1", "entries": [{"rank": 3, "player": 9, "name": "Grace", "score": 6},
            {"rank": 1, "player": 3, "name": "Ada", "score": 4}, {"rank": 2, "player": 7, "score": 5},
            {"rank": 2, "player": 8, "name": "Bob", "score": 5}, {"rank": 1, "player": 3, "name": "Ada", "score": 4},
            {"rank": 3, "player": 9, "name": "Grace", "score": 6}]})",
         {"1. Ada 4", "2. You 5 (you)", "2. Bob 5", "3. Grace 6"}},
        {R"({"leaderboard": "level-1", "entries": [{"rank": 2, "player": 8, "name": "Bob", "score": 5},
            {"rank": 2, "player": 7, "score": 5}, {"rank": 1, "player": 3, "name": "Ada", "score": 4}]})",
         {"1. Ada 4", "2. Bob 5", "2. You 5 (you)"}},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        GameRun run(store);
        run.SignInAsNewPlayer();
        run.services->ShowLeaderboard("level-1");
        run.Answer(200, c.answer);
        const auto lines = run.services->screen().Lines();
        // Has to stop the test here: with fewer lines, the range below would run past the end of
        // the vector.
        ASSERT_GE(lines.size(), 2 + c.rows.size()) << c.answer;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + static_cast<std::ptrdiff_t>(c.rows.size())),
                  c.rows)
            << c.answer;
    }
}

TEST(OnlineGameServices, AnAnswerForAnotherBoardOrOfTheWrongShapeIsNotShown) {
    MemoryStore store;
    GameRun run(store);
    run.SignInAsNewPlayer();
    // In turn: an answer for another board, an array where an object belongs, broken JSON, and an
    // object without entries. None is kept either, since each round still finds no board to fall
    // back on.
    for (const char* answer : {R"({"leaderboard": "level-2", "entries": []})", "[]", "{", R"({"leaderboard": "level-1"})"}) {
        run.services->ShowLeaderboard("level-1");
        run.Answer(200, answer);
        EXPECT_EQ(run.services->screen().Lines().at(2), OnlineGameServices::kOfflineEmptyText) << answer;
    }
    // A 404 is a real answer about this board, so it has its own text and is not shown as being
    // offline.
    run.services->ShowLeaderboard("level-9");
    run.Answer(404, R"({"error": "no level has this leaderboard id"})");
    EXPECT_EQ(run.services->screen().Lines().at(2), OnlineGameServices::kUnknownText);
    run.services->ShowLeaderboard("level-1");
    // The first entry has its rank as text and the second is no object, so both are dropped while
    // the third stays. Its missing name leaves two spaces in "1.  4"; only the player's own row
    // gets "You" instead.
    run.Answer(200, R"({"leaderboard": "level-1", "entries": [{"rank": "1"}, 5, {"rank": 1, "player": 3, "score": 4}]})");
    EXPECT_EQ(run.services->screen().Lines().at(2), "1.  4") << "only the entries that are whole; a missing name is empty";
}


// The smallest body that counts as a score taken. The tests use it for any board, as it does not
// name one.
const char* const kTaken = R"({"score": 3, "best": 3, "rank": 1})";

// Keeps a best for each id and lets the server take each one.
void SendAndTake(GameRun& run, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        run.services->KeepSolution(id, 3, kMoves);
        run.Report(3, id);
        // A failed ASSERT leaves this helper only, and the calling test goes on. Exactly one
        // request also means that the one before was settled, so the answer below goes to this
        // id's score.
        ASSERT_EQ(run.sent.size(), 1u) << id;
        run.Answer(200, kTaken);
    }
}

TEST(OnlineGameServices, AfterAnUnknownTokenTheNewPlayerIsSentEveryBestTheOldOneHad) {
    MemoryStore store;
    GameRun run(store);
    run.SignInAsNewPlayer();
    SendAndTake(run, {"level-1", "level-2"});
    run.services->KeepSolution("level-3", 3, kMoves);
    run.Report(3, "level-3");
    run.Answer(401, R"({"error": "unknown token"})");
    // Two bests were already taken and the third was on its way. The 401 puts the first two back
    // to unsent, which makes three.
    EXPECT_EQ(run.services->UnsentScores(), 3) << "the old player's board entries are not the new one's";
    run.services->Authenticate(nullptr);
    run.Answer(201, R"({"player": 8, "token": "new-token", "name": "Player 8"})");
    std::set<std::string> boards;
    // Scores go one at a time, each answer bringing out the next, so the loop ends when nothing is
    // left to send. The boards are gathered in a set because their order is not part of the rule.
    while (!run.sent.empty()) {
        EXPECT_EQ(run.sent[0].request.token, "new-token");
        boards.insert(run.SentBody()["leaderboard"].get<std::string>());
        run.Answer(200, kTaken);
    }
    EXPECT_EQ(boards, (std::set<std::string>{"level-1", "level-2", "level-3"}));
    EXPECT_EQ(run.services->UnsentScores(), 0);
}

TEST(OnlineGameServices, AnUnknownTokenMakesANewPlayerAtOnceButNotTwiceInARow) {
    MemoryStore store;
    GameRun run(store);
    run.SignInAsNewPlayer();
    run.services->KeepSolution("level-1", 3, kMoves);
    run.Report(3, "level-1");
    run.Answer(401);
    ASSERT_EQ(run.sent.size(), 1u) << "the player stays signed in, as a new player";
    EXPECT_EQ(run.sent[0].request.path, "/game/v1/players");
    run.Answer(201, R"({"player": 8, "token": "new-token"})");
    EXPECT_TRUE(run.services->IsAuthenticated());
    ASSERT_EQ(run.sent.size(), 1u);
    EXPECT_EQ(run.sent[0].request.token, "new-token");
    // This token has not yet been taken by any request when it is refused, so no third player is
    // made. The client signs out and keeps the score for later.
    run.Answer(401);
    EXPECT_TRUE(run.sent.empty()) << "a server that refuses every new token is not sent new players for ever";
    EXPECT_FALSE(run.services->IsAuthenticated());
    EXPECT_EQ(run.services->UnsentScores(), 1);

    run.services->Authenticate(nullptr);  // by hand: the player asks again
    // Two answers are needed: the first grants the player, whose unsent best then goes out by
    // itself, and the second takes that best. With it the third token has proved good, so the 401
    // further down may make a new player again.
    run.Answer(201, R"({"player": 9, "token": "third-token"})");
    run.Answer(200, kTaken);
    EXPECT_EQ(run.services->UnsentScores(), 0);
    run.services->KeepSolution("level-2", 3, kMoves);
    run.Report(3, "level-2");
    run.Answer(401);
    EXPECT_EQ(run.sent.size(), 1u) << "a token the server took once is renewed again";
}

// Like Loopback, for any address the parser accepts. The addresses used with it have no path, so
// requests begin at "/v1".
ServicesAddress At(const char* url) {
    std::string error;
    return *ParseServicesAddress(url, error);
}

TEST(OnlineGameServices, EachServerKeepsItsOwnPlayerAndTheSameMachineIsOneServer) {
    MemoryStore store;
    {
        GameRun first(store, At("http://127.0.0.1:8080"));
        first.SignInAsNewPlayer();
        SendAndTake(first, {"level-1"});
    }
    {
        GameRun other(store, At("https://scores.example.org"));
        other.services->Authenticate(nullptr);
        ASSERT_EQ(other.sent.size(), 1u);
        EXPECT_EQ(other.sent[0].request.token, "") << "the first server's token stays with it";
        other.Answer(201, R"({"player": 40, "token": "other-token"})");
        ASSERT_EQ(other.sent.size(), 1u);
        EXPECT_EQ(other.sent[0].request.token, "other-token");
        other.Answer(200, kTaken);
    }
    {
        // The slash at the end makes no other server. The best was last taken by the second
        // server, so it counts as unsent here and goes again, under the first player's token.
        GameRun back(store, At("http://127.0.0.1:8080/"));
        EXPECT_EQ(back.SignIn(), true) << "no new player";
        ASSERT_EQ(back.sent.size(), 1u) << "the best sent again, as the same submission";
        EXPECT_EQ(back.sent[0].request.path, "/v1/scores");
        EXPECT_EQ(back.sent[0].request.token, "s3cret-token");
        back.Answer(200, kTaken);
    }
    for (const char* same : {"http://localhost:8080", "http://LocalHost:8080"}) {
        GameRun back(store, At(same));
        EXPECT_EQ(back.SignIn(), true) << same;
        EXPECT_TRUE(back.sent.empty()) << same << ": the same server, which has the best";
        back.services->ShowLeaderboard("level-1");
        ASSERT_EQ(back.sent.size(), 1u) << same;
        EXPECT_EQ(back.sent[0].request.token, "s3cret-token") << same;
    }
    // Every token in this test has the word "token" in its text, which is how the search finds
    // them under whatever key they were kept. A new token added here has to keep to that.
    for (const auto& [key, value] : store.entries()) {
        const auto* text = std::get_if<std::string>(&value);
        if (text && text->find("token") != std::string::npos) {
            EXPECT_TRUE(ServicesRecords::IsSecret(key)) << key << ": a token the dump would show";
        }
    }
    // 443 is the port https uses when none is given, so this is the second server again and its
    // player must be found.
    GameRun other(store, At("https://scores.example.org:443"));
    EXPECT_EQ(other.SignIn(), true) << "the second server's player is kept too";
    other.services->ShowLeaderboard("level-1");
    EXPECT_EQ(other.sent.at(0).request.token, "other-token");
}

TEST(OnlineGameServices, AStoreOfAnEarlierGameKeepsItsPlayer) {
    MemoryStore store(StoreEntries{{ServicesRecords::kServerKey, std::string("http://localhost:8080")},
                                   {ServicesRecords::kPlayerKey, std::string("7")},
                                   {ServicesRecords::kNameKey, std::string("Player 7")},
                                   {ServicesRecords::kTokenKey, std::string("s3cret-token")}});
    GameRun run(store, At("http://127.0.0.1:8080"));
    EXPECT_EQ(run.SignIn(), true);
    EXPECT_TRUE(run.sent.empty()) << "no new player";
    EXPECT_EQ(store.GetString(ServicesRecords::kTokenKey), "s3cret-token");
}

TEST(OnlineGameServices, EachRetryWaitsTwiceAsLongUpToAMinute) {
    MemoryStore store;
    GameRun run(store);
    run.SignInAsNewPlayer();
    run.services->KeepSolution("level-1", 3, kMoves);
    run.Report(3, "level-1");
    // For the wait of 2 s: the answer's step, 1.9 s and 0.02 s make 1.94 s, and nothing may be
    // sent. Another 0.2 s makes 2.14 s, and the next frame must find the request. The second 60
    // shows that the wait has stopped doubling.
    for (const float wait : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 60.0f, 60.0f}) {
        run.Answer(503);
        run.Frame(wait - 0.1f);
        run.Frame();
        EXPECT_TRUE(run.sent.empty()) << "sent again before " << wait << " s";
        run.Frame(0.2f);
        run.Frame();
        ASSERT_EQ(run.sent.size(), 1u) << "not sent again after " << wait << " s";
    }
    run.Answer(200, kTaken);
    // A new score after one was taken: it fails once and must go again after about 2 s, not after
    // the 60 s reached above.
    run.services->KeepSolution("level-2", 3, kMoves);
    run.Report(3, "level-2");
    run.Answer(0);
    run.Frame(2.1f);
    run.Frame();
    EXPECT_EQ(run.sent.size(), 1u) << "an answer starts the waits again from the first";
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(OnlineGameServicesNames, ANewPlayerIsAskedForANameOnceAndTheNameChangeIsKept) {
    MemoryStore store;
    {
        GameRun run(store);
        EXPECT_FALSE(run.services->AsksForName()) << "no player yet";
        run.SignInAsNewPlayer();
        EXPECT_TRUE(run.services->AsksForName());
        EXPECT_EQ(run.services->PlayerName(), "Player 7");
        EXPECT_EQ(run.services->PlayerId(), "7");
        std::optional<std::string> refusal;
        // The callback gets the words of the refusal, and an empty text when the name was taken.
        // The optional tells that apart from no callback yet.
        run.services->ChangeName("Ann", [&](const std::string& words) { refusal = words; });
        ASSERT_EQ(run.sent.size(), 1u);
        EXPECT_EQ(run.sent[0].request.method, "PATCH");
        EXPECT_EQ(run.sent[0].request.path, "/game/v1/players/me");
        EXPECT_EQ(run.sent[0].request.token, "s3cret-token");
        EXPECT_EQ(run.SentBody()["name"], "Ann");
        run.Answer(200, R"({"player": 7, "name": "Ann"})");
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(run.services->PlayerName(), "Ann");
        // Changing the name does not settle the question by itself. NameAsked does, and it is kept
        // in the store, so the restart below does not ask again.
        EXPECT_TRUE(run.services->AsksForName()) << "until the page says it asked";
        run.services->NameAsked();
        EXPECT_FALSE(run.services->AsksForName());
    }
    GameRun restart(store);
    EXPECT_EQ(restart.SignIn(), true);
    EXPECT_FALSE(restart.services->AsksForName()) << "asked once";
    EXPECT_EQ(restart.services->PlayerName(), "Ann");
}

TEST(OnlineGameServicesNames, ARefusedNameIsSaidInTheServersWordsAndKeepsTheOldName) {
    struct Case {
        int status;
        std::string body;
        std::string words;
    };
    // The words are the server's own when the body has an error text. Without one they name the
    // status, and status 0 has a sentence of its own. The last case shows that a 200 with a body
    // that is not the contract's changes no name.
    for (const Case& c : std::vector<Case>{
             {409, R"({"error": "the name \"Ann\" is another player's; choose another"})",
              "the name \"Ann\" is another player's; choose another"},
             {422, R"({"error": "the name has no visible character"})", "the name has no visible character"},
             {0, "", "The server did not answer; try again"},
             {502, "<html>bad gateway</html>", "The server refused the name (502)"},
             {200, "<html>a portal</html>", "The server refused the name (200)"},
         }) {
        MemoryStore store;
        GameRun run(store);
        run.SignInAsNewPlayer();
        std::optional<std::string> refusal;
        run.services->ChangeName("Ann", [&](const std::string& words) { refusal = words; });
        run.Answer(c.status, c.body);
        EXPECT_EQ(refusal, c.words) << c.status;
        EXPECT_EQ(run.services->PlayerName(), "Player 7") << c.status;
        EXPECT_EQ(store.GetString(ServicesRecords::kNameKey), "Player 7") << c.status;
    }
    MemoryStore store;
    GameRun signedOut(store);
    std::optional<std::string> refusal;
    signedOut.services->ChangeName("Ann", [&](const std::string& words) { refusal = words; });
    // No frame or step has run since the call: signed out, the refusal comes from within
    // ChangeName itself.
    EXPECT_EQ(refusal, "Sign in to choose a name");
    EXPECT_TRUE(signedOut.sent.empty());
}

// A server that forgot the player (401) makes a new one at once: the name chosen goes with it,
// unless the server refuses it now, when the new player is asked again.
TEST(OnlineGameServicesNames, ANewPlayerAfterAnUnknownTokenKeepsTheNameChosen) {
    for (const bool taken : {false, true}) {
        MemoryStore store;
        GameRun run(store);
        run.SignInAsNewPlayer();
        run.services->ChangeName("Ann", [](const std::string&) {});
        run.Answer(200, R"({"player": 7, "name": "Ann"})");
        // Settles the question for the first player, so that AsksForName at the end can be true
        // only because the name was lost.
        run.services->NameAsked();
        run.services->KeepSolution("level-1", 3, kMoves);
        run.Report(3, "level-1");
        run.Answer(401, R"({"error": "unknown token"})");
        ASSERT_EQ(run.sent.size(), 1u);
        EXPECT_EQ(run.sent[0].request.path, "/game/v1/players");
        EXPECT_EQ(run.SentBody()["name"], "Ann");
        if (taken) {
            // The refusal must not leave the game without a player, so a second request follows at
            // once with no name in it, and the server's default is used.
            run.Answer(409, R"({"error": "the name \"Ann\" is another player's; choose another"})");
            ASSERT_EQ(run.sent.size(), 1u) << "then a player with the default";
            EXPECT_FALSE(run.SentBody().contains("name"));
            run.Answer(201, R"({"player": 8, "token": "new-token", "name": "Player 8"})");
        } else {
            run.Answer(201, R"({"player": 8, "token": "new-token", "name": "Ann"})");
        }
        EXPECT_EQ(run.services->PlayerName(), taken ? "Player 8" : "Ann") << taken;
        // With the name refused the new player has only "Player 8" and is asked again; with "Ann"
        // carried over there is nothing to ask.
        EXPECT_EQ(run.services->AsksForName(), taken) << taken;
    }
}

}  // namespace
}  // namespace qv
