// Files for the tests of the store and the atomic writer: a fresh folder per test, and the kinds
// of file that are not the game's own (folders, FIFOs, devices), each made inside that folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/unique_folder.h"

namespace qv::test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class FolderTest : public testing::Test {
protected:
    FolderTest() : folder(MakeUniqueFolder("quorvel-files-")) {}
    ~FolderTest() override {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    // The names in the folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

// What the game must leave alone. The device has the numbers of the null device, so that a write
// into it would harm nothing; it is a node of the test's own, not the system's.
struct SpecialFile {
    const char* name;
    mode_t type;
    const char* kind;  // as a refusal names it
    friend void PrintTo(const SpecialFile& file, std::ostream* out) { *out << file.name; }
};

inline const SpecialFile kSpecialFiles[] = {
    {"Folder", S_IFDIR, "a folder"},
    {"Fifo", S_IFIFO, "a FIFO"},
    {"CharacterDevice", S_IFCHR, "a character device"},
};

// Makes `file` at `path`; false when this machine does not let the test make one.
inline bool Make(const SpecialFile& file, const fs::path& path) {
    if (file.type == S_IFDIR) return ::mkdir(path.c_str(), 0755) == 0;
    return ::mknod(path.c_str(), file.type | 0644, file.type == S_IFCHR ? makedev(1, 3) : 0) == 0;
}

// The node's type and inode, to see that it is still the same one.
inline std::pair<mode_t, ino_t> Identity(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return {0, 0};
    return {status.st_mode & S_IFMT, status.st_ino};
}

inline std::string SpecialFileName(const testing::TestParamInfo<SpecialFile>& p) { return p.param.name; }

}  // namespace qv::test
