// A hash table from one machine word to another: the body behind WordMap and NameMap
// (engine/word_map.h), compiled once for every key and value type, since the browser build pays
// for each copy of a hash table's code. Open addressing with linear probing in a power-of-two
// table at most half full: no node per entry, no prime table, no erase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace qv {

class WordTable {
public:
    using Word = std::uintptr_t;
    // A value's storage: the typed maps keep any trivially copyable value of at most a word here.
    struct Value {
        alignas(Word) unsigned char bytes[sizeof(Word)];
    };
    // How keys that stand for something else (a name) are hashed and compared; a table without
    // rules compares and hashes its keys as they are.
    struct KeyRules {
        std::size_t (*hash)(Word stored);      // equal to the hash given with a probe for it
        bool (*same)(Word stored, Word probe);  // whether `stored` is the key `probe` asks for
    };

    explicit WordTable(const KeyRules* rules = nullptr) : rules_(rules) {}
    WordTable(WordTable&& other) noexcept;
    WordTable& operator=(WordTable&& other) noexcept;
    ~WordTable() = default;

    // The value of the key that `probe` asks for (`hash` is the probe's), or null.
    Value* Find(Word probe, std::size_t hash) const;
    // Stores `key` unless `probe` finds a key already there; the key's value (to be set when
    // added) and whether it was added. Pointers to values last until the next insertion.
    std::pair<Value*, bool> Insert(Word key, Word probe, std::size_t hash);
    std::size_t size() const { return size_; }

    // The hash of a key compared as it is.
    static std::size_t HashWord(Word key) {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 32);
    }

private:
    struct Slot {
        Word key;
        Value value;
    };
    static constexpr Word kEmpty = 0;

    Slot* SlotFor(Word probe, std::size_t hash) const;  // the key's slot or the free one it would take
    bool Matches(const Slot& slot, Word probe) const;
    void Grow();

    std::unique_ptr<Slot[]> slots_;
    std::size_t mask_ = 0;  // capacity - 1, once there are slots
    std::size_t size_ = 0;
    // Key 0 marks a free slot, so a table without rules keeps that key's value apart.
    bool hasZero_ = false;
    Value zero_{};
    const KeyRules* rules_;
};

}  // namespace qv
