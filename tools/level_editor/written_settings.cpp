/*
 * Parses the file's JSON directly, without opening a session, and looks up one flag; unreadable or
 * malformed files give false.
 */
#include "tools/level_editor/written_settings.h"

#include "content/json_text.h"
#include "content/text_file.h"

namespace qv::editor {

bool WritesFindSeed(const std::filesystem::path& file) {
    std::string text, error;
    if (!ReadTextFile(file.string(), text, error)) return false;
    const JsonParse parsed = ParseJson(text);
    if (parsed.error || !parsed.value.contains("level")) return false;
    const Json& level = parsed.value["level"];
    // The type is checked before get<bool>, so a findSeed of 1 counts as false.
    return level.contains("findSeed") && level["findSeed"].is_boolean() && level["findSeed"].get<bool>();
}

}  // namespace qv::editor
