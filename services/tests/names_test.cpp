// Players' names on each database: a name changed with the player's token, what names are
// refused, two players never on one name (case and invisible characters aside), and a database
// kept from before names were compared brought up to the rule without losing a player.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <map>

#include "services/auth/token.h"
#include "services/tests/service_fixture.h"

namespace qv::services::test {
namespace {

const LevelBoard& Small() { return *TestLevels().Find("test.small"); }

// Each player's name as the board shows it, once each has a score there.
std::map<std::int64_t, std::string> NamesOnBoard(ServerClient& server, const std::vector<Player>& players) {
    for (const Player& player : players) {
        const Answer scored = server.PostScore(player, "test.small", Solution(Small()), "names");
        if (scored.status != 200) throw std::runtime_error("no score for player " + std::to_string(player.id));
    }
    std::map<std::int64_t, std::string> names;
    const Answer board = server.Get("/v1/leaderboards/test.small?top=100");
    for (const Json& entry : board.body["entries"])
        names[entry["player"].get<std::int64_t>()] = entry["name"].get<std::string>();
    return names;
}

std::string Shown(std::int64_t player) { return "Player " + std::to_string(player); }

using NamesOnBoth = BothDatabases;

TEST_P(NamesOnBoth, APlayerChangesTheirNameWithTheirToken) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer();
    const Player bea = server.NewPlayer("Bea");
    const Answer renamed = server.Rename(ann, "  Annie  ");
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    EXPECT_EQ(renamed.body["player"], ann.id);
    EXPECT_EQ(renamed.body["name"], "Annie");
    EXPECT_EQ(NamesOnBoard(server, {ann, bea}), (std::map<std::int64_t, std::string>{{ann.id, "Annie"}, {bea.id, "Bea"}}));
    // A player may take their own name in another case, and their own default, typed or empty.
    EXPECT_EQ(server.Rename(bea, "BEA").status, 200);
    for (const std::string& own : {Shown(ann.id), std::string("player  ") + std::to_string(ann.id), std::string()}) {
        const Answer answer = server.Rename(ann, own);
        EXPECT_EQ(answer.status, 200) << own << answer.body;
        EXPECT_EQ(answer.body["name"], Shown(ann.id)) << own;
    }
    // The name given up is free again.
    EXPECT_EQ(server.Rename(bea, "Annie").status, 200);
}

TEST_P(NamesOnBoth, NoTwoPlayersShareANameCaseAndInvisiblesAside) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann Lee");
    const Player other = server.NewPlayer();
    for (const std::string& same : std::vector<std::string>{"ann lee", "ANN LEE", "Ann  Lee", "\uff21nn Lee" /* full-width A */,
                                    "A\u200bnn Lee", "Ann\u00a0Lee", Shown(ann.id)}) {
        const Answer answer = server.Rename(other, same);
        EXPECT_EQ(answer.status, 409) << same;
        EXPECT_NE(answer.body.dump().find("another player's"), std::string::npos) << same;
        EXPECT_EQ(server.Post("/v1/players", Json{{"name", same}}.dump()).status, 409) << same;
    }
    // No one's default but their own, even a player yet to come.
    EXPECT_EQ(server.Post("/v1/players", R"({"name": "Player 999"})").status, 409);
    EXPECT_EQ(server.Rename(other, "Player 999").status, 409);
    EXPECT_EQ(server.Rename(other, "Player 1st").status, 200);
    EXPECT_EQ(server.Rename(other, "Player -1").status, 200);
    EXPECT_EQ(NamesOnBoard(server, {ann}).at(ann.id), "Ann Lee");
}

