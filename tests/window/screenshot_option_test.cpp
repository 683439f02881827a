// The real quorvel binary: pictures of chosen frames of a headless run, and the window mode's own
// refusals and its dump, on SDL's offscreen video driver (no display needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/png_file.h"
#include "tests/e2e/binary_fixture.h"
#include "tests/json_test_io.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class QuorvelBinary : public BinaryTest {
protected:
    std::string Files() { return "--content \"" + content.string() + "\" --store \"" + store.string() + "\""; }
    std::string Png(const std::string& name) { return (content / name).string(); }
};

// Sum of the channels' differences over the whole picture.
long Difference(const RgbaImage& a, const RgbaImage& b) {
    long sum = 0;
    for (size_t k = 0; k < a.pixels.size() && k < b.pixels.size(); ++k) sum += std::abs(a.pixels[k] - b.pixels[k]);
    return sum;
}

TEST_F(QuorvelBinary, DrawsEachAskedFrameAtTheRunsSize) {
    ASSERT_EQ(Run("--headless " + Files() + " --size 540x960 --frames 60 --screenshot 0:" + Png("first.png") +
                  " --screenshot=59:" + Png("last.png")),
              0)
        << Errors();
    RgbaImage first, last;
    std::string error;
    ASSERT_TRUE(ReadPng(Png("first.png"), first, error)) << error;
    ASSERT_TRUE(ReadPng(Png("last.png"), last, error)) << error;
    EXPECT_EQ(first.width, 540);
    EXPECT_EQ(first.height, 960);
    EXPECT_GT(Difference(first, last), 0) << "the level has come in between frame 0 and frame 59";
}

TEST_F(QuorvelBinary, RefusesScreenshotsItCannotTakeBeforeTheRun) {
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--headless --screenshot 12", 2, "FRAME:PNG"},
        {"--headless --screenshot -1:a.png", 2, "FRAME:PNG"},
        {"--headless --screenshot 3:", 2, "FRAME:PNG"},
        {"--headless " + Files() + " --screenshot 3:" + Png("missing/a.png"), 1, "does not exist"},
        {"--headless " + Files() + " --screenshot 3:" + content.string(), 1, "cannot be used: it is a folder"},
        {Files() + " --screenshot 3:" + Png("a.png"), 2, "--screenshot needs --headless"},
        {Files() + " --input x.txt", 2, "--input needs --headless"},
        // Frames count from 0: a run of 10 frames ends with frame 9, whatever the options' order.
        {"--headless " + Files() + " --frames 10 --screenshot 10:" + Png("a.png"), 2, "frame 10 is past the last frame (9)"},
        {"--headless " + Files() + " --screenshot=700:" + Png("a.png"), 2, "frame 700 is past the last frame (599)"},
        {"--headless " + Files() + " --screenshot 5:" + Png("a.png") + " --frames=0", 2, "no frame is run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args + " --dump \"" + dump.string() + "\""), c.status);
        EXPECT_NE(Errors().find(c.says), std::string::npos) << Errors();
        EXPECT_FALSE(fs::exists(dump));
    }
    // A picture the run would never take is a bad command line, refused with the usage.
    EXPECT_EQ(Run("--headless " + Files() + " --frames 10 --screenshot 10:" + Png("a.png")), 2);
    EXPECT_NE(Errors().find("usage:"), std::string::npos) << Errors();
    EXPECT_FALSE(fs::exists(Png("a.png")));
}

TEST_F(QuorvelBinary, APictureTheRunNeverReachedBecauseTheGameQuitIsAFailure) {
    std::ofstream(content / "quit.txt") << "5 key escape\n";
    EXPECT_EQ(Run("--headless " + Files() + " --input \"" + (content / "quit.txt").string() + "\" --frames 60 --screenshot 3:" +
                  Png("early.png") + " --screenshot 30:" + Png("late.png")),
              1);
    EXPECT_NE(Errors().find("late.png: the game quit in frame 5, before frame 30"), std::string::npos) << Errors();
    EXPECT_TRUE(fs::exists(Png("early.png")));
    EXPECT_FALSE(fs::exists(Png("late.png")));
}

TEST_F(QuorvelBinary, WindowWithoutADisplaySaysSoAndNamesTheRunner) {
    EXPECT_EQ(Run(Files(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 1);
    const std::string said = Errors();
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(QuorvelBinary, WindowRunsTheGameOnTheStoreAndWritesTheDumpOnExit) {
    // SDL's software renderer, as on a machine without a GPU: the GL libraries that the offscreen
    // driver would load otherwise leak at exit, which the sanitizer runs report.
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0";
    ASSERT_EQ(Run(Files() + " --level 4 --frames 3 --dump \"" + dump.string() + "\"", offscreen), 0) << Errors();
    const Json state = ReadJsonFile(dump.string());
    EXPECT_EQ(state["frames"], 3);
    EXPECT_EQ(state["level"], 4) << "the level is loaded by the third frame";
    EXPECT_EQ(state["store"]["Quorvel.LastPlayedPuzzle"], 4);
}

}  // namespace
}  // namespace qv::test
