#include "engine/file_store.h"

#include "engine/atomic_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qv {
namespace {

constexpr const char* kHeader = "quorvel-store 1";

std::string Escape(const std::string& raw) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (unsigned char c : raw) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

// Fields are separated by exactly one space: escaping keeps spaces out of keys and values, and an
// empty key or value is an empty field ("s key " holds the empty string).
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t space; (space = line.find(' ', start)) != std::string::npos; start = space + 1)
        fields.push_back(line.substr(start, space - start));
    fields.push_back(line.substr(start));
    return fields;
}

// `exists` is also true when the file's presence cannot be checked: such a file is never overwritten.
// On failure `reason` says why.
bool ReadWholeFile(const std::string& path, std::string& text, bool& exists, std::string& reason) {
    std::error_code error;
    const bool there = std::filesystem::exists(path, error);
    exists = there || error;
    if (error) reason = error.message();
    if (!there) return false;
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = errno != 0 ? std::strerror(errno) : "it could not be opened";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    if (in.bad()) reason = "reading it failed";
    return !in.bad();
}

// A name beside `path` that no earlier set-aside file has taken.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code error;
    for (int n = 2; n <= 1000 && std::filesystem::exists(name, error); ++n) name = base + "-" + std::to_string(n);
    return name;
}


}  // namespace

std::string FileStore::Serialize(const StoreEntries& entries) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out += "i " + Escape(key) + " " + std::to_string(*i) + "\n";
        } else {
            out += "s " + Escape(key) + " " + Escape(std::get<std::string>(value)) + "\n";
        }
    }
    out += "end " + std::to_string(entries.size()) + "\n";
    return out;
}

bool FileStore::Parse(const std::string& text, StoreEntries& out, std::string& reason) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    if (!std::getline(in, line) || line != kHeader) {
        reason = "it does not start with the store header";
        return false;
    }
    ++lineNumber;
    while (std::getline(in, line)) {
        ++lineNumber;
        const auto fields = SplitFields(line);
        const std::string where = "line " + std::to_string(lineNumber);
        if (fields.size() == 2 && fields[0] == "end") {
            if (fields[1] != std::to_string(out.size())) {
                reason = where + ": record count does not match";
                return false;
            }
            std::string rest;
            while (std::getline(in, rest))
                if (!rest.empty()) {
                    reason = "text after the end record";
                    return false;
                }
            return true;
        }
        if (fields.size() != 3 || (fields[0] != "i" && fields[0] != "s")) {
            reason = where + ": not a store record";
            return false;
        }
        std::string key;
        if (!Unescape(fields[1], key)) {
            reason = where + ": bad escape in key";
            return false;
        }
        if (fields[0] == "i") {
            std::int32_t value = 0;
            const char* begin = fields[2].data();
            const char* end = begin + fields[2].size();
            const auto result = std::from_chars(begin, end, value);
            if (result.ec != std::errc() || result.ptr != end) {
                reason = where + ": not a 32-bit integer";
                return false;
            }
            out[key] = value;
        } else {
            std::string value;
            if (!Unescape(fields[2], value)) {
                reason = where + ": bad escape in value";
                return false;
            }
            out[key] = value;
        }
    }
    reason = "the file is truncated (no end record)";
    return false;
}

FileStore::FileStore(std::string path) : path_(std::move(path)) {
    std::string text, reason;
    bool exists = false;
    const bool read = ReadWholeFile(path_, text, exists, reason);
    if (!exists) return;  // first run: nothing stored yet
    if (read && Parse(text, entries_, reason)) return;
    entries_.clear();
    const std::string aside = AsideName(path_);
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        warning_ = "quorvel: the saved progress in " + path_ + " could not be read (" + reason +
                   "); it was kept as " + aside + " and the game starts fresh";
    } else {
        warning_ = "quorvel: the saved progress in " + path_ + " could not be read (" + reason +
                   ") nor set aside; the game starts fresh and will not overwrite it";
        writable_ = false;
    }
    std::fprintf(stderr, "%s\n", warning_.c_str());
}

void FileStore::Put(const std::string& key, StoreValue value) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second == value) return;  // nothing changed: no write
    entries_[key] = std::move(value);
    Save();
}

void FileStore::Save() {
    if (!writable_) return;
    std::string error;
    if (WriteFileAtomically(path_, Serialize(entries_), error)) return;
    // Keep the values in memory and try again at the next change; say so once.
    if (warnedWriteFailure_) return;
    warnedWriteFailure_ = true;
    warning_ = "quorvel: progress could not be saved to " + path_ + " (" + error + ")";
    std::fprintf(stderr, "%s\n", warning_.c_str());
}

}  // namespace qv
