// The real quorvel binary leaves alone every file that is not its own (folders, FIFOs, devices),
// writes through a symlinked store, and dumps any store, whatever bytes its keys hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/binary_fixture.h"
#include "tests/json_test_io.h"
#include "tests/engine/file_test_support.h"

namespace qv::test {
namespace {

// Adds to BinaryTest a listing of the content folder and a Run that puts the same headless
// arguments before each test's own, with five frames per run.
class OwnFiles : public BinaryTest {
protected:
    // The order of directory_iterator is unspecified, so the names are sorted to let two listings
    // compare equal. The errors file is left out.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(content))
            if (entry.path() != errors) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Hides BinaryTest::Run and gives the exit status as text, hence the comparisons with "0" and
    // "1".
    std::string Run(const std::string& args) {
        // A FIFO opened for reading would wait for ever: the run is bounded.
        return std::to_string(BinaryTest::Run("--headless --content \"" + content.string() + "\" --frames 5 " + args,
                                              "timeout 60"));
    }
};

TEST_F(OwnFiles, AFolderFifoOrDeviceAsStoreOrDumpIsRefusedInOneLineAndLeftAlone) {
    const fs::path node = content / "node";
    // The target is relative to the link's own folder and need not exist yet, so this one link
    // follows node through each kind made below.
    fs::create_symlink("node", content / "link");
    for (const SpecialFile& kind : kSpecialFiles) {
        // Clears the kind of the pass before; on the first pass there is nothing to remove, which
        // is no error.
        fs::remove_all(node);
        if (!Make(kind, node)) GTEST_SKIP() << "cannot make " << kind.kind << " here";  // the last kind
        // Taken once per kind, before any run, so all four runs (two names by two options) are
        // held to the same untouched node and listing.
        const auto identity = Identity(node);
        const auto before = Names();
        for (const char* name : {"node", "link"})
            for (const std::string option : {"--store", "--dump"}) {
                const std::string file = (content / name).string();
                SCOPED_TRACE(std::string(kind.kind) + " " + option + " " + name);
                // A dump run gets a usable store, so that only the dump can be the cause of the
                // refusal. The listing must still match afterwards, so the refused run may not
                // leave a new store behind.
                const std::string others = option == "--store" ? "" : " --store \"" + store.string() + "\"";
                EXPECT_EQ(Run(option + " \"" + file + "\"" + others), "1");
                const std::string said = Errors();
                // The message names the path as given, link included, but the kind of what it
                // leads to.
                EXPECT_NE(said.find(file + " cannot be used: it is " + kind.kind + ", not a regular file"),
                          std::string::npos)
                    << said;
                EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
                EXPECT_EQ(Identity(node), identity);
                EXPECT_EQ(Names(), before);
            }
    }
}

TEST_F(OwnFiles, ASymlinkedStoreIsWrittenThroughAndTheLinkStays) {
    fs::create_directory(content / "synced");
    // The link dangles at first: its folder exists, the file does not. The run has to create the
    // file through it; replacing the link with a regular file would fail the check below.
    fs::create_symlink("synced/progress.store", store);
    ASSERT_EQ(Run("--store \"" + store.string() + "\" --level 4 --dump \"" + dump.string() + "\""), "0") << Errors();
    EXPECT_TRUE(fs::is_symlink(store));
    EXPECT_NE(Read(content / "synced" / "progress.store").find("i Quorvel.LastPlayedPuzzle 4\n"), std::string::npos);
}

TEST_F(OwnFiles, TheDumpShowsStoreBytesThatAreNotUtf8Escaped) {
    // Percent codes stand for raw bytes: %FF and %FE are never valid in UTF-8, %C3%A9 is a valid
    // pair, and %5C is a backslash.
    std::ofstream(store, std::ios::binary) << "quorvel-store 1\n"
                                              "s %FFkey%5C a%C3%A9%FE%5C\n"
                                              "s Quorvel.Skin Da%C3rk\n"
                                              "i Quorvel.LastPlayedPuzzle 4\n"
                                              "end 3\n";
    ASSERT_EQ(Run("--store \"" + store.string() + "\" --dump \"" + dump.string() + "\""), "0") << Errors();
    const auto state = ParsedJson(Read(dump));
    // Bad bytes become the text \xFF and \xFE, the valid pair stays, and a real backslash is
    // doubled, so it cannot be taken for an escape.
    EXPECT_EQ(state["store"]["\\xFFkey\\\\"], "a\xC3\xA9\\xFE\\\\") << state["store"].dump();
    // C3 opens a two-byte sequence, but the r after it cannot continue one, so C3 alone is
    // escaped.
    EXPECT_EQ(state["store"]["Quorvel.Skin"], "Da\\xC3rk");
    EXPECT_EQ(state["CurrentSkin"], "Da\\xC3rk");
    EXPECT_EQ(state["store"]["Quorvel.LastPlayedPuzzle"], 4);
}

TEST_F(OwnFiles, AStoreHoldingAKeyTwiceIsSetAsideInOneLine) {
    const std::string twice = "quorvel-store 1\ni Quorvel.LastPlayedPuzzle 5\ni Quorvel.LastPlayedPuzzle 4\nend 1\n";
    std::ofstream(store, std::ios::binary) << twice;
    ASSERT_EQ(Run("--store \"" + store.string() + "\" --dump \"" + dump.string() + "\""), "0") << Errors();
    const std::string said = Errors();
    EXPECT_NE(said.find("line 3: a key that an earlier record already holds"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Neither 5 nor 4: no value is taken from the broken store.
    EXPECT_EQ(ParsedJson(Read(dump))["store"]["Quorvel.LastPlayedPuzzle"], 3) << "a fresh start";
    const auto names = Names();
    // Only the start of the name is matched, as the rest is not fixed here.
    const auto aside = std::find_if(names.begin(), names.end(),
                                    [](const std::string& name) { return name.rfind("progress.store.broken-", 0) == 0; });
    ASSERT_NE(aside, names.end());
    EXPECT_EQ(Read(content / *aside), twice);
}

TEST_F(OwnFiles, InputPastTheLastFrameIsSaidOnceAndAFolderAsInputIsRefused) {
    const fs::path input = content / "input.txt";
    std::ofstream(input) << "2 cell 0 0\n900 cell 0 0\n3 cell 0 0\n600 release\n9000 release\n";
    const std::string common = "--store \"" + store.string() + "\" --input \"" + input.string() + "\"";
    ASSERT_EQ(Run(common), "0") << Errors();
    EXPECT_EQ(Errors(), "quorvel: " + input.string() +
                            ":2: frame 900 and 2 more events are past the last frame (5 frames are run)\n");
    EXPECT_EQ(Run("--store \"" + store.string() + "\" --input \"" + content.string() + "\""), "1");
    EXPECT_EQ(Errors(), "quorvel: the input file " + content.string() + " is a folder\n");
}

}  // namespace
}  // namespace qv::test
