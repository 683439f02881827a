#include "engine/set_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace qv {
namespace {

constexpr int kMaxNames = 100000;

bool LacksHardLinks(int error) { return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK; }

// Renames `from` to `to` unless `to` is taken; 0, or the errno (EEXIST when taken).
int RenameNoReplace(const char* from, const char* to) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;  // else the file system cannot: try a link
#endif
    // A hard link is never made over an existing name either; the old name is then dropped.
    if (::link(from, to) == 0) return ::unlink(from) == 0 ? 0 : errno;
    if (!LacksHardLinks(errno)) return errno;
    // A file system without links: a name checked free just before is the best that it allows.
    struct stat status {};
    if (::lstat(to, &status) == 0) return EEXIST;
    return std::rename(from, to) == 0 ? 0 : errno;
}

}  // namespace

std::string SetAside(const std::string& path, std::string& error) {
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1; n <= kMaxNames; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        const int result = RenameNoReplace(path.c_str(), name.c_str());
        if (result == 0) return name;
        if (result != EEXIST) {
            error = std::strerror(result);
            return {};
        }
    }
    error = "every name for it is taken";
    return {};
}

}  // namespace qv
