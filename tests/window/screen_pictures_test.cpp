// What the player sees, read from the real binary's screenshots: the background's colour as a
// level is solved and the next one comes, the open menu over a level's tutorial, and the
// tutorial's circles around the screen's buttons on screens of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "game/dots/game_colors.h"
#include "platform/sdl/png_file.h"
#include "session/game_content.h"
#include "session/game_session.h"
#include "tests/e2e/binary_fixture.h"
#include "tests/json_test_io.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

struct Size {
    int width, height;
    std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Distance between a pixel and a colour, in 8-bit steps.
float Distance(const std::array<std::uint8_t, 4>& pixel, const Color& c) {
    const float dr = pixel[0] - c.r * 255, dg = pixel[1] - c.g * 255, db = pixel[2] - c.b * 255;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

class ScreenPictures : public BinaryTest {
protected:
    // Runs the game on `folder` from a fresh store and returns the pictures of `frames`.
    std::vector<RgbaImage> Shoot(const fs::path& folder, int level, Size size, const std::vector<int>& frames,
                                 const std::string& input = "", const std::string& storeText = "") {
        fs::remove(store);
        if (!storeText.empty()) std::ofstream(store) << storeText;
        std::string args = "--headless --content \"" + folder.string() + "\" --store \"" + store.string() +
                           "\" --level " + std::to_string(level) + " --size " + size.text() +
                           " --frames " + std::to_string(frames.back() + 1);
        if (!input.empty()) {
            std::ofstream(content / "input.txt") << input;
            args += " --input \"" + (content / "input.txt").string() + "\"";
        }
        for (size_t k = 0; k < frames.size(); ++k)
            args += " --screenshot " + std::to_string(frames[k]) + ":\"" + Picture(k) + "\"";
        EXPECT_EQ(Run(args), 0) << Errors();
        std::vector<RgbaImage> pictures(frames.size());
        for (size_t k = 0; k < frames.size(); ++k) {
            std::string error;
            EXPECT_TRUE(ReadPng(Picture(k), pictures[k], error)) << error;
        }
        return pictures;
    }

    // A content folder of the game's scenes and its own levels numbered `levels` (1 is the first),
    // at build indexes 3 and on; without their tutorials when asked.
    fs::path ShippedLevels(const std::string& name, const std::vector<int>& levels, bool tutorials) {
        const fs::path source = fs::path(QUORVEL_SOURCE_DIR) / "data";
        const fs::path folder = content / name;
        fs::create_directories(folder / "scenes");
        fs::create_directories(folder / "levels");
        for (const char* scene : {"scenes/main.json", "scenes/end.json"}) fs::copy_file(source / scene, folder / scene);
        std::string list = R"({"scenes": ["scenes/main.json", "", "scenes/end.json")";
        for (const int number : levels) {
            char file[32];
            std::snprintf(file, sizeof file, "levels/%03d.json", number);
            Json level = ReadJsonFile((source / file).string());
            if (!tutorials) WithoutTutorial(level);
            std::ofstream(folder / file) << level.dump(1);
            list += std::string(", \"") + file + "\"";
        }
        std::ofstream(folder / "build_list.json") << list << "]}\n";
        return folder;
    }

    // The screen's layout as the game lays it out on a screen of `size`: a running game beside the
    // binary's, for where its elements stand.
    std::array<float, 4> RectOf(const fs::path& folder, int level, Size size, const std::string& path) {
        std::string error;
        auto scenes = LoadGameContent(folder.string(), error);
        EXPECT_TRUE(scenes) << error;
        MemoryStore memory;
        memory.SetInt("Quorvel.LastPlayedPuzzle", level);
        GameSession game(std::move(*scenes), memory, size.width, size.height);
        for (int k = 0; k < 3; ++k) game.StepFrame(kFrame);
        const Object* element = game.world().FindByPath(path);
        EXPECT_TRUE(element) << path;
        auto r = element->GetComponent<RectTransform>()->ScreenRect();
        r[1] = static_cast<float>(size.height) - (r[1] + r[3]);  // top-left origin, as in a picture
        return r;
    }

private:
    std::string Picture(size_t k) { return (content / ("shot" + std::to_string(k) + ".png")).string(); }

    // A level file keeps its tutorial in two places: the paths among its settings, the objects beside.
    static void WithoutTutorial(Json& level) {
        level["level"].erase("tutorial");
        if (!level.contains("objects")) return;
        auto& objects = level["objects"];
        for (auto it = objects.begin(); it != objects.end();)
            it = it->value("name", "") == "Tutorial" ? objects.erase(it) : it + 1;
    }
};

// The test level 1 (2 x 2) is solved by four turns of its square; a tap leads on to level 2.
TEST_F(ScreenPictures, TheBackgroundEasesToTheSolvedColourAndBackInEverySkin) {
    struct Case {
        std::string skin;
        Color main, flash;
        Size size;
    };
    const std::vector<Case> cases{
        {GameColors::LightSkin, GameColors::Light_MainBackgroundColor, GameColors::Light_PuzzleSolvedBackgroundFlash,
         {540, 960}},
        {GameColors::DarkSkin, GameColors::Dark_MainBackgroundColor, GameColors::Dark_PuzzleSolvedBackgroundFlash,
         {540, 960}},
        {GameColors::DarkSkin, GameColors::Dark_MainBackgroundColor, GameColors::Dark_PuzzleSolvedBackgroundFlash,
         {960, 540}},
        {GameColors::SolarizedLight, GameColors::SolarizedLight_MainBackgroundColor,
         GameColors::SolarizedLight_PuzzleSolvedBackgroundFlash, {540, 960}},
        {GameColors::SolarizedDark, GameColors::SolarizedDark_MainBackgroundColor,
         GameColors::SolarizedDark_PuzzleSolvedBackgroundFlash, {540, 960}},
        {GameColors::Google, GameColors::Google_MainBackgroundColor, GameColors::Google_PuzzleSolvedBackgroundFlash,
         {540, 960}},
    };
    // Solved by about frame 155; 2.5 s later every skin's ease but Google's (14.65 s) has landed.
    const std::string input = "45 cell 0 0\n75 cell 0 0\n105 cell 0 0\n135 cell 0 0\n320 tap Canvas/TapToContinue\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin + " " + c.size.text());
        std::string skin = c.skin;
        for (size_t at = skin.find(' '); at != std::string::npos; at = skin.find(' ')) skin.replace(at, 1, "%20");
        const auto shots = Shoot(content, 3, c.size, {40, 305, 600}, input, "quorvel-store 1\ns Quorvel.Skin " + skin + "\nend 1\n");
        ASSERT_EQ(shots.size(), 3u);
        const auto before = shots[0].at(2, 2), solved = shots[1].at(2, 2), next = shots[2].at(2, 2);
        EXPECT_LE(Distance(before, c.main), 1.5f) << "before the solve";
        const bool quick = c.skin != GameColors::Google;
        if (quick) {
            EXPECT_LE(Distance(solved, c.flash), 1.5f) << "2.5 s after the solve";
            EXPECT_LE(Distance(next, c.main), 1.5f) << "well into the next level";
        } else {
            EXPECT_GE(Distance(solved, c.main), 40) << "on its way to the solved colour";
            EXPECT_LT(Distance(solved, c.flash), Distance(before, c.flash) - 40);
            EXPECT_LT(Distance(next, c.main), Distance(solved, c.main) - 20) << "on its way back";
        }
    }
}

// Pixels of `a` and `b` that differ, within `rect` (x, y from the top-left, width, height).
struct Difference {
    int count = 0;
    float x = 0, y = 0;  // their centroid
};

Difference Compare(const RgbaImage& a, const RgbaImage& b, const std::array<float, 4>& rect) {
    Difference d;
    const int x0 = std::max(0, static_cast<int>(std::ceil(rect[0]))), y0 = std::max(0, static_cast<int>(std::ceil(rect[1])));
    const int x1 = std::min(a.width, static_cast<int>(rect[0] + rect[2])), y1 = std::min(a.height, static_cast<int>(rect[1] + rect[3]));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                ++d.count;
                d.x += static_cast<float>(x);
                d.y += static_cast<float>(y);
            }
    if (d.count > 0) {
        d.x /= static_cast<float>(d.count);
        d.y /= static_cast<float>(d.count);
    }
    return d;
}

