/*
 * Turns an errno value into text by a linear search of a constant table, falling back to the
 * number itself, so an unlisted code still gives a readable message.
 */
#include "engine/error_text.h"

#include <cerrno>

namespace qv {

namespace {

// Codes are matched through their errno macros, since the numbers behind them can differ between
// platforms.
struct CodeText {
    int code;
    const char* text;
};

// What reading, writing, renaming and linking a file can meet.
constexpr CodeText kTexts[] = {
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {EIO, "Input/output error"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EBUSY, "Device or resource busy"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {ENFILE, "Too many open files in system"},
    {EMFILE, "Too many open files"},
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {EROFS, "Read-only file system"},
    {EMLINK, "Too many links"},
    {ENAMETOOLONG, "File name too long"},
    {ENOTEMPTY, "Directory not empty"},
    {ELOOP, "Too many levels of symbolic links"},
    {EDQUOT, "Disk quota exceeded"},
};

}  // namespace

std::string ErrorText(int code) {
    for (const CodeText& known : kTexts)
        if (known.code == code) return known.text;
    // A code outside the table keeps its number, so 0 gives "error 0".
    return "error " + std::to_string(code);
}

}  // namespace qv
