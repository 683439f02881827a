// Every key of keyboard play through the headless runner, as an input file names it: what each
// does to the board, the cursor, the menu and the level, read from the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/headless_runner.h"
#include "tests/e2e/game_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The keys level (build index 3) is 5 x 3 with a hole in its top row: the squares that turn are
// (0, 0) to (3, 0), (0, 1) and (3, 1); the cursor starts on (1, 0). The 2 x 2 first level follows.
const std::vector<std::string> kLevels{"keys.json", "first.json"};
// These follow the order of kLevels: swapping the two files there would swap the levels that the
// cases load. N on 3 lands on 4, and P on 4 lands on 3.
constexpr int kKeys = 3, kFirst = 4;

// One run of the game and what its dump must hold. The rows of kCases fill it by position, so the
// order of the fields matters, and a row that sets a later field has to spell out those before it:
// `kFirst, "", 420` passes an empty store just to reach the frame count.
struct Case {
    const char* name;
    // One event to a line, led by the frame it comes in; the last line goes without its newline,
    // which Run adds.
    std::string input;
    // The value is itself JSON text, so an expected string carries its own quotes, as in "\"Moves:
    // 0\"", while null, numbers and [1, 0] stand bare.
    std::vector<std::pair<std::string, std::string>> dump;  // JSON pointer, the value there
    int level = kKeys;
    std::string store{};  // the store's text; empty for a fresh one
    // It has to outlast the last event of the input. The latest one under this default is at frame
    // 210; the rows that press a key at frame 300 ask for 420.
    int frames = 260;
};

// The next level's arrow shows on the keys level once it counts as finished.
const std::string kFinished = "quorvel-store 1\ni Quorvel.LastFinishedPuzzle 3\nend 1\n";

// The first board key only brings the cursor up, so rows that turn a square press twice, at 60 and
// 61. With up, up, right the first press shows (1, 0), the second moves to (0, 1), and right jumps
// the squares that don't turn to land on (3, 1).
const Case kCases[] = {
    {"the first arrow only shows the cursor, on the middle square", "60 key right",
     {{"/keyboardCursor", "[1, 0]"}, {"/board/movesList", "[]"}}},
    {"arrows walk the squares that turn and skip the rest", "60 key up\n61 key up\n62 key right",
     {{"/keyboardCursor", "[3, 1]"}}},
    {"the edge stops the cursor", "60 key left\n61 key left\n62 key left", {{"/keyboardCursor", "[0, 0]"}}},
    {"Space turns the square under the cursor; the press that shows it does not", "60 key space\n61 key space",
     {{"/board/movesList", "[[1, 0]]"}, {"/board/playerMovesNumber", "1"}}},
    {"Enter turns it too", "60 key enter\n61 key right\n62 key enter", {{"/board/movesList", "[[2, 0]]"}}},
    {"Z undoes, and the move waits to be redone", "60 key space\n61 key space\n100 key z",
     {{"/board/movesList", "[]"}, {"/board/redoList", "[[1, 0]]"}, {"/texts/CurrentMovesText/text", "\"Moves: 0\""}}},
    {"Backspace undoes", "60 key space\n61 key space\n100 key backspace", {{"/board/redoList", "[[1, 0]]"}}},
    {"Y redoes, and the redo counts as a move", "60 key space\n61 key space\n100 key z\n140 key y",
     {{"/board/movesList", "[[1, 0]]"}, {"/board/redoList", "[]"}, {"/texts/CurrentMovesText/text", "\"Moves: 1\""}}},
    {"a new move ends the redos", "60 key space\n61 key space\n100 key z\n140 key right\n141 key space\n180 key y",
     {{"/board/movesList", "[[2, 0]]"}, {"/board/redoList", "[]"}}},
    {"Shift+Z redoes", "60 key space\n61 key space\n100 key z\n140 key shift+z", {{"/board/movesList", "[[1, 0]]"}}},
    {"keys pressed while the dots travel wait for them, in order, each turn where the cursor was",
     "60 key space\n61 key space\n62 key left\n63 key space\n64 key z\n65 key shift+z\n66 key right",
     {{"/board/movesList", "[[1, 0], [0, 0]]"}, {"/board/redoList", "[]"}, {"/keyboardCursor", "[1, 0]"}}},
    {"R resets the level and ends the redos", "60 key space\n61 key space\n100 key right\n101 key space\n140 key z\n180 key r",
     {{"/board/movesList", "[]"}, {"/board/redoList", "[]"}, {"/board/playerMovesNumber", "0"}}},
    {"M opens the menu, which hides the cursor", "60 key right\n70 key m",
     {{"/menuOpen", "true"}, {"/keyboardCursor", "null"}}},
    {"M again closes it and the cursor is back", "60 key right\n70 key m\n80 key m",
     {{"/menuOpen", "false"}, {"/keyboardCursor", "[1, 0]"}}},
    {"the board's keys do nothing while the menu is open", "60 key space\n61 key m\n70 key space\n71 key right\n72 key z",
     {{"/board/movesList", "[]"}, {"/menuOpen", "true"}}},
    {"R resets from the open menu and closes it", "60 key space\n61 key space\n100 key m\n110 key r",
     {{"/board/movesList", "[]"}, {"/menuOpen", "false"}}},
    {"Escape closes the menu", "60 key m\n70 key escape", {{"/menuOpen", "false"}, {"/quit", "false"}}},
    {"Escape with the menu closed quits, and never brings the cursor up", "60 key escape",
     {{"/quit", "true"}, {"/keyboardCursor", "null"}}},
    {"H rings a hint and never brings the cursor up", "60 key h",
     {{"/keyboardCursor", "null"}, {"/menuOpen", "false"}}},
    {"P goes back a level as the arrow does", "60 key p", {{"/level", "3"}}, kFirst},
    {"P on the first level does nothing: it has no arrow back", "60 key p", {{"/level", "3"}}},
    {"N goes on when the next arrow shows", "60 key n", {{"/level", "4"}}, kKeys, kFinished},
    {"N does nothing before the level is finished", "60 key n", {{"/level", "3"}}},
    {"N after a move brightens the dimmed arrow first, as a tap does", "60 key space\n61 key space\n100 key n",
     {{"/level", "3"}}, kKeys, kFinished},
    {"a second N then goes on", "60 key space\n61 key space\n100 key n\n180 key n", {{"/level", "4"}}, kKeys, kFinished},
    {"a touch hides the cursor", "60 key up\n61 key up\n70 touch 5 5\n71 release", {{"/keyboardCursor", "null"}}},
    {"the next key shows it again where it was, and only shows it", "60 key up\n61 key up\n70 touch 5 5\n71 release\n80 key right",
     {{"/keyboardCursor", "[0, 1]"}}},
    {"four turns solve the first level; on its solved screen Space leads on, as a tap does",
     "60 key space\n61 key space\n90 key space\n120 key space\n150 key space\n300 key space",
     {{"/store/Quorvel.BestScore.Puzzle#4", "4"}, {"/level", "2"}}, kFirst, "", 420},
    {"N on the solved screen leads on too",
     "60 key space\n61 key space\n90 key space\n120 key space\n150 key space\n300 key n", {{"/level", "2"}}, kFirst, "", 420},
    {"a redone move counts toward the best: three turns, an undo, a redo and the winning turn are four",
     "60 key space\n61 key space\n90 key space\n120 key space\n150 key z\n180 key y\n210 key space",
     {{"/puzzleSolved", "true"}, {"/store/Quorvel.BestScore.Puzzle#4", "4"}, {"/texts/BestScoreText/text", "\"Best: 4\""}},
     kFirst},
};

