// The store file reader: any bytes either parse into entries that write out and read back the
// same, or are refused with a reason. And whatever keys and values the game stores (any bytes)
// come back from the file unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file_store.h"
#include "fuzz/fuzz_check.h"

namespace {

using qv::FileStore;
using qv::StoreEntries;
using qv::fuzz::Require;

void CheckReadsBack(const StoreEntries& entries) {
    StoreEntries again;
    std::string reason;
    Require(FileStore::Parse(FileStore::Serialize(entries), again, reason), "a written store reads back");
    Require(again == entries, "a written store reads back to the same entries");
}

// Entries made from the bytes: a key and a value split at the first NUL, stored both as a string
// and, read as a number, as an integer.
StoreEntries EntriesFrom(const std::string& bytes) {
    const std::size_t split = bytes.find('\0');
    const std::string key = bytes.substr(0, split);
    const std::string value = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    std::int32_t number = 0;
    for (char c : value) number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) * 31u + static_cast<unsigned char>(c));
    return {{key, value}, {key + "#", number}, {value, key}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    StoreEntries entries;
    std::string reason;
    if (FileStore::Parse(text, entries, reason))
        CheckReadsBack(entries);
    else
        Require(!reason.empty() && reason.find('\n') == std::string::npos, "a refusal gives one line of reason");
    CheckReadsBack(EntriesFrom(text));
    return 0;
}
