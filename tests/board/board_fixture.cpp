/*
 * Turns levels written as letter rows into a running world and drives it frame by frame. Load
 * makes the world, the camera and a scene list whose last entry calls BuildLevel, which also sets
 * `board`; the pointer is therefore usable only once Load has run. LoadSettled, Settle and Move
 * step until the board accepts a move, and Layout reads the result back in the same letter form.
 * UIManager::Instance outlives a single test, so it is reset before and after each one.
 */
#include "tests/board/board_fixture.h"

#include <stdexcept>

#include "engine/camera.h"
#include "engine/ui.h"
#include "game/board/camera_size.h"
#include "game/board/dot_factory.h"
#include "game/screen/ui_manager.h"

namespace qv::test {

namespace {
// The order must follow the values of DotColor, because both conversions use the index as the enum
// value: Y stands at 2 and becomes DotColor(2).
constexpr std::string_view kLetters = "RBYGPU";
}

DotColor ColorOfLetter(char letter) {
    const size_t k = kLetters.find(letter);
    if (k == std::string_view::npos) throw std::invalid_argument("no colour letter");
    return static_cast<DotColor>(k);
}

char LetterOf(DotColor color) {
    const auto k = static_cast<size_t>(color);
    return k < kLetters.size() ? kLetters[k] : '?';
}

Object* ChildAt(const Object& parent, const Vec3& position) {
    // Positions are compared exactly and only direct children are searched. The layers differ in
    // z, so a cell's square dot and moving dot are told apart.
    for (const auto& child : parent.children())
        if (child->position == position) return child.get();
    return nullptr;
}

void BoardTest::SetUp() { UIManager::Instance.Reset(); }

void BoardTest::TearDown() {
    // Cleared before the world goes, because the screen it refers to belongs to that world.
    UIManager::Instance.Reset();
    world.reset();
}

std::unique_ptr<Object> BoardTest::BuildLevel(const LevelSpec& level) {
    // Both layouts are indexed with the size of `squares`, and the width comes from its first row,
    // so all rows need that length and `movers` must have the same shape.
    const auto& movers = level.movers.empty() ? level.squares : level.movers;
    const int height = static_cast<int>(level.squares.size());
    const int width = height > 0 ? static_cast<int>(level.squares[0].size()) : 0;
    auto root = std::make_unique<Object>(*world, "Puzzle");
    root->tag = "Puzzle";
    auto& boardObject = root->AddChild(std::make_unique<Object>(*world, "Board"));
    auto& maker = boardObject.AddComponent<PuzzleMaker>();
    maker.Width = width;
    maker.Height = height;
    maker.RandomSeed = level.seed;
    maker.findSeed = level.findSeed;
    for (int row = 0; row < height; ++row) {
        // Rows are written from the top while j counts from the bottom: in a level of height 4,
        // row 0 becomes j = 3.
        const int j = height - 1 - row;
        for (int i = 0; i < width; ++i) {
            const char square = level.squares[static_cast<size_t>(row)][static_cast<size_t>(i)];
            const char mover = movers[static_cast<size_t>(row)][static_cast<size_t>(i)];
            // `squares` alone decides where holes are. A '.' in `movers` over a filled cell makes
            // ColorOfLetter throw.
            if (square == '.') continue;
            Object& s = boardObject.AddChild(MakeDotObject(*world, ColorOfLetter(square), i, j, false));
            boardObject.AddChild(MakeDotObject(*world, ColorOfLetter(mover), i, j, true));
            for (auto [li, lj] : level.listedSquares)
                if (li == i && lj == j) maker.dotsMustHaveDiffColorAfterShuffle.emplace_back(s.GetComponent<Dot>());
        }
    }
    if (level.withTemplates) {
        auto& templates = root->AddChild(std::make_unique<Object>(*world, "Templates"));
        // Inactive, so searches for active dots do not count the templates as part of the board.
        templates.SetActive(false);
        maker.MovingDot = templates.AddChild(MakeDotObject(*world, DotColor::Red, 0, 0, true)).GetComponent<Dot>();
        maker.SquareDot = templates.AddChild(MakeDotObject(*world, DotColor::Red, 0, 0, false)).GetComponent<Dot>();
    }
    // Runs after the settings and dots are in place, so a test can override any of them.
    if (level.author) level.author(boardObject);
    board = &maker;
    return root;
}

void BoardTest::Load(const LevelSpec& level, bool playing) {
    world = std::make_unique<World>(WorldSettings{.playing = playing, .store = &store});
    camera = &world->CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->AddComponent<CameraSize>();
    // Scenes 0 to 2 are empty fillers that make kLevelIndex a valid index.
    std::vector<SceneFactory> scenes(kLevelIndex + 1, [](World&) { return std::vector<std::unique_ptr<Object>>{}; });
    // The level is captured by value because the world keeps the factory, while the caller's
    // LevelSpec is often a temporary.
    scenes[kLevelIndex] = [this, level](World&) {
        std::vector<std::unique_ptr<Object>> objects;
        objects.push_back(BuildLevel(level));
        return objects;
    };
    world->SetBuildList(std::move(scenes));
    // Must come before the level is loaded, so that the board finds the screen from its first
    // frame.
    if (level.withScreen) AttachScreen();
    world->LoadSceneAdditive(kLevelIndex);
    Step();
}

void BoardTest::LoadSettled(const LevelSpec& level) {
    Load(level);
    Step(36);  // the entry animation ends after 0.55 s
    Settle();
}

void BoardTest::Step(int frames) {
    for (int k = 0; k < frames; ++k) world->Step(kFrame);
}

void BoardTest::Settle() {
    for (int k = 0; k < 300 && !board->PlayerCanMove(); ++k) Step();
    // A fatal assertion leaves only this function; the calling test carries on after the failure
    // is recorded.
    ASSERT_TRUE(board->PlayerCanMove()) << "the dots never came to rest";
}

void BoardTest::Move(int i, int j, bool undo) {
    board->RotateSquare(i, j, true, undo);
    Settle();
}

std::vector<std::string> BoardTest::Layout() const {
    std::vector<std::string> rows;
    for (int j = board->GridHeight() - 1; j >= 0; --j) {
        std::string row;
        for (int i = 0; i < board->GridWidth(); ++i) {
            const Dot* dot = board->MovingDotAt(i, j);
            row += dot ? LetterOf(dot->MyColor) : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<Dot*> BoardTest::MovingDots() const {
    std::vector<Dot*> dots;
    // A hole gives a null entry, so callers that dereference the result need a full board.
    for (int i = 0; i < board->GridWidth(); ++i)
        for (int j = 0; j < board->GridHeight(); ++j) dots.push_back(board->MovingDotAt(i, j));
    return dots;
}

void BoardTest::AttachScreen() {
    screenObject = &world->CreateObject("Screen");
    screenObject->SetActive(false);  // its own set-up is not what these tests are about
    auto& text = world->CreateObject("MovesText", screenObject).AddComponent<UIText>();
    auto& screen = screenObject->AddComponent<UIManager>();
    screen.LevelTexts.CurrentMovesText = &text;
    UIManager::Instance = &screen;
}

UIManager* BoardTest::Screen() const { return UIManager::Instance.get(); }

std::string BoardTest::MovesText() const {
    const UIManager* screen = UIManager::Instance.get();
    return screen && screen->LevelTexts.CurrentMovesText ? screen->LevelTexts.CurrentMovesText->text : std::string("(no screen)");
}

}  // namespace qv::test
