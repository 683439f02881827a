// The store kept in the browser's localStorage, under one key, in the native store's text format.
// Every change is written at once, as a whole, so a closed tab loses nothing already stored and a
// reader never sees half a change. A value that cannot be read is set aside under another key
// (never over an earlier one), with one console line, and the game starts fresh.
#pragma once

#include <string>

#include "engine/store.h"

namespace qv {

class LocalStorageStore : public KeyValueStore {
public:
    explicit LocalStorageStore(std::string storageKey);

    const StoreEntries& entries() const override { return entries_; }
    // The line said about an unreadable or unwritable store; empty when all is well.
    const std::string& warning() const { return warning_; }

protected:
    void Put(const std::string& key, StoreValue value) override;

private:
    void Load();
    void Save();
    void Warn(std::string line);

    std::string storageKey_;
    StoreEntries entries_;
    std::string warning_;
    bool writable_ = true;
    bool warnedWriteFailure_ = false;
};

}  // namespace qv
