// Runs the real quorvel binary on a content folder of the game's scenes and the test levels, with
// its own store, dump and captured standard error. Needs QUORVEL_BINARY, the built game's path.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/game_fixture.h"

namespace qv::test {

class BinaryTest : public ::testing::Test {
protected:
    std::filesystem::path content = MakeContent(kThreeLevels);
    std::filesystem::path store = content / "progress.store";
    std::filesystem::path dump = content / "dump.json";
    std::filesystem::path errors = content / "stderr.txt";

    void TearDown() override { std::filesystem::remove_all(content); }

    // The exit status of `quorvel ARGS`, run with the environment settings `env` before it.
    int Run(const std::string& args, const std::string& env = "") {
        const std::string command =
            env + " \"" + std::string(QUORVEL_BINARY) + "\" " + args + " 2> \"" + errors.string() + "\"";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Errors() const { return Read(errors); }
};

}  // namespace qv::test
