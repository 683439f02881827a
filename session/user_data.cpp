/*
 * Chooses the store file for a run and checks it before play begins. StorePathFor takes the
 * requested path or asks DefaultStorePath for one, then puts either through CanBeWritten. A
 * failure comes back as an empty string or false, with the reason left in the caller's `error`.
 */
#include "session/user_data.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/regular_file.h"

namespace qv {

std::string DefaultStorePath(std::string& error) {
    namespace fs = std::filesystem;
    fs::path folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME counts as unset and HOME is tried next; otherwise the store would
    // move with the current directory.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        folder = fs::path(xdg) / "quorvel";
    else if (home && *home)
        folder = fs::path(home) / ".local" / "share" / "quorvel";
    else {
        error = "no per-user data folder: set XDG_DATA_HOME or HOME, or give --store FILE";
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return {};
    }
    return (folder / "progress.store").string();
}

std::string StorePathFor(const std::string& requested, std::string& error) {
    const std::string path = requested.empty() ? DefaultStorePath(error) : requested;
    // An empty path means `error` is already set, so the check is skipped and that message
    // survives.
    return !path.empty() && CanBeWritten(path, "store", error) ? path : std::string();
}

bool CanBeWritten(const std::string& file, const char* what, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    // A bare name such as "a.store" has an empty parent, meaning the current directory, and
    // passes.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        error = std::string("the folder of the ") + what + " " + file + " does not exist";
        return false;
    }
    std::string why;
    if (ResolveRegularFile(file, why)) return true;
    error = std::string("the ") + what + " " + file + " cannot be used: " + why;
    return false;
}

}  // namespace qv
