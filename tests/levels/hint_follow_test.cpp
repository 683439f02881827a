// Hints on the shipped levels, played through the game session as a player would: pressing H once
// and turning the ringed square as the ring moves on solves the first ten levels, from their starts
// and from positions off the way, in the moves the first hint said; the way stays on larger boards
// too, one move fewer each turn; it goes when another square turns, on undo or when asked off, and
// an answer for a board that moved meanwhile is never shown; and a solve that took hints records
// no best and posts no score.
#include "engine/store.h"
#include "game/progress/game_status_storage.h"
#include "session/game_content.h"
#include "session/game_session.h"
#include "tests/json_test_io.h"
#include "tests/levels/shipped_levels_fixture.h"
#include "tools/level_editor/level_facts.h"
#include "game/solver/budgets.h"
#include "tools/level_editor/solver.h"

namespace qv::test {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLevelsFollowed = 10;
constexpr int kFramesForAHint = 120;  // the largest of these boards needs a few frames at most

class HintedGame {
public:
    HintedGame(MemoryStore& store, int level) {
        store.SetInt(GameStatusStorage::LastPlayedPuzzleKey, level);
        std::string error;
        auto scenes = LoadGameContent(kDataDir.string(), error);
        EXPECT_TRUE(scenes) << error;
        game = std::make_unique<GameSession>(std::move(*scenes), store, 1080, 1920);
        Seconds(0.7f);  // the main scene, the level, its entry animation
        // A long board's dots rise for longer: until they rest, a turn would not count.
        for (int k = 0; k < 120 && !Dump()["board"]["playerCanMove"].get<bool>(); ++k) Seconds(kFrame);
    }

    void Seconds(float s, const std::vector<InputEvent>& first = {}) {
        for (int k = 0; k < static_cast<int>(s * 60 + 0.5f); ++k)
            game->StepFrame(kFrame, k == 0 ? first : std::vector<InputEvent>{});
    }
    void Turn(int i, int j) {
        InputEvent e;
        e.kind = InputEvent::Kind::Cell;
        e.i = i;
        e.j = j;
        Seconds(0.5f, {e});
    }
    static InputEvent KeyH() {
        InputEvent h;
        h.kind = InputEvent::Kind::Key;
        h.key = {Key::H};
        return h;
    }
    // The hint on screen: [i, j, movesLeft], or nothing.
    std::optional<std::array<int, 3>> Shown() {
        const auto hint = Dump()["hint"];
        if (hint.is_null()) return std::nullopt;
        return std::array<int, 3>{hint["square"][0].get<int>(), hint["square"][1].get<int>(), hint["movesLeft"].get<int>()};
    }
    // Presses H and waits for the hint.
    std::optional<std::array<int, 3>> AskForHint() {
        game->StepFrame(kFrame, {KeyH()});
        for (int k = 0; k < kFramesForAHint; ++k) {
            if (const auto hint = Shown()) return hint;
            game->StepFrame(kFrame, {});
        }
        return std::nullopt;
    }
    // Asks once, then turns the ringed square as the ring moves on, for up to `most` moves or to
    // the end; returns the moves the first hint said, and counts the moves made.
    int Follow(int& moves, int most = 1000) {
        moves = 0;
        const auto first = AskForHint();
        if (!first) {
            ADD_FAILURE() << "no hint";
            return 0;
        }
        const int said = (*first)[2];
        while (!Dump()["puzzleSolved"].get<bool>() && moves < most) {
            const auto hint = Shown();
            if (!hint) {
                ADD_FAILURE() << "the ring went after " << moves << " moves, before the level was solved";
                return said;
            }
            EXPECT_EQ((*hint)[2], said - moves) << "each ringed turn leaves one move fewer";
            Turn((*hint)[0], (*hint)[1]);
            ++moves;
            if (moves > said) {
                ADD_FAILURE() << "more moves than the first hint said";
                return said;
            }
        }
        return said;
    }
    int FollowToTheEnd(int& moves) {
        const int said = Follow(moves);
        EXPECT_TRUE(Dump()["hint"].is_null()) << "no ring on a solved board";
        return said;
    }
    Json Dump() { return game->Dump(); }

