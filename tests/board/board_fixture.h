// Levels built in code for the board's tests: a world with a main camera, a MemoryStore and one
// level scene, stepped by a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store.h"
#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/dots/move_dot.h"
#include "game/progress/game_status_storage.h"

namespace qv {
class UIManager;
}

namespace qv::test {

inline constexpr float kFrame = 1.0f / 60;
inline constexpr int kLevelIndex = 3;

// A level drawn as rows from the top, one letter a cell: R(ed) B(lue) Y(ellow) G(reen) P(ink)
// U (purple); '.' is a hole. `movers` defaults to `squares`: a solved arrangement.
struct LevelSpec {
    std::vector<std::string> squares{};
    std::vector<std::string> movers{};
    int seed = 0;
    bool findSeed = false;
    std::vector<std::pair<int, int>> listedSquares{};  // cells whose square dot the seed search lists
    std::function<void(Object& boardObject)> author{};  // last touches before the level loads
    bool withScreen = false;  // a screen is there before the level starts
    bool withTemplates = false;  // Red dot templates for the editor, in an inactive object
};

// The child of `parent` standing at `position`, or null.
Object* ChildAt(const Object& parent, const Vec3& position);

DotColor ColorOfLetter(char letter);
char LetterOf(DotColor color);

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a world with the level and runs the frame in which the board is created.
    void Load(const LevelSpec& level, bool playing = true);
    // Loads and plays the entry animation to its end, so the player may move.
    void LoadSettled(const LevelSpec& level);
    void Step(int frames = 1);
    // Steps until every moving dot rests on its target (at most 5 seconds).
    void Settle();
    // Turns a square as the player does, then lets the dots arrive.
    void Move(int i, int j, bool undo = false);

    // The moving dots' colours, rows from the top, as the level strings are written.
    std::vector<std::string> Layout() const;
    std::vector<Dot*> MovingDots() const;  // column by column, row by row
    MoveDot& MoverOf(const Dot& dot) const { return *dot.object().GetComponent<MoveDot>(); }
    // A screen without its own set-up: just the moves text, reachable through UIManager::Instance.
    void AttachScreen();
    UIManager* Screen() const;
    std::string MovesText() const;

    MemoryStore store;
    GameStatusStorage::Binding storeBinding{store};
    std::unique_ptr<World> world;
    PuzzleMaker* board = nullptr;
    Object* camera = nullptr;

private:
    std::unique_ptr<Object> BuildLevel(const LevelSpec& level);
    Object* screenObject = nullptr;
};

}  // namespace qv::test
