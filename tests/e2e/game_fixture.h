// A whole game for tests: the real main scene, pages (level list, settings, leaderboard) and end page, levels from tests/e2e/levels, an
// in-memory store, driven frame by frame through the game session (GameSession) with the same
// input events an input file holds. Header-only, so the screen's unit tests share it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game/screen/ui_manager.h"
#include "tests/json_test_io.h"
#include "tests/unique_folder.h"
#include "session/game_content.h"
#include "session/game_session.h"

namespace qv::test {

inline constexpr float kFrame = 1.0f / 60;
inline const std::vector<std::string> kThreeLevels{"first.json", "no_leaderboard.json", "tutorial.json"};

// A content folder of the game's scenes and the given test levels, at build indexes 3 and on, in
// a new folder of its own.
inline std::filesystem::path MakeContent(const std::vector<std::string>& levels) {
    namespace fs = std::filesystem;
    const fs::path source(QUORVEL_SOURCE_DIR);
    const fs::path dir = MakeUniqueFolder("quorvel-e2e-");
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "levels");
    fs::copy_file(source / "data/scenes/main.json", dir / "scenes/main.json");
    fs::copy_file(source / "data/scenes/end.json", dir / "scenes/end.json");
    fs::copy_file(source / "data/scenes/level_list.json", dir / "scenes/level_list.json");
    fs::copy_file(source / "data/scenes/settings.json", dir / "scenes/settings.json");
    fs::copy_file(source / "data/scenes/leaderboard.json", dir / "scenes/leaderboard.json");
    fs::copy_file(source / "data/scenes/name.json", dir / "scenes/name.json");
    std::string list =
        R"({"scenes": ["scenes/main.json", ["scenes/level_list.json", "scenes/settings.json", "scenes/leaderboard.json",)"
        R"( "scenes/name.json"], "scenes/end.json")";
    for (const auto& level : levels) {
        fs::copy_file(source / "tests/e2e/levels" / level, dir / "levels" / level, fs::copy_options::overwrite_existing);
        list += ", \"levels/" + level + "\"";
    }
    std::ofstream(dir / "build_list.json") << list << "]}\n";
    return dir;
}

class GameTest : public ::testing::Test {
protected:
    MemoryStore store;
    std::unique_ptr<GameSession> game;
    bool failSignIn = false;  // set before Start: the game services fail from the first frame
    std::filesystem::path content;

    void TearDown() override { EndGame(); }

    // Fill `store` first to start from saved progress. A game started before ends first, and its
    // content folder goes with it.
    void Start(const std::vector<std::string>& levels = kThreeLevels) {
        std::string error;
        EndGame();
        content = MakeContent(levels);
        auto scenes = LoadGameContent(content.string(), error);
        ASSERT_TRUE(scenes) << error;
        game = std::make_unique<GameSession>(std::move(*scenes), store, 1080, 1920);
        game->services().failSignIn = failSignIn;
        Frames(2);  // the main scene, then the level
    }
    // Starts and lets the entry animation end, so that moves are accepted.
    void StartSettled(const std::vector<std::string>& levels = kThreeLevels) {
        ASSERT_NO_FATAL_FAILURE(Start(levels));
        Seconds(0.7f);
    }

    void EndGame() {
        game.reset();
        if (!content.empty()) std::filesystem::remove_all(content);
        content.clear();
    }

    void Frames(int n, const std::vector<InputEvent>& first = {}) {
        for (int k = 0; k < n; ++k) game->StepFrame(kFrame, k == 0 ? first : std::vector<InputEvent>{});
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    static InputEvent Event(InputEvent::Kind kind, float x = 0, float y = 0) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        return e;
    }
    // Screen pixel (origin top-left) at the centre of the element at `path` in the main scene or
    // level; a point off the screen, and a failure, when there is no such element.
    Vec2 CentreOf(const std::string& path) {
        Object* o = game->world().FindByPath(path);
        const RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            ADD_FAILURE() << "no UI element " << path;
            return {-1, -1};
        }
        const auto r = rect->ScreenRect();
        return {r[0] + r[2] / 2, game->world().screenHeight() - (r[1] + r[3] / 2)};
    }
    // Screen pixel (origin top-left) of the world point (i + 0.5, j + 0.5): the centre of square (i, j).
    Vec2 SquareCentre(int i, int j) {
        const Vec2 p = game->world().mainCamera()->WorldToScreen({static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f, 0});
        return {p.x, game->world().screenHeight() - p.y};
    }
    void Press(Vec2 p) { Frames(1, {Event(InputEvent::Kind::Touch, p.x, p.y)}); }
    void Release() { Frames(1, {Event(InputEvent::Kind::Release)}); }
    // A touch for one frame, released in the next, then `after` seconds to let things happen.
    void Tap(const std::string& path, float after = 0.1f) {
        Press(CentreOf(path));
        Release();
        Seconds(after);
    }
    // Turns square (i, j) with a one-frame touch and lets the dots arrive.
    void Cell(int i, int j, float after = 0.5f) {
        InputEvent e = Event(InputEvent::Kind::Cell);
        e.i = i;
        e.j = j;
        Frames(1, {e});
        Seconds(after);
    }
    static InputEvent KeyEvent(Key key, bool shift = false) {
        InputEvent e = Event(InputEvent::Kind::Key);
        e.key = {key, shift};
        return e;
    }
    void Escape() { Frames(1, {KeyEvent(Key::Escape)}); }
    void Focus(bool on) { Frames(1, {Event(on ? InputEvent::Kind::FocusOn : InputEvent::Kind::FocusOff)}); }

    Json Dump() { return game->Dump(); }
    std::string Text(const std::string& field) { return Dump()["texts"][field]["text"].get<std::string>(); }
    float Alpha(const std::string& field) { return Dump()["texts"][field]["alpha"].get<float>(); }
    bool Shown(const std::string& field) { return Dump()["texts"][field]["active"].get<bool>(); }
    int Level() {
        const auto level = Dump()["level"];
        return level.is_null() ? -1 : level.get<int>();
    }
    UIManager& Screen() { return *UIManager::Instance; }
    std::string Status() { return Text("SNSStatusLive"); }
    bool MenuOpen() { return Screen().MenuOpen(); }

    static constexpr const char* kMenuButton = "Canvas/MenuButton";
    static constexpr const char* kUndo = "Canvas/UndoButton";
    static constexpr const char* kNext = "Canvas/NextPuzzleButton";
    static constexpr const char* kPrevious = "Canvas/PreviousPuzzleButton";
    static constexpr const char* kSignIn = "Canvas/MenuPanel/LeaderboardLogButton";
    static constexpr const char* kShare = "Canvas/MenuPanel/LeaderboardShareButton";
    static constexpr const char* kSkin = "Canvas/MenuPanel/ColorsStyleButton";
    static constexpr const char* kReset = "Canvas/MenuPanel/ResetPuzzleButton";
    static constexpr const char* kMenuTitle = "Canvas/MenuPanel/MenuTitle";
    // A point of the screen away from the board and every button.
    static constexpr Vec2 kEmptySpot{100, 700};
};

}  // namespace qv::test
