// Debug log that tests can read back.
#pragma once

#include <string>
#include <vector>

#include "engine/error_line.h"

namespace qv {

// Keeps logged lines in memory, in order, until Clear, and also passes each new one to
// WriteErrorLine while echo is on; it starts off.
class DebugLog {
public:
    void Log(const std::string& line) {
        lines_.push_back(line);
        if (echo_) WriteErrorLine(line);
    }
    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace qv
