#include "engine/error_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv {

namespace {

// All of [data, data + size) to standard error, as far as it takes it.
void WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

// Straight to the descriptor, as an unbuffered stderr would: the browser build then carries no
// stdio streams.
void WriteErrorLine(const std::string& line) {
    // As "%s\n" would: the text up to any NUL, then the line end.
    std::string out(line.c_str(), std::strlen(line.c_str()));
    out += '\n';
    WriteAll(out.data(), out.size());
}

}  // namespace qv
