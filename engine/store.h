// Persistent key-value store of 32-bit integers and strings. Missing keys read 0 and "".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace qv {

using StoreValue = std::variant<std::int32_t, std::string>;
using StoreEntries = std::map<std::string, StoreValue>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    std::int32_t GetInt(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const { return entries().count(key) != 0; }
    void SetInt(const std::string& key, std::int32_t value) { Put(key, value); }
    void SetString(const std::string& key, const std::string& value) { Put(key, value); }

    virtual const StoreEntries& entries() const = 0;
    // What the player should be told of their progress, in a short line: saved progress that was
    // unreadable and set aside, or progress that cannot be kept; "" while all is well. A new
    // trouble gives a new line.
    virtual std::string Notice() const { return ""; }

protected:
    virtual void Put(const std::string& key, StoreValue value) = 0;
};

// Kept in memory only: tests, and a fallback when no file can be used.
class MemoryStore : public KeyValueStore {
public:
    MemoryStore() = default;
    explicit MemoryStore(StoreEntries entries) : entries_(std::move(entries)) {}
    const StoreEntries& entries() const override { return entries_; }

protected:
    void Put(const std::string& key, StoreValue value) override { entries_[key] = std::move(value); }

private:
    StoreEntries entries_;
};

}  // namespace qv
