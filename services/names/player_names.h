// What makes a player's name one others can read and tell apart: the rules beyond length and
// UTF-8 (services/http/requests.h), and the key under which two names count as the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::services {

// Why `name` (valid UTF-8, trimmed, not empty) cannot be shown as a name, or nullopt when it can:
// a name with no visible character (only spaces, format characters such as U+200B, or marks), or
// one holding a direction control (U+202E and its kin), which would turn the text after it round
// on the leaderboard.
std::optional<std::string> UnreadableName(std::string_view name);

// The name as two names are compared: case-folded, compatibility forms made one (full-width
// letters, ligatures) and invisible characters dropped (NFKC_Casefold). Empty for an empty or
// invisible name. `name` must be valid UTF-8.
std::string NameKey(std::string_view name);

// The id in a key of the server's default form, "player N"; nullopt for any other key. Such
// names are the players' own defaults, so no one else may take them.
std::optional<long long> DefaultNameNumber(std::string_view key);

}  // namespace qv::services
