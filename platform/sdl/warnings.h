// Problems that would repeat every frame (a picture no one drew, a text that cannot be drawn),
// told once on stderr.
#pragma once

#include <cstdio>
#include <set>
#include <string>

namespace qv {

class OnceWarnings {
public:
    void Warn(const std::string& message) {
        if (told_.insert(message).second) std::fprintf(stderr, "quorvel: %s\n", message.c_str());
    }

private:
    std::set<std::string> told_;
};

}  // namespace qv
