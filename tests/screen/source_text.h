// A file of the source tree as text, for tests that check what the game ships.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace qv {

inline std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace qv
