// Paths as text: the content reader tells a file named twice by its normal form, finds a scene's
// file from its build list's folder and shows paths in messages as the native build always has.
#include "engine/file_path.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

struct PathCase {
    const char* path;
    const char* expected;
};

// None of these paths is created, so the result comes from the text alone. A ".." cancels the name
// before it and stays when no name is left: in "scenes/../../main.json" the first removes scenes
// and the second remains, giving "../main.json". There is nothing above a root, so "/.." is "/".
// Names such as "..levels" and "..." are ordinary names.
TEST(FilePath, NormalPathResolvesDotsAndSeparatorsAsLexicallyNormal) {
    const PathCase cases[] = {
        {"", ""},
        {".", "."},
        {"./", "."},
        {".//", "."},
        {"..", ".."},
        {"../", ".."},
        {"./..", ".."},
        {"scenes/main.json", "scenes/main.json"},
        {"scenes//main.json", "scenes/main.json"},
        {"./scenes/./main.json", "scenes/main.json"},
        {"scenes/", "scenes/"},
        {"scenes/.", "scenes/"},
        {"scenes/levels/..", "scenes/"},
        {"scenes/..", "."},
        {"scenes/../", "."},
        {"scenes/../levels/..", "."},
        {"scenes/../../main.json", "../main.json"},
        {"../../scenes/..", "../.."},
        {"a/b/../../..", ".."},
        {"../levels/001.json", "../levels/001.json"},
        {"..levels/.../001.json", "..levels/.../001.json"},
        {"/", "/"},
        {"//", "/"},
        {"///data//levels/", "/data/levels/"},
        {"/./data/", "/data/"},
        {"/..", "/"},
        {"/../data", "/data"},
        {"/data/../..", "/"},
        {"/data/levels/../001.json", "/data/001.json"},
    };
    // The quotes make the empty path visible in a failure message.
    for (const PathCase& c : cases) EXPECT_EQ(NormalPath(c.path), c.expected) << '"' << c.path << '"';
}

TEST(FilePath, JoinAndParentFolderAsTheLibraryJoinsAndSplits) {
    // A separator goes in only where the folder is not empty and does not already end in one; an
    // absolute name such as "/elsewhere.json" replaces the folder altogether.
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } joins[] = {
        {"", "main.json", "main.json"},
        {"/data", "build_list.json", "/data/build_list.json"},
        {"data/", "main.json", "data/main.json"},
        {"/", "main.json", "/main.json"},
        {".", "main.json", "./main.json"},
        {"data", "/elsewhere.json", "/elsewhere.json"},
    };
    for (const auto& c : joins) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;

    // The parent loses the last name and the run of separators before it, but a root stays "/". In
    // "data/levels/" the last name is the empty one after the separator, so the answer is
    // "data/levels".
    const PathCase parents[] = {
        {"main.json", ""},
        {"/main.json", "/"},
        {"//main.json", "/"},
        {"/data/build_list.json", "/data"},
        {"data//build_list.json", "data"},
        {"data/levels/", "data/levels"},
        {"./main.json", "."},
        {"../main.json", ".."},
    };
    for (const PathCase& c : parents) EXPECT_EQ(ParentFolder(c.path), c.expected) << '"' << c.path << '"';
}

// Dots stay, unlike in NormalPath: "./levels/../001.json" comes out unchanged.
TEST(FilePath, ShownPathShowsARunOfSeparatorsAsOne) {
    const PathCase cases[] = {
        {"", ""},
        {"/data//levels///001.json", "/data/levels/001.json"},
        {"//data/", "/data/"},
        {"./levels/../001.json", "./levels/../001.json"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(ShownPath(c.path), c.expected) << '"' << c.path << '"';
}

}  // namespace
}  // namespace qv::test