TEST_P(NamesOnBoth, RefusesUnreadableNamesAndBadRequestsInWords) {
    RunningServer server(database->url());
    const Player ann = server.NewPlayer("Ann");
    struct Case {
        std::string body;
        int status;
    };
    const std::vector<Case> refused{
        {Json{{"name", "\u200b"}}.dump(), 422},
        {Json{{"name", "\u200b\u200d\u2060"}}.dump(), 422},
        {Json{{"name", "\u202e"}}.dump(), 422},
        {Json{{"name", "nnA\u202e"}}.dump(), 422},  // turns the rest of the row round
        {Json{{"name", "x\u2067y"}}.dump(), 422},
        {Json{{"name", "\u200fAnn"}}.dump(), 422},
        {Json{{"name", "\u3000\u2003"}}.dump(), 422},
        {Json{{"name", "\u0301\u0301"}}.dump(), 422},  // marks on nothing
        {Json{{"name", "\u2800"}}.dump(), 422},
        {Json{{"name", "tab\there"}}.dump(), 422},
        {Json{{"name", std::string(25, 'a')}}.dump(), 422},
        {R"({"name": 7})", 400},
        {R"({"name": null})", 400},
        {"{}", 400},
        {"not json", 400},
    };
    for (const Case& c : refused) {
        const Answer answer = server.Send("PATCH", "/v1/players/me", c.body, {{"Authorization", "Bearer " + ann.token}});
        EXPECT_EQ(answer.status, c.status) << c.body;
        EXPECT_TRUE(answer.body["error"].is_string()) << c.body;
    }
    // The new players' names are held to the same rules.
    EXPECT_EQ(server.Post("/v1/players", Json{{"name", "\u200b"}}.dump()).status, 422);
    // Names that draw are welcome, joiners and all.
    for (const char* fine : {"\U0001F469\u200D\U0001F52C", "Zo\u00eb", "\u05e9\u05dc\u05d5\u05dd", "e\u0301"})
        EXPECT_EQ(server.Rename(ann, fine).status, 200) << fine;
    EXPECT_EQ(server.Send("PATCH", "/v1/players/me", R"({"name": "X"})", {}).status, 401);
    EXPECT_EQ(server.Rename({0, NewToken()}, "X").status, 401);
    EXPECT_EQ(server.Post("/v1/players/me", R"({"name": "X"})", ann.token).status, 405);
}

TEST_P(NamesOnBoth, LimitsNameChangesPerAddress) {
    RunningServer server(database->url());
    const AddressLimits limits;
    const Player ann = server.NewPlayer();
    int changed = 0;
    while (changed < static_cast<int>(limits.signupBurst) + 10 && server.Rename(ann, "Ann" + std::to_string(changed)).status == 200)
        ++changed;
    EXPECT_LE(changed, static_cast<int>(limits.signupBurst));
    const Answer more = server.Rename(ann, "Ann");
    EXPECT_EQ(more.status, 429);
    EXPECT_GE(std::stoi(more.header("Retry-After")), 1);
}

// SQL run as it is on the test's database, as an earlier build would have left it.
void RunSql(const std::string& url, const std::string& sql) {
    if (url.starts_with("sqlite:")) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(url.substr(7).c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int done = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(done, SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
        return;
    }
    PGconn* db = PQconnectdb(url.c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK) << PQerrorMessage(db);
    PGresult* result = PQexec(db, sql.c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(db);
    PQclear(result);
    PQfinish(db);
}

TEST_P(NamesOnBoth, AnOldDatabaseWithOneNameTwiceKeepsEveryPlayer) {
    // The players table as builds before name keys made it, with names those builds let in.
    const bool sqlite = database->url().starts_with("sqlite:");
    const std::vector<std::string> names{"Ann", "ANN", "\uff22ob", "bob", "\u202eevil", "", "Player 2", "Cy"};
    std::vector<Player> players;
    std::string sql = std::string("CREATE TABLE players (id ") +
                      (sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY") +
                      ", name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE);";
    for (std::size_t k = 0; k < names.size(); ++k) {
        players.push_back({static_cast<std::int64_t>(k + 1), NewToken()});
        sql += "INSERT INTO players (name, token_hash) VALUES ('" + names[k] + "', '" + Sha256Hex(players.back().token) + "');";
    }
    RunSql(database->url(), sql);

    RunningServer server(database->url());
    // The first to take a name keeps it; the rest keep their tokens and show as their defaults.
    const std::map<std::int64_t, std::string> expected{{1, "Ann"}, {2, Shown(2)}, {3, "\uff22ob"}, {4, Shown(4)},
                                                       {5, Shown(5)}, {6, Shown(6)}, {7, Shown(7)}, {8, "Cy"}};
    EXPECT_EQ(NamesOnBoard(server, players), expected);
    EXPECT_EQ(server.Rename(players[3], "ann").status, 409) << "the rule holds from now on";
    EXPECT_EQ(server.Rename(players[3], "Bob").status, 409);
    EXPECT_EQ(server.Rename(players[1], "Ann B").status, 200);
    EXPECT_EQ(server.NewPlayer().id, 9);
}

TEST_P(NamesOnBoth, NamesAndTheirRuleSurviveARestart) {
    Player ann;
    {
        RunningServer server(database->url());
        ann = server.NewPlayer();
        ASSERT_EQ(server.Rename(ann, "Ann").status, 200);
    }
    RunningServer server(database->url());
    EXPECT_EQ(server.Post("/v1/players", R"({"name": "aNN"})").status, 409);
    EXPECT_EQ(NamesOnBoard(server, {ann}).at(ann.id), "Ann");
}

INSTANTIATE_TEST_SUITE_P(Databases, NamesOnBoth, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace qv::services::test
