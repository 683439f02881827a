/*
 * Loads a whole file into a string with open, read and close, appending blocks of up to 64 KiB
 * until read reports the end.
 */
#include "content/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv {

// The system's own reads, not stdio's: the browser build then carries no stdio streams.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    // Cleared only after the open succeeds: a failed open leaves the caller's text alone, a failed
    // read leaves the part read so far.
    text.clear();
    char buffer[1 << 16];
    int reason = 0;
    for (;;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            // Kept now because close may change errno.
            reason = errno;
            break;
        }
    }
    ::close(file);
    if (reason != 0) error = std::string("cannot be read: ") + std::strerror(reason);
    return reason == 0;
}

}  // namespace qv
