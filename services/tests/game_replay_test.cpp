// The game and the server agree: the game in play, on its own shipped levels, shows the start the
// server replays from, and the movesList of its dump once it solves a level is a score the server
// counts, with the game's own move count.
#include <gtest/gtest.h>


#include "engine/store.h"
#include "game/progress/game_status_storage.h"
#include "services/tests/service_fixture.h"
#include "session/game_content.h"
#include "session/game_session.h"

namespace qv::services::test {
namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kData = std::string(QUORVEL_SOURCE_DIR) + "/data";

const LevelCatalog& Shipped() {
    static const LevelCatalog catalog = testkit::LoadCatalog(kData);
    return catalog;
}

// A level's start as the dump writes a board: rows from the top, colour names, null for a hole.
Json DumpRows(const ColorGrid& grid) {
    static const char* const kNames[] = {"Red", "Blue", "Yellow", "Green", "Pink", "Purple"};
    Json rows = Json::array();
    for (int j = grid.height() - 1; j >= 0; --j) {
        Json row = Json::array();
        for (int i = 0; i < grid.width(); ++i)
            row.push_back(grid.at(i, j) == 0 ? Json() : Json(kNames[grid.at(i, j) - 1]));
        rows.push_back(row);
    }
    return rows;
}

// The build list's file at `index`.
std::string SceneFile(int index) {
    return ReadJsonFile(kData + "/build_list.json")["scenes"][static_cast<std::size_t>(index)].get<std::string>();
}

const LevelBoard* LevelOfFile(const std::string& file) {
    for (const auto& [id, level] : Shipped().levels())
        if (level.file == file) return &level;
    return nullptr;
}

class PlayedLevel {
public:
    explicit PlayedLevel(int index) {
        store_.SetInt(GameStatusStorage::LastPlayedPuzzleKey, index);
        std::string error;
        auto scenes = LoadGameContent(kData, error);
        if (!scenes) throw std::runtime_error(error);
        game_ = std::make_unique<GameSession>(std::move(*scenes), store_, 1080, 1920);
        // The main scene, the level and its entry animation, which lasts longer on a wider board.
        for (int k = 0; k < 600 && !BoardTakesMoves(); ++k) Seconds(1.0f / 60);
    }
    bool BoardTakesMoves() {
        const Json board = Dump()["board"];
        return board.is_object() && board["playerCanMove"] == true;
    }
    void Seconds(float s, const std::vector<InputEvent>& first = {}) {
        for (int k = 0; k < static_cast<int>(s * 60 + 0.5f); ++k) game_->StepFrame(kFrame, k == 0 ? first : std::vector<InputEvent>{});
    }
    void Turn(board::Cell square) {
        InputEvent turn;
        turn.kind = InputEvent::Kind::Cell;
        turn.i = square.i;
        turn.j = square.j;
        Seconds(0.5f, {turn});
    }
    Json Dump() { return game_->Dump(); }

private:
    MemoryStore store_;
    std::unique_ptr<GameSession> game_;
};

TEST(GameAndServer, AgreeOnTheStartAndCountTheGamesSolve) {
    std::string why;
    std::optional<TestDatabase> database = TestDatabase::Make("sqlite", why);
    RunningServer server(database->url(), {}, {}, Shipped());
    const std::string token = server.NewPlayer("Headless").token;
    int counted = 0;
    // The first level, one further on, and the last shipped one.
    for (const int index : {3, 9, 3 + static_cast<int>(Shipped().size()) - 1}) {
        SCOPED_TRACE("level index " + std::to_string(index));
        PlayedLevel game(index);
        const Json dump = game.Dump();
        ASSERT_EQ(dump["level"], index);
        const LevelBoard* level = LevelOfFile(SceneFile(index));
        ASSERT_TRUE(level) << SceneFile(index);
        EXPECT_EQ(dump["board"]["moving"], DumpRows(level->start)) << "the game starts where the server replays from";
        EXPECT_EQ(dump["board"]["square"], DumpRows(level->squares));
        Moves moves;
        try {
            moves = Solution(*level);
        } catch (const std::exception&) {
            continue;  // too large a board for the solver: the start was compared
        }
        for (const board::Cell& square : moves) game.Turn(square);
        const Json solved = game.Dump();
        ASSERT_EQ(solved["puzzleSolved"], true);
        const Answer answer = server.Post("/v1/scores",
                                          Json{{"leaderboard", level->leaderboard},
                                               {"moves", solved["board"]["movesList"]},
                                               {"submission", "headless-" + std::to_string(index)}}
                                              .dump(),
                                          token);
        EXPECT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(answer.body["score"], solved["board"]["playerMovesNumber"]);
        ++counted;
    }
    EXPECT_GE(counted, 2) << "levels the solver solved, played and counted";
}

}  // namespace
}  // namespace qv::services::test