const std::array<float, 4> kWhole{0, 0, 1e6f, 1e6f};

// The same levels with and without their tutorials: within the open panel nothing differs.
TEST_F(ScreenPictures, TheOpenMenuCoversTheTutorialOfTheLevelBeneath) {
    const fs::path with = ShippedLevels("with", {1, 2, 3, 4, 5}, true);
    const fs::path without = ShippedLevels("without", {1, 2, 3, 4, 5}, false);
    struct Case {
        int level;
        Size size;
    };
    for (const Case c : {Case{3, {540, 960}}, Case{3, {960, 540}}, Case{6, {540, 960}}, Case{7, {540, 960}},
                         Case{7, {960, 540}}, Case{7, {390, 844}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.size.text());
        const std::string input = "80 tap Canvas/MenuButton\n";
        const auto shown = Shoot(with, c.level, c.size, {75, 150}, input);
        const auto bare = Shoot(without, c.level, c.size, {75, 150}, input);
        ASSERT_GT(Compare(shown[0], bare[0], kWhole).count, 0) << "the tutorial shows before the menu opens";
        const auto panel = RectOf(with, c.level, c.size, "Canvas/MenuPanel");
        EXPECT_EQ(Compare(shown[1], bare[1], panel).count, 0) << "the tutorial shows through the open panel";
    }
}

// Level 5 circles the menu and undo buttons: each circle's centre is the button's, within 3 pixels,
// whatever the screen's shape, and after the screen has changed shape.
TEST_F(ScreenPictures, CirclesAroundScreenButtonsStayOnThemOnEveryScreen) {
    const fs::path with = ShippedLevels("with", {1, 2, 3, 4, 5}, true);
    const fs::path without = ShippedLevels("without", {1, 2, 3, 4, 5}, false);
    struct Case {
        Size start;
        Size shown;  // after a resize when it differs from `start`
    };
    const std::vector<Case> cases{{{1080, 1920}, {1080, 1920}}, {{780, 1688}, {780, 1688}}, {{860, 1864}, {860, 1864}},
                                  {{1920, 1080}, {1920, 1080}}, {{1688, 780}, {1688, 780}}, {{1920, 1080}, {780, 1688}},
                                  {{780, 1688}, {1688, 780}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.text() + " shown at " + c.shown.text());
        std::string input;
        if (c.shown.width != c.start.width)
            input = "30 resize " + std::to_string(c.shown.width) + " " + std::to_string(c.shown.height) + "\n";
        const auto shown = Shoot(with, 7, c.start, {150}, input), bare = Shoot(without, 7, c.start, {150}, input);
        ASSERT_EQ(shown[0].width, c.shown.width);
        const float scale = UIScaleFactor(static_cast<float>(c.shown.width), static_cast<float>(c.shown.height));
        for (const char* button : {"Canvas/MenuButton", "Canvas/UndoButton/UndoButtonText"}) {
            SCOPED_TRACE(button);
            const auto rect = RectOf(with, 7, c.shown, button);
            const float x = rect[0] + rect[2] / 2, y = rect[1] + rect[3] / 2, reach = 150 * scale;
            const Difference ring = Compare(shown[0], bare[0], {x - reach, y - reach, 2 * reach, 2 * reach});
            ASSERT_GT(ring.count, 0) << "no circle around the button";
            EXPECT_NEAR(ring.x, x, 3);
            EXPECT_NEAR(ring.y, y, 3);
        }
    }
}

}  // namespace
}  // namespace qv::test
