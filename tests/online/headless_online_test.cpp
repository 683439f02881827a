// The headless game against a real quorvel-services on loopback: given the server, the game signs
// in by itself and a level solved online lands on the server's board; one solved while the server
// is down lands there, once, when it is back; the status line names the server.
#ifdef QUORVEL_SERVICES_BINARY  // a build with the game's binary and the server
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/json_test_io.h"
#include "tests/online/services_process.h"
#include "tests/unique_folder.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The first level (build index 3) and its board on the server.
constexpr const char* kLeaderboard = "quorvel.level.001";

// Turns the one square that solves the first level.
const char* const kSolve = "100 cell 0 1\n";
// A player the game just made is asked for a name: these runs keep the default.
const char* const kKeepDefaultName = "20 tap Canvas/Name/CancelButton\n";
// Opens the menu and taps its Sign in button (which signs out a player signed in).
const char* const kTapSignIn = "50 tap Canvas/MenuButton\n60 tap Canvas/MenuPanel/LeaderboardLogButton\n";

class HeadlessOnline : public ::testing::Test {
protected:
    fs::path dir = MakeUniqueFolder("quorvel-online-");
    fs::path db = dir / "services.sqlite";
    fs::path store = dir / "progress.store";

    void TearDown() override { fs::remove_all(dir); }

    // The dump of a headless run on the first level with `input`, online with `url` (offline
    // without one).
    Json Play(const std::string& url, const std::string& input, int frames = 200, bool keepDefaultName = true) {
        std::ofstream(dir / "input.txt") << (keepDefaultName ? kKeepDefaultName : "") << input;
        const fs::path dump = dir / "dump.json";
        const std::string online = url.empty() ? "" : " --services " + url;
        const std::string command = std::string("\"") + QUORVEL_BINARY + "\" --headless" + online +
                                    " --store \"" + store.string() + "\" --level 3 --frames " + std::to_string(frames) +
                                    " --input \"" + (dir / "input.txt").string() + "\" --dump \"" + dump.string() + "\"";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return ReadJsonFile(dump.string());
    }
    static Json Board(const ServicesProcess& server) {
        httplib::Client client("127.0.0.1", server.port());
        const auto answer = client.Get((std::string("/v1/leaderboards/") + kLeaderboard + "?top=100").c_str());
        return answer && answer->status == 200 ? ParsedJson(answer->body)["entries"] : Json();
    }
    static int EntriesOf(const Json& board, const std::string& player) {
        int count = 0;
        for (const Json& entry : board) count += std::to_string(entry["player"].get<long>()) == player;
        return count;
    }
};

TEST_F(HeadlessOnline, GivenAServerTheGameSignsInAndALevelSolvedIsOnItsBoard) {
    ServicesProcess server(db);
    ASSERT_NE(server.port(), 0) << "quorvel-services did not start";
    const Json dump = Play(server.url(), kSolve);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["services"]["signedIn"], true);
    EXPECT_EQ(dump["log"], ParsedJson(R"(["Update Score Success"])"));
    EXPECT_EQ(dump["services"]["unsentScores"], 0);
    EXPECT_EQ(dump["store"]["Quorvel.Services.Token"], "********") << "the token never shows";
    const std::string player = dump["store"]["Quorvel.Services.Player"].get<std::string>();

    const Json board = Board(server);
    ASSERT_EQ(board.size(), 1u) << board;
    EXPECT_EQ(std::to_string(board[0]["player"].get<long>()), player);
    EXPECT_EQ(board[0]["score"], dump["board"]["playerMovesNumber"]);
}

TEST_F(HeadlessOnline, ALevelSolvedWhileTheServerIsDownReachesItOnceWhenItIsBack) {
    std::string url, player;
    {
        ServicesProcess server(db);
        ASSERT_NE(server.port(), 0);
        url = server.url();
        // Signed in once; the game then signs in by itself at every start, with or without a server.
        const Json dump = Play(url, "", 30);
        player = dump["store"]["Quorvel.Services.Player"].get<std::string>();
    }
    const Json offline = Play(url, "100 cell 0 1\n");
    EXPECT_EQ(offline["puzzleSolved"], true);
    EXPECT_EQ(offline["services"]["signedIn"], true);
    EXPECT_EQ(offline["log"], ParsedJson(R"(["Update Score Fail"])"));
    EXPECT_EQ(offline["services"]["unsentScores"], 1) << "kept in the store";

    ServicesProcess back(db, std::stoi(url.substr(url.rfind(':') + 1)));
    ASSERT_NE(back.port(), 0) << "the port was taken meanwhile";
    const Json online = Play(url, "", 60);
    EXPECT_EQ(online["services"]["unsentScores"], 0);
    EXPECT_EQ(EntriesOf(Board(back), player), 1);
    Play(url, "", 60);
    const Json board = Board(back);
    EXPECT_EQ(EntriesOf(board, player), 1) << board;
    EXPECT_EQ(board[0]["score"], 1);
}

