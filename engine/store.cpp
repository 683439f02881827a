/*
 * Typed reads look a key up without adding it, and a value held as the other type reads like a
 * missing key: the string "7" gives 0 from GetInt.
 */
#include "engine/store.h"

namespace qv {

std::int32_t KeyValueStore::GetInt(const std::string& key) const {
    const auto& all = entries();
    const auto it = all.find(key);
    if (it == all.end()) return 0;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : 0;
}

std::string KeyValueStore::GetString(const std::string& key) const {
    const auto& all = entries();
    const auto it = all.find(key);
    if (it == all.end()) return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

}  // namespace qv