// The single test runs every case in one fixture, hence in one folder, so Run itself must keep a
// case from seeing the progress of the one before.
class Keys : public ::testing::Test {
protected:
    // Made before the test body starts. The store, input and dump are all written inside it, so
    // removing the folder in TearDown clears them too.
    fs::path content = MakeContent(kLevels);
    void TearDown() override { fs::remove_all(content); }

    // Plays one case in this process and returns the dump it leaves, read back from disk.
    Json Run(const Case& c) {
        HeadlessOptions options;
        options.contentDir = content.string();
        options.storePath = (content / "progress.store").string();
        options.dumpPath = (content / "dump.json").string();
        options.inputPath = (content / "input.txt").string();
        options.level = c.level;
        options.frames = c.frames;
        // Without this, progress would leak between cases: the row where N does nothing comes
        // right after one whose store marks level 3 as finished. Removing a file that isn't there
        // is no error, which covers the first case.
        fs::remove(options.storePath);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the runner opens the file; the same holds for the input below.
        if (!c.store.empty()) std::ofstream(options.storePath) << c.store;
        std::ofstream(options.inputPath) << c.input << "\n";
        std::ostringstream err;
        // An ASSERT can't be used here, since it returns without a value and this function returns
        // the dump.
        EXPECT_EQ(RunHeadless(options, err), 0) << err.str();
        return ReadJsonFile(options.dumpPath);
    }
};

TEST_F(Keys, EachKeyDoesWhatItsTouchControlWould) {
    for (const Case& c : kCases) {
        // Lasts for one pass of the loop, so a failure inside Run is reported with the case's name
        // too.
        SCOPED_TRACE(c.name);
        const Json dump = Run(c);
        // Both sides are compared as parsed JSON, so spacing in the expected text doesn't matter.
        // EXPECT lets the remaining pairs and cases run after a mismatch.
        for (const auto& [pointer, value] : c.dump) EXPECT_EQ(AtPointer(dump, pointer), ParsedJson(value)) << pointer;
    }
}

}  // namespace
}  // namespace qv::test
