// A new folder under the temp folder that no other test, nor another run of the suite at the same
// time, can be given: mkdtemp picks the name and creates it in one step.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace qv::test {

// `prefix` names the tests that own it ("quorvel-e2e-"); six random characters follow.
inline std::filesystem::path MakeUniqueFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    return pattern;
}

}  // namespace qv::test
