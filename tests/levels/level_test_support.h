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

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        // The process id keeps runs of the same test in other builds on this machine apart.
        dir = std::filesystem::temp_directory_path() / ("quorvel-levels-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Runs the command and expects it to succeed.
    EditorRun Ok(const std::vector<std::string>& args) {
        EditorRun run = RunEditor(args);
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        return run;
    }

    std::filesystem::path dir;
};

}  // namespace qv::test
