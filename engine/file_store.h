// The store kept in one file, rewritten atomically on every change (temporary file, flush, rename),
// so that a crash or power cut leaves either the old or the new contents, never a broken file.
// Two games on one store each write their whole store: the file always holds one of them whole,
// the one that saved last.
//
// File format, one record a line, every key and string value percent-escaped (bytes outside
// printable ASCII, '%' and ' ' as %XX), so any bytes round-trip; fields are separated by one space
// and an empty key or value is an empty field; a key appears once:
//   quorvel-store 1
//   i <key> <decimal int>
//   s <key> <value>
//   end <number of records>
#pragma once

#include <string>

#include "engine/store.h"

namespace qv {

class FileStore : public KeyValueStore {
public:
    // Reads `path`, or the file a symlink there names. A file that cannot be read (or holds a key
    // twice) is set aside under a new name (never over an earlier one) and the store starts empty;
    // `warning` then holds one line saying so, also printed on stderr. Anything but a regular file
    // (a folder, a device, a FIFO) is neither read nor touched, and the store keeps to memory.
    explicit FileStore(std::string path);

    const StoreEntries& entries() const override { return entries_; }
    const std::string& path() const { return path_; }
    const std::string& warning() const { return warning_; }
    std::string Notice() const override { return notice_; }
    // False when the file could not be set aside or is not a regular file: it is then never overwritten.
    bool writable() const { return writable_; }

    static std::string Serialize(const StoreEntries& entries);
    // Returns false (and a reason) when `text` is not a complete store file.
    static bool Parse(const std::string& text, StoreEntries& out, std::string& reason);

protected:
    void Put(const std::string& key, StoreValue value) override;

private:
    // A write cut short is older than this; a write still going on never is.
    static constexpr long kStaleTemporarySeconds = 600;

    void Save();
    void Refuse(const std::string& outcome, const std::string& reason);
    // `line` on stderr, for the record; `notice` for the player.
    void Warn(std::string line, std::string notice);

    std::string path_;
    StoreEntries entries_;
    std::string warning_, notice_;
    bool writable_ = true;
    bool warnedWriteFailure_ = false;
};

}  // namespace qv
