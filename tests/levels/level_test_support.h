// The level editor's tests: a scratch folder per test, and the editor's command line run in the
// test's own process, with what it said.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unique_folder.h"
#include "tools/level_editor/commands.h"

namespace qv::test {

struct EditorRun {
    int status = 0;
    std::string out, err;
};

inline EditorRun RunEditor(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = editor::RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `dir`, the test's own folder, stands in a new folder of its own, which also holds what a test
// needs beside it (Outside).
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        scratchRoot = MakeUniqueFolder("quorvel-levels-");
        dir = scratchRoot / "work";
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!scratchRoot.empty()) std::filesystem::remove_all(scratchRoot);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // A path beside `dir`, not inside it.
    std::string Outside(const std::string& name) const { return (scratchRoot / name).string(); }

    // Runs the command and expects it to succeed.
    EditorRun Ok(const std::vector<std::string>& args) {
        EditorRun run = RunEditor(args);
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        return run;
    }

    std::filesystem::path scratchRoot, dir;
};

}  // namespace qv::test