    std::unique_ptr<GameSession> game;
};

TEST(Hints, FollowedFromTheStartSolveTheFirstLevelsInTheirPar) {
    const auto levels = ShippedLevels();
    ASSERT_GE(levels.size(), static_cast<std::size_t>(kLevelsFollowed));
    for (int k = 0; k < kLevelsFollowed; ++k) {
        SCOPED_TRACE(levels[static_cast<std::size_t>(k)].filename().string());
        MemoryStore store;
        HintedGame game(store, PuzzleLoadManager::MinLevelId + k);
        const int par = game.Dump()["par"].get<int>();
        int moves = 0;
        const int said = game.FollowToTheEnd(moves);
        EXPECT_EQ(said, par) << "these levels' par is proved, and so is the hint";
        EXPECT_EQ(moves, said);
        EXPECT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
    }
}

// Two turns of squares the way does not start with, then hints: a new way from there.
TEST(Hints, FollowedFromOffTheWaySolveTheFirstLevels) {
    const auto levels = ShippedLevels();
    for (int k = 0; k < kLevelsFollowed; ++k) {
        SCOPED_TRACE(levels[static_cast<std::size_t>(k)].filename().string());
        MemoryStore store;
        HintedGame game(store, PuzzleLoadManager::MinLevelId + k);
        const auto first = game.AskForHint();
        ASSERT_TRUE(first);
        game.game->StepFrame(kFrame, {HintedGame::KeyH()});
        EXPECT_FALSE(game.Shown()) << "asked again, the hint goes";
        EXPECT_EQ(game.AskForHint(), first) << "and asked once more it is back at once, the same";
        const auto facts = editor::Measure(*editor::LevelSession::Open(levels[static_cast<std::size_t>(k)]), false);
        std::vector<editor::Cell> off;  // two squares the way does not start with
        for (const editor::Cell square : facts.start.TurnableSquares())
            if ((square.i != (*first)[0] || square.j != (*first)[1]) && off.size() < 2) off.push_back(square);
        for (const editor::Cell square : off) game.Turn(square.i, square.j);
        EXPECT_TRUE(game.Dump()["hint"].is_null()) << "a turn off the way takes the hint away";
        if (game.Dump()["puzzleSolved"].get<bool>()) continue;
        int moves = 0;
        const int said = game.FollowToTheEnd(moves);
        EXPECT_LE(moves, said);
        EXPECT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
    }
}

// Where the hint cannot always prove its way, following it must still count down one by one: a
// way forgotten after a turn would be searched again, and its count jump.
TEST(Hints, TheWayStaysOnTheLargestBoardsOneMoveFewerEachTurn) {
    for (const int level : {33, 46}) {
        SCOPED_TRACE("level " + std::to_string(level));
        MemoryStore store;
        HintedGame game(store, PuzzleLoadManager::MinLevelId + level - 1);
        int moves = 0;
        const int said = game.Follow(moves, 6);
        EXPECT_EQ(moves, 6);
        EXPECT_GE(said, game.Dump()["par"].get<int>());
        const auto hint = game.Shown();
        ASSERT_TRUE(hint);
        EXPECT_EQ((*hint)[2], said - moves);
        // A way longer than the proved par is not the shortest, and the words say so; one of par
        // moves from the start is.
        const std::string words = game.Dump()["texts"]["HintText"]["text"].get<std::string>();
        const std::string count = std::to_string((*hint)[2]) + " moves to go";
        EXPECT_EQ(words, (said > game.Dump()["par"].get<int>() ? "Hint: about " : "Hint: ") + count);
    }
}

TEST(Hints, GoOnUndoAndAnAnswerForABoardThatMovedIsNeverShown) {
    const auto levels = ShippedLevels();
    const int k = 9;
    const auto facts = editor::Measure(*editor::LevelSession::Open(levels[k]), false);
    MemoryStore store;
    HintedGame game(store, PuzzleLoadManager::MinLevelId + k);
    const auto first = game.AskForHint();
    ASSERT_TRUE(first);
    game.Turn((*first)[0], (*first)[1]);
    ASSERT_TRUE(game.Shown()) << "the ring moved on";
    InputEvent undo;
    undo.kind = InputEvent::Kind::Key;
    undo.key = {Key::Z};
    game.Seconds(0.5f, {undo});
    EXPECT_FALSE(game.Shown()) << "an undo takes the way away";
    EXPECT_EQ(game.Dump()["board"]["playerMovesNumber"].get<int>(), 0);

    // H, then a turn in the same frame, before any answer can show: the answer must be for the
    // board as it now stands, a first move of a shortest way from there. The start lies on the way
    // found before, whose hint shows at once: H is pressed one turn off it.
    editor::Cell off = facts.start.TurnableSquares().front();
    if (off.i == (*first)[0] && off.j == (*first)[1]) off = facts.start.TurnableSquares().back();
    game.Turn(off.i, off.j);
    InputEvent turn;
    turn.kind = InputEvent::Kind::Cell;
    turn.i = off.i;
    turn.j = off.j;
    game.Seconds(0.5f, {HintedGame::KeyH(), turn});
    editor::BoardState now = facts.start;
    now.Turn(off);
    now.Turn(off);
    const solver::SolveBudget quick{200'000, solver::kAuthoringBudget.search};  // quick in any build
    const solver::Solution fewest = editor::Shortest(now, quick);
    ASSERT_TRUE(fewest.proved);
    std::optional<std::array<int, 3>> hint = game.Shown();
    for (int frames = 0; !hint && frames < kFramesForAHint; ++frames) {
        game.Seconds(kFrame);
        hint = game.Shown();
    }
    ASSERT_TRUE(hint);
    EXPECT_EQ((*hint)[2], static_cast<int>(fewest.moves.size())) << "the count of the board as it stands";
    now.Turn({(*hint)[0], (*hint)[1]});
    EXPECT_EQ(static_cast<int>(editor::Shortest(now, quick).moves.size()), (*hint)[2] - 1) << "a square on a shortest way";
}

TEST(Hints, AHintedSolveRecordsNoBestAndPostsNoScore) {
    const auto levels = ShippedLevels();
    const int index = PuzzleLoadManager::MinLevelId + 4;
    const std::string best = std::string(GameStatusStorage::BestScoreKey) + std::to_string(index);
    const auto facts = editor::Measure(*editor::LevelSession::Open(levels[4]), true);
    ASSERT_TRUE(facts.solution && facts.solution->solved);
    for (const bool hinted : {false, true}) {
        SCOPED_TRACE(hinted ? "with hints" : "without");
        MemoryStore store;
        store.SetInt(GameStatusStorage::LoggedInGooglePlayKey, 1);  // signed in: a score would be posted
        HintedGame game(store, index);
        ASSERT_TRUE(game.Dump()["services"]["signedIn"].get<bool>());
        if (hinted) {
            int moves = 0;
            game.FollowToTheEnd(moves);
        } else {
            for (const editor::Cell square : facts.solution->moves) game.Turn(square.i, square.j);
        }
        ASSERT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
        game.Seconds(1.5f);
        const auto dump = game.Dump();
        const bool posted = dump["log"].dump().find("Update Score") != std::string::npos;
        EXPECT_EQ(posted, !hinted);
        EXPECT_EQ(store.GetInt(best), hinted ? 0 : static_cast<int>(facts.solution->moves.size()));
        EXPECT_EQ(store.GetInt(GameStatusStorage::LastFinishedPuzzleKey), index) << "the level counts as finished";
        EXPECT_EQ(dump["texts"]["PuzzleSolvedParText"]["text"], hinted ? "Solved with a hint" : "Perfect! Right on par");
    }
}

// Four turns of one square change nothing but the count: the same solve, four moves over par.
TEST(Par, TheSolvedScreenSaysHowTheSolveComparesWithIt) {
    const auto levels = ShippedLevels();
    const auto facts = editor::Measure(*editor::LevelSession::Open(levels[4]), true);
    ASSERT_TRUE(facts.solution && facts.solution->solved);
    MemoryStore store;
    HintedGame game(store, PuzzleLoadManager::MinLevelId + 4);
    const int par = game.Dump()["par"].get<int>();
    EXPECT_EQ(par, static_cast<int>(facts.solution->moves.size()));
    EXPECT_EQ(game.Dump()["texts"]["BestScoreText"]["text"], "Best: -   Par: " + std::to_string(par));
    const editor::Cell first = facts.solution->moves.front();
    for (int k = 0; k < 4; ++k) game.Turn(first.i, first.j);
    for (const editor::Cell square : facts.solution->moves) game.Turn(square.i, square.j);
    ASSERT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
    EXPECT_EQ(game.Dump()["texts"]["PuzzleSolvedParText"]["text"], std::to_string(par + 4) + " moves, 4 over par");
}

// A level's recorded way, read from its file: the squares turned, and whether par is proved.
struct RecordedWay {
    std::vector<std::array<int, 2>> squares;
    bool proved = false;
};

RecordedWay RecordedWayOf(const std::filesystem::path& file) {
    const Json level = ReadJsonFile(file.string())["level"];
    RecordedWay way;
    way.proved = level.contains("parProved") && level["parProved"].get<bool>();
    if (level.contains("solution")) {
        const Json& squares = level["solution"];
        for (std::size_t k = 0; k < squares.size(); ++k)
            way.squares.push_back({squares[k][0].get<int>(), squares[k][1].get<int>()});
    }
    return way;
}

// Where the solver could not prove par, the game never calls it par: the best's line and the solved
// screen speak of the best known. Where par is proved, its recorded way is the hint at once.
TEST(Par, AnUnprovedParIsCalledTheBestKnownAndAProvedWayIsTheHintAtOnce) {
    const auto levels = ShippedLevels();
    std::optional<std::size_t> unproved, proved;
    for (std::size_t k = 5; k < levels.size(); ++k) {
        const RecordedWay way = RecordedWayOf(levels[k]);
        if (way.squares.empty()) continue;
        if (!way.proved && !unproved) unproved = k;
        if (way.proved && !proved) proved = k;
    }
    ASSERT_TRUE(unproved && proved) << "the shipped set has levels of both kinds";

    {
        const RecordedWay way = RecordedWayOf(levels[*unproved]);
        MemoryStore store;
        HintedGame game(store, PuzzleLoadManager::MinLevelId + static_cast<int>(*unproved));
        const std::string count = std::to_string(way.squares.size());
        EXPECT_EQ(game.Dump()["texts"]["BestScoreText"]["text"], "Best: -   Best known: " + count);
        for (const auto& square : way.squares) game.Turn(square[0], square[1]);
        ASSERT_TRUE(game.Dump()["puzzleSolved"].get<bool>());
        EXPECT_EQ(game.Dump()["texts"]["PuzzleSolvedParText"]["text"], "Right on the best known");
    }
    {
        const RecordedWay way = RecordedWayOf(levels[*proved]);
        MemoryStore store;
        HintedGame game(store, PuzzleLoadManager::MinLevelId + static_cast<int>(*proved));
        game.Seconds(kFrame, {HintedGame::KeyH()});
        const auto shown = game.Shown();
        ASSERT_TRUE(shown) << "shown in the frame after H, with no search";
        EXPECT_EQ((*shown)[2], static_cast<int>(way.squares.size()));
        EXPECT_EQ((std::array<int, 2>{(*shown)[0], (*shown)[1]}), way.squares.front());
    }
}

}  // namespace
}  // namespace qv::test
