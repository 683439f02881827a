#include "content/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace qv {

bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    text.clear();
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    std::fclose(file);
    if (failed) error = std::string("cannot be read: ") + std::strerror(reason);
    return !failed;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
    const std::string temp = path.string() + ".tmp";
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
    if (ok && std::rename(temp.c_str(), path.string().c_str()) != 0) {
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
