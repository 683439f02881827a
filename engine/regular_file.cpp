#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qv {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

std::string NotRegular(mode_t mode) { return "it is " + KindOf(mode) + ", not a regular file"; }

// The path that the link at `link` names, taken from the link's own folder when it is relative.
bool FollowLink(std::string& link, std::string& error) {
    std::string target(4096, '\0');
    const ssize_t size = ::readlink(link.c_str(), target.data(), target.size());
    if (size < 0 || static_cast<size_t>(size) >= target.size()) {
        error = size < 0 ? std::strerror(errno) : "its symbolic link is too long";
        return false;
    }
    target.resize(static_cast<size_t>(size));
    const std::filesystem::path next(target);
    link = next.is_absolute() ? target : (std::filesystem::path(link).parent_path() / next).string();
    return true;
}

}  // namespace

std::optional<RegularFile> ResolveRegularFile(const std::string& path, std::string& error) {
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) return RegularFile{current, false};
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (S_ISREG(status.st_mode)) return RegularFile{current, true};
        if (!S_ISLNK(status.st_mode)) {
            error = NotRegular(status.st_mode);
            return std::nullopt;
        }
        if (!FollowLink(current, error)) return std::nullopt;
    }
    error = std::strerror(ELOOP);
    return std::nullopt;
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ReadRegularFile(const std::string& path, std::string& text, std::string& error) {
    // O_NONBLOCK: should a FIFO have taken the file's place since it was resolved, opening it
    // returns at once, and the check below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0;
    if (!ok) error = std::strerror(errno);
    if (ok && !S_ISREG(status.st_mode)) {
        error = NotRegular(status.st_mode);
        ok = false;
    }
    text.clear();
    char buffer[1 << 16];
    while (ok) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace qv