TEST_F(HeadlessOnline, ABestMadeWithNoServerAtAllGoesToTheFirstServerSignedInTo) {
    const Json offline = Play("", "100 cell 0 1\n");
    EXPECT_EQ(offline["puzzleSolved"], true);
    EXPECT_TRUE(offline["log"].empty()) << "nobody signed in: nothing reported";
    ServicesProcess server(db);
    ASSERT_NE(server.port(), 0);
    const Json online = Play(server.url(), "", 30);
    // Reported on the sign-in and again as the level starts; the server counts it once.
    EXPECT_FALSE(online["log"].empty());
    for (const Json& line : online["log"]) EXPECT_EQ(line, "Update Score Success");
    EXPECT_EQ(EntriesOf(Board(server), online["store"]["Quorvel.Services.Player"].get<std::string>()), 1);
}

// The first sign-in asks for a name with the server's default in the field; the server's refusal
// shows in its words and the page stays; the name taken shows on the board; the next start asks
// no more.
TEST_F(HeadlessOnline, TheFirstSignInAsksForANameAndShowsTheServersRefusal) {
    ServicesProcess server(db);
    ASSERT_NE(server.port(), 0);
    httplib::Client client("127.0.0.1", server.port());
    const auto ann = client.Post("/v1/players", R"({"name": "Ann"})", "application/json");
    ASSERT_TRUE(ann && ann->status == 201);
    std::string clear;  // the default, "Player 2", deleted a character a frame
    for (int k = 0; k < 8; ++k) clear += "20 key backspace\n";
    const Json asked = Play(server.url(), clear + "40 text \"ANN\"\n41 key enter\n", 60, false);
    ASSERT_TRUE(asked["namePage"].is_object()) << asked;
    EXPECT_EQ(asked["namePage"]["field"], "ANN");
    EXPECT_EQ(asked["namePage"]["message"], "The name \"ANN\" is another player's; choose another");
    EXPECT_EQ(asked["store"]["Quorvel.Services.Name"], "Player 2");

    // Asked again at the next start, from the name kept.
    const Json named = Play(server.url(), clear + "40 text \"Ana L\u00e9e\"\n41 key enter\n", 60, false);
    EXPECT_TRUE(named["namePage"].is_null()) << named["namePage"];
    EXPECT_EQ(named["store"]["Quorvel.Services.Name"], "Ana L\u00e9e");
    const Json again = Play(server.url(), kSolve, 200, false);
    EXPECT_TRUE(again["namePage"].is_null()) << "asked once";
    const Json board = Board(server);
    ASSERT_EQ(board.size(), 1u) << board;
    EXPECT_EQ(board[0]["name"], "Ana L\u00e9e");
    // The settings page's Name row opens the page on the name kept.
    const Json changing = Play(server.url(),
                               "50 tap Canvas/MenuButton\n60 tap Canvas/MenuPanel/SettingsButton\n70 tap Canvas/Settings/NameRow\n",
                               90, false);
    ASSERT_TRUE(changing["namePage"].is_object()) << changing;
    EXPECT_EQ(changing["namePage"]["field"], "Ana L\u00e9e");
}

TEST_F(HeadlessOnline, TheStatusLineNamesTheServerAndAfterASignOutSaysWhereToSignIn) {
    ServicesProcess server(db);
    ASSERT_NE(server.port(), 0);
    const std::string name = "127.0.0.1:" + std::to_string(server.port());
    const Json signedOut = Play(server.url(), kTapSignIn, 70);
    EXPECT_EQ(signedOut["services"]["signedIn"], false);
    EXPECT_EQ(signedOut["texts"]["SNSStatusLive"]["text"], name + ": logged out");

    const Json asked = Play(server.url(), "50 tap Canvas/MenuButton\n60 tap Canvas/MenuPanel/LeaderboardShareButton\n", 70);
    EXPECT_EQ(asked["services"]["signedIn"], false) << "signed out by hand: no sign-in by itself";
    EXPECT_EQ(asked["texts"]["SNSStatusLive"]["text"], "Tap Sign in to play on " + name);

    const Json signedIn = Play(server.url(), kTapSignIn, 70);
    EXPECT_EQ(signedIn["services"]["signedIn"], true);
    EXPECT_EQ(signedIn["texts"]["SNSStatusLive"]["text"], name + ": logged in");
}

// The moves of a run that ended mid-level come back with it, so the best of the solve finished in
// the next run holds them all: the server replays it from the level's start and takes it.
TEST_F(HeadlessOnline, ASolveFinishedAfterARestartIsReplayedWithTheMovesBeforeIt) {
    // Three turns of another square, which never solve the level, then the game ends.
    const Json first = Play("", "45 cell 0 0\n75 cell 0 0\n105 cell 0 0\n", 140);
    ASSERT_EQ(first["board"]["playerMovesNumber"], 3);
    ASSERT_FALSE(first["puzzleSolved"].get<bool>());
    ServicesProcess server(db);
    ASSERT_NE(server.port(), 0);
    // The fourth turn brings the start back; the one square that solves it follows.
    // Given a server, the game signs in by itself.
    const Json online = Play(server.url(), "100 cell 0 0\n130 cell 0 1\n", 240);
    ASSERT_TRUE(online["puzzleSolved"].get<bool>());
    EXPECT_EQ(online["board"]["playerMovesNumber"], 5);
    EXPECT_EQ(online["log"], ParsedJson(R"(["Update Score Success"])"));
    const Json board = Board(server);
    ASSERT_EQ(board.size(), 1u) << board;
    EXPECT_EQ(board[0]["score"], 5);
}

}  // namespace
}  // namespace qv::test
#endif
