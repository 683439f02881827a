// Debug log that tests can read back.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qv {

class DebugLog {
public:
    void Log(const std::string& line) {
        lines_.push_back(line);
        if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    }
    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace qv
