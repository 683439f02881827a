#include "platform/web/local_storage_store.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/error_line.h"
#include "engine/file_store.h"

// The page's side, in js/storage.js.
extern "C" {
char* qv_storage_read(const char* key);  // malloc'd; null when missing or storage is unavailable
int qv_storage_write(const char* key, const char* text);
char* qv_storage_set_aside(const char* key);  // the key it now stands under (malloc'd), or null
}

namespace qv {
namespace {

std::string Take(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text ? std::string(text) : std::string();
}

}  // namespace

LocalStorageStore::LocalStorageStore(std::string storageKey) : storageKey_(std::move(storageKey)) { Load(); }

void LocalStorageStore::Load() {
    char* raw = qv_storage_read(storageKey_.c_str());
    if (!raw) return;  // first run, or no storage at all (said once by the page)
    const std::string text = Take(raw);
    std::string reason;
    if (FileStore::Parse(text, entries_, reason)) return;
    entries_.clear();
    const std::string aside = Take(qv_storage_set_aside(storageKey_.c_str()));
    if (!aside.empty())
        Warn("quorvel: the saved progress could not be read (" + reason + "); it was kept in localStorage as " +
             aside + " and the game starts fresh");
    else {
        // Never overwrite what could not be kept elsewhere: the player may still recover it.
        writable_ = false;
        Warn("quorvel: the saved progress could not be read (" + reason +
             ") nor set aside; the game starts fresh and will not overwrite it");
    }
}

void LocalStorageStore::Put(const std::string& key, StoreValue value) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second == value) return;  // nothing changed: no write
    entries_[key] = std::move(value);
    Save();
}

void LocalStorageStore::Save() {
    if (!writable_) return;
    if (qv_storage_write(storageKey_.c_str(), FileStore::Serialize(entries_).c_str())) return;
    // Keep playing from memory and try again at the next change; say so once.
    if (std::exchange(warnedWriteFailure_, true)) return;
    Warn("quorvel: progress could not be saved in this browser (storage full or switched off)");
}

void LocalStorageStore::Warn(std::string line) {
    warning_ = std::move(line);
    WriteErrorLine(warning_);
}

}  // namespace qv
