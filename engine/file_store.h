// The store kept in one file, rewritten atomically on every change (temporary file, flush, rename),
// so that a crash or power cut leaves either the old or the new contents, never a broken file.
//
// File format, one record a line, every key and string value percent-escaped (bytes outside
// printable ASCII, '%' and ' ' as %XX), so any bytes round-trip; fields are separated by one space
// and an empty key or value is an empty field:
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
    // Reads `path`. A file that cannot be read is set aside under a new name (never over an earlier
    // one) and the store starts empty; `warning` then holds one line saying so, also printed on stderr.
    explicit FileStore(std::string path);

    const StoreEntries& entries() const override { return entries_; }
    const std::string& path() const { return path_; }
    const std::string& warning() const { return warning_; }
    // False when an unreadable file could not be set aside: it is then never overwritten.
    bool writable() const { return writable_; }

    static std::string Serialize(const StoreEntries& entries);
    // Returns false (and a reason) when `text` is not a complete store file.
    static bool Parse(const std::string& text, StoreEntries& out, std::string& reason);

protected:
    void Put(const std::string& key, StoreValue value) override;

private:
    void Save();

    std::string path_;
    StoreEntries entries_;
    std::string warning_;
    bool writable_ = true;
    bool warnedWriteFailure_ = false;
};

}  // namespace qv
