// The game's JSON in the tests: texts and files read as any reader of a dump or a file would take
// them (a text that does not parse fails the test with the parser's words), and values printed in
// failures.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/json.h"
#include "content/json_text.h"
#include "content/text_file.h"

namespace qv {

inline std::ostream& operator<<(std::ostream& out, const Json& value) { return out << value.dump(); }

// Throws, naming `what` and where the text went wrong, when it does not parse.
inline Json ParsedJson(std::string_view text, const std::string& what = "the text") {
    JsonParse parsed = ParseJson(text);
    if (parsed.error) throw std::runtime_error(parsed.error->Message(what));
    return std::move(parsed.value);
}

inline Json ReadJsonFile(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) throw std::runtime_error(path + ": " + error);
    return ParsedJson(text, path);
}

// The value a JSON pointer ("/board/moving/0") names; null when there is none.
inline Json AtPointer(const Json& value, std::string_view pointer) {
    const Json* at = &value;
    while (!pointer.empty()) {
        pointer.remove_prefix(1);  // the '/'
        const std::size_t slash = pointer.find('/');
        std::string token(pointer.substr(0, slash));
        pointer = slash == std::string_view::npos ? std::string_view{} : pointer.substr(slash);
        for (std::size_t k = 0; (k = token.find('~', k)) != std::string::npos; ++k)
            token.replace(k, 2, token.compare(k, 2, "~1") == 0 ? "/" : "~");
        if (at->is_array()) {
            const std::size_t index = std::stoul(token);
            if (index >= at->size()) return nullptr;
            at = &(*at)[index];
        } else if (at->contains(token)) {
            at = &(*at)[token];
        } else {
            return nullptr;
        }
    }
    return *at;
}

// `patch` merged into `target` as a JSON merge patch does: objects member by member, a null
// taking its member out, anything else put in place.
inline void MergePatch(Json& target, const Json& patch) {
    if (!patch.is_object()) {
        target = patch;
        return;
    }
    if (!target.is_object()) target = Json::object();
    for (const auto member : patch.items()) {
        if (member.value.is_null())
            target.erase(member.key);
        else
            MergePatch(target[member.key], member.value);
    }
}

}  // namespace qv
