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

}  // namespace qv
