// Hash maps for the lookups that reading, copying and writing scenes make once per object or
// component: WordMap from a pointer or an integer, NameMap from a name held elsewhere. Values are
// trivially copyable and at most a word: pointers, function pointers, indices. Every map shares
// one compiled table (engine/word_table.h).
//
//   WordMap<const Object*, Object*> copies;
//   copies.Insert(&original, copy);
//   Object* copy = copies.Find(&original);  // null when the original was not copied
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/word_table.h"

namespace qv {
namespace word_map_detail {

template <class T>
concept Wordlike = std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(WordTable::Word);

template <Wordlike T>
WordTable::Word ToWord(T value) {
    WordTable::Word word = 0;
    std::memcpy(&word, &value, sizeof value);
    return word;
}

template <Wordlike V>
V Load(const WordTable::Value& stored) {
    V value;
    std::memcpy(&value, stored.bytes, sizeof value);
    return value;
}

template <Wordlike V>
void Store(WordTable::Value& stored, V value) {
    std::memcpy(stored.bytes, &value, sizeof value);
}

// Stores the value unless the key was there; the key's value and whether it was added.
template <Wordlike V>
std::pair<V, bool> Take(std::pair<WordTable::Value*, bool> slot, V value) {
    if (slot.second) Store(*slot.first, value);
    return {slot.second ? value : Load<V>(*slot.first), slot.second};
}

std::size_t HashName(std::string_view name);
// Stored keys are std::string addresses, probes std::string_view addresses.
extern const WordTable::KeyRules kNameKeys;

}  // namespace word_map_detail

// Keys compared as they are: pointers (any address, null included), integers, or types that are
// one of them inside (ComponentTypeKey).
template <word_map_detail::Wordlike K, word_map_detail::Wordlike V>
class WordMap {
public:
    // The value of `key`, or `missing`.
    V Find(K key, V missing = V{}) const {
        const WordTable::Value* found = table_.Find(AsWord(key), WordTable::HashWord(AsWord(key)));
        return found ? word_map_detail::Load<V>(*found) : missing;
    }
    bool Contains(K key) const { return table_.Find(AsWord(key), WordTable::HashWord(AsWord(key))) != nullptr; }
    // Adds key -> value unless the key is there: the key's value and whether it was added.
    std::pair<V, bool> Insert(K key, V value) {
        return word_map_detail::Take(table_.Insert(AsWord(key), AsWord(key), WordTable::HashWord(AsWord(key))), value);
    }
    // Adds key -> value, or replaces the key's value.
    void Set(K key, V value) {
        word_map_detail::Store(*table_.Insert(AsWord(key), AsWord(key), WordTable::HashWord(AsWord(key))).first, value);
    }
    std::size_t size() const { return table_.size(); }

private:
    static WordTable::Word AsWord(K key) { return word_map_detail::ToWord(key); }

    WordTable table_;
};

// Keys are names; the map keeps the address of each key's string, which must outlive its entry
// and stay unchanged while in the map.
template <word_map_detail::Wordlike V>
class NameMap {
public:
    NameMap() : table_(&word_map_detail::kNameKeys) {}

    // The value of `name`, or `missing`.
    V Find(std::string_view name, V missing = V{}) const {
        const WordTable::Value* found = table_.Find(Probe(name), word_map_detail::HashName(name));
        return found ? word_map_detail::Load<V>(*found) : missing;
    }
    bool Contains(std::string_view name) const {
        return table_.Find(Probe(name), word_map_detail::HashName(name)) != nullptr;
    }
    // Adds name -> value unless the name is there: the name's value and whether it was added.
    std::pair<V, bool> Insert(const std::string& name, V value) {
        const std::string_view probe = name;
        return word_map_detail::Take(
            table_.Insert(word_map_detail::ToWord(&name), Probe(probe), word_map_detail::HashName(probe)), value);
    }
    std::size_t size() const { return table_.size(); }

private:
    static WordTable::Word Probe(const std::string_view& name) { return word_map_detail::ToWord(&name); }

    WordTable table_;
};

}  // namespace qv
