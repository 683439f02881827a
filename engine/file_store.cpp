/*
 * Keeps a key-value store in memory and mirrors it to one text file. Construction resolves the
 * path, reads the file and parses it into entries_, and from then on each Put that changes a value
 * sends the whole map through Serialize and out to disk. Parse accepts only what has the header,
 * well-formed records and a matching end count, so a file cut short is told from a complete one.
 * Trouble on loading goes through Refuse or Warn, which leave one line for stderr and a shorter
 * notice; writable_ decides whether later changes reach the disk or stay in memory.
 */
#include "engine/file_store.h"

#include <filesystem>

#include "engine/atomic_file.h"
#include "engine/error_line.h"
#include "engine/regular_file.h"
#include "engine/set_aside.h"
#include "engine/whole_number.h"

#include <string_view>
#include <vector>

namespace qv {
namespace {

constexpr const char* kHeader = "quorvel-store 1";

// Turns "a b%" into "a%20b%25". Newlines are escaped as well, so a key or value can neither split
// a record into more fields nor end its line early.
std::string Escape(const std::string& raw) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    // The unsigned type matters: a byte such as 0xE9 must give the indexes 14 and 9, where a
    // signed char would shift to a negative one.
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

// Reverses Escape, taking hex digits in either case. On false, `out` holds whatever was decoded
// before the bad escape.
bool Unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: "%41" has size 3 and passes at i = 0, "%4" has
        // size 2 and is refused.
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

// The writer never repeats a key: a file that does is not one it wrote whole, and which value
// was meant cannot be told.
bool Repeated(const std::string& where, std::string& reason) {
    reason = where + ": a key that an earlier record already holds";
    return false;
}

// The text's lines as std::getline would read them, without a string stream: streams pull the
// whole of the C++ locale library into the browser build.
class LineReader {
public:
    // Holds only a view, so the text must outlive the reader.
    explicit LineReader(std::string_view text) : rest_(text) {}

    bool Next(std::string& line) {
        if (rest_.empty()) return false;
        const auto newline = rest_.find('\n');
        line.assign(rest_.substr(0, newline));
        // At the last line without a newline the whole rest is dropped; otherwise the newline goes
        // too, so "a\n" gives one line and no empty one after it.
        rest_.remove_prefix(newline == std::string_view::npos ? rest_.size() : newline + 1);
        return true;
    }

private:
    std::string_view rest_;
};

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

// On failure `out` may still hold the records read before the fault, so a caller must discard it.
bool FileStore::Parse(const std::string& text, StoreEntries& out, std::string& reason) {
    out.clear();
    LineReader in(text);
    std::string line;
    int lineNumber = 0;
    if (!in.Next(line) || line != kHeader) {
        reason = "it does not start with the store header";
        return false;
    }
    ++lineNumber;
    while (in.Next(line)) {
        ++lineNumber;
        const auto fields = SplitFields(line);
        const std::string where = "line " + std::to_string(lineNumber);
        // The end record has two fields and the others three, so a key named "end" cannot be
        // mistaken for it.
        if (fields.size() == 2 && fields[0] == "end") {
            // Repeated keys are refused below, so the map's size equals the number of records
            // read. The count is compared as text: after two records "end 2" matches and "end 02"
            // does not.
            if (fields[1] != std::to_string(out.size())) {
                reason = where + ": record count does not match";
                return false;
            }
            // Blank lines may follow the end record; a blank line before it fails as not a store
            // record.
            std::string rest;
            while (in.Next(rest))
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
            const auto value = ReadWholeNumber<std::int32_t>(fields[2]);
            if (!value) {
                reason = where + ": not a 32-bit integer";
                return false;
            }
            if (!out.emplace(key, *value).second) return Repeated(where, reason);
        } else {
            std::string value;
            if (!Unescape(fields[2], value)) {
                reason = where + ": bad escape in value";
                return false;
            }
            if (!out.emplace(key, std::move(value)).second) return Repeated(where, reason);
        }
    }
    reason = "the file is truncated (no end record)";
    return false;
}

FileStore::FileStore(std::string path) : path_(std::move(path)) {
    std::string text, reason;
    const auto file = ResolveRegularFile(path_, reason);
    if (!file) {
        Refuse("; the game keeps progress in memory only and leaves it as it is", reason);
        return;
    }
    RemoveStaleTemporaryFiles(path_, kStaleTemporarySeconds);
    if (!file->exists) return;  // first run: nothing stored yet
    if (ReadRegularFile(file->path, text, reason) && Parse(text, entries_, reason)) return;
    // Parse may have stopped halfway, and the next save would write its leftover records as if
    // they were the store.
    entries_.clear();
    std::string whyNot;
    const std::string aside = SetAside(file->path, whyNot);
    // An empty name counts as failure, and Refuse then stops all saving. After a successful move
    // writable_ stays true, so the next change writes a new file at path_.
    if (aside.empty())
        Refuse(" nor set aside (" + whyNot + "); the game starts fresh and will not overwrite it", reason);
    else
        Warn("quorvel: the saved progress in " + path_ + " could not be read (" + reason + "); it was kept as " + aside +
                 " and the game starts fresh",
             "Unreadable progress kept as " + std::filesystem::path(aside).filename().string());
}

// `outcome` continues the sentence right after the bracketed reason, which is why callers begin it
// with "; " or " nor".
void FileStore::Refuse(const std::string& outcome, const std::string& reason) {
    writable_ = false;
    Warn("quorvel: the saved progress in " + path_ + " could not be read (" + reason + ")" + outcome,
         "Progress is not saved: its file cannot be used");
}

// A later warning replaces the earlier line and notice; only the latest can be read back.
void FileStore::Warn(std::string line, std::string notice) {
    warning_ = std::move(line);
    notice_ = std::move(notice);
    WriteErrorLine(warning_);
}

void FileStore::Put(const std::string& key, StoreValue value) {
    auto it = entries_.find(key);
    // The comparison covers the type as well as the value, so the integer 1 and the string "1"
    // count as different.
    if (it != entries_.end() && it->second == value) return;  // nothing changed: no write
    entries_[key] = std::move(value);
    Save();
}

// Each save writes all entries, so one that succeeds after failures also brings the file up to
// date with the changes they missed.
void FileStore::Save() {
    if (!writable_) return;
    std::string error;
    // The player's own: it may hold a game-services token, which no other user may read.
    if (WriteFileAtomically(path_, Serialize(entries_), error, 0600)) return;
    // Keep the values in memory and try again at the next change; say so once.
    if (warnedWriteFailure_) return;
    // Nothing resets this flag, so one store warns of a failed write at most once, even if saves
    // succeed in between.
    warnedWriteFailure_ = true;
    Warn("quorvel: progress could not be saved to " + path_ + " (" + error + ")",
         "Progress cannot be saved: " + error);
}

}  // namespace qv
