#include "engine/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace qv {

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
#if !defined(_WIN32)
    ok = ::fsync(fileno(file)) == 0 && ok;
#endif
    int reason = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok) {
        reason = errno;
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        reason = errno;
        ok = false;
    }
    if (!ok) {
        std::remove(temp.c_str());
        error = std::string("cannot be written: ") + std::strerror(reason);
    }
    return ok;
}

}  // namespace qv
