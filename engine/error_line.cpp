#include "engine/error_line.h"

#include <cstdio>

namespace qv {

void WriteErrorLine(const std::string& line) {
    // As "%s\n" would: the text up to any NUL, then the line end.
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace qv
