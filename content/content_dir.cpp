/*
 * Picks a run's content folder from three candidates, of which only the one beside the executable
 * is checked.
 */
#include "content/content_dir.h"

#include <filesystem>
#include <system_error>

namespace qv {

std::string FindContentDir(const std::string& requested) {
    namespace fs = std::filesystem;
    if (!requested.empty()) return requested;
    std::error_code ec;
    // When this link cannot be read, the path fixed at build time is used.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = executable.parent_path() / "data";
        if (fs::is_regular_file(beside / "build_list.json", ec)) return beside.string();
    }
    return QUORVEL_DATA_DIR;
}

}  // namespace qv
