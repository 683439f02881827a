/*
 * Replaces a file by writing a randomly named sibling and renaming it into place, and sweeps up
 * siblings that earlier writes left behind. Both entry points first resolve the path, so the
 * sibling is made, and looked for, in the folder of the resolved target. The mark and the suffix
 * length tie the two together: the names made while writing must pass the name test used while
 * sweeping, or leftovers would go unrecognised.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/regular_file.h"

namespace qv {
namespace {

constexpr const char* kTemporaryMark = ".tmp-";
constexpr size_t kSuffixDigits = 16;

// Each hex digit takes four bits, so the 16 digits use up the generator's 64 bits exactly.
std::string RandomSuffix() {
    thread_local std::mt19937_64 generator{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    static const char* hex = "0123456789abcdef";
    std::uint64_t bits = generator();
    std::string suffix(kSuffixDigits, '0');
    for (char& digit : suffix) {
        digit = hex[bits & 15];
        bits >>= 4;
    }
    return suffix;
}

// A new file of this write alone beside `target`; -1 with errno set when none can be made.
int CreateTemporary(const std::string& target, std::string& temp, unsigned mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + kTemporaryMark + RandomSuffix();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        // Only a name already taken is worth another try; any other error returns at once, with
        // errno intact for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        // write may take only part of the text; the rest goes round again.
        text.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too; without this a power cut
// just after a save could bring the previous state back. Best effort: not every file system can.
void SyncFolderOf(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// For a target named a.json the prefix a.json.tmp- has 11 characters, so a match has exactly 27,
// the last 16 of them lowercase hex digits; a.json.tmp-old does not match and stays.
bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kSuffixDigits || name.compare(0, prefix.size(), prefix) != 0) return false;
    return name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error, unsigned mode) {
    const auto target = ResolveRegularFile(path, error);
    if (!target) {
        error = "cannot be written: " + error;
        return false;
    }
    std::string temp;
    const int fd = CreateTemporary(target->path, temp, mode);
    if (fd < 0) {
        error = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    // The data must be on the disk before the rename, else a power cut could leave the target's
    // name on an empty or partial file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Read before close and unlink, which may overwrite errno.
    int reason = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        reason = errno;
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), target->path.c_str()) != 0) {
        reason = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = std::string("cannot be written: ") + std::strerror(reason);
        return false;
    }
    SyncFolderOf(target->path);
    return true;
}

void RemoveStaleTemporaryFiles(const std::string& path, long minimumAgeSeconds) {
    namespace fs = std::filesystem;
    std::string error;
    const auto target = ResolveRegularFile(path, error);
    if (!target) return;
    const fs::path file(target->path);
    const std::string prefix = file.filename().string() + kTemporaryMark;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    const std::time_t now = std::time(nullptr);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat status {};
        // lstat looks at the entry itself, so a symlink with a matching name fails the
        // regular-file test below and stays.
        if (!IsTemporaryName(name, prefix) || ::lstat(it->path().c_str(), &status) != 0) continue;
        if (S_ISREG(status.st_mode) && now - status.st_mtime >= minimumAgeSeconds) ::unlink(it->path().c_str());
    }
}

}  // namespace qv
