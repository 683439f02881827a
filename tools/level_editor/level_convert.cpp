/*
 * Rewrites one level file in place by reading its text, building its objects and writing them out
 * in the level form. Each stage throws LevelError on failure, and the file is replaced in the last
 * one, so an earlier refusal leaves it untouched.
 */
#include "tools/level_editor/level_convert.h"

#include "session/game_content.h"
#include "content/json_text.h"
#include "content/scene_reader.h"
#include "content/text_file.h"
#include "game/level_file/level_form.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/level_shape.h"

namespace qv::editor {

Conversion ConvertLevelFile(const std::filesystem::path& path) {
    const std::string file = path.generic_string();
    std::string text, error;
    if (!ReadTextFile(path, text, error)) throw LevelError(file + ": " + error);
    const JsonParse parsed = ParseJson(text);
    // The level form is known by its key at the top of the object. Text that does not parse goes
    // on to ReadScene.
    if (!parsed.error && parsed.value.is_object() && parsed.value.contains(kLevelFormKey))
        return Conversion::AlreadyCurrent;
    // The objects as the file holds them, not as an editor session would settle them.
    const SceneLoad old = ReadScene(text, file, GameComponents());
    if (!old) throw LevelError(old.error);
    // The shape is checked before front() below takes the root to write.
    if (auto problem = LevelShapeProblem(old.scene->roots(), file)) throw LevelError(*problem);
    const LevelText converted = WriteLevelText(*old.scene->roots().front(), GameComponents(), file);
    if (!converted.error.empty()) throw LevelError(converted.error);
    if (!WriteFileAtomically(path, converted.text, error)) throw LevelError(file + ": " + error);
    return Conversion::Converted;
}

}  // namespace qv::editor
