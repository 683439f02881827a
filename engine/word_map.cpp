#include "engine/word_map.h"

namespace qv::word_map_detail {
namespace {

std::size_t HashStoredName(WordTable::Word stored) { return HashName(*reinterpret_cast<const std::string*>(stored)); }

bool SameName(WordTable::Word stored, WordTable::Word probe) {
    return *reinterpret_cast<const std::string*>(stored) == *reinterpret_cast<const std::string_view*>(probe);
}

}  // namespace

// FNV-1a, mixed as word keys are, since the table takes the low bits: names are short.
std::size_t HashName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return WordTable::HashWord(hash);
}

const WordTable::KeyRules kNameKeys{&HashStoredName, &SameName};

}  // namespace qv::word_map_detail
