// A level open in the editor: its scene in an engine world that is not playing, where the board's
// own routines rebuild, colour and restore it, exactly as they do in the engine's editor. What the
// session saves is read back and checked by the game's rules first, then written atomically.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/scene_reader.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/progress/game_status_storage.h"

namespace qv {
class PuzzleMaker;
}

namespace qv::editor {

class LevelSession {
public:
    // The screen the main scene is laid out for; the editor's world has its size.
    static constexpr float kScreenWidth = 1080, kScreenHeight = 1920;

    // Reads a level file as the game does, its rules included, and opens it in its solved
    // arrangement. Throws LevelError with the game's message for a file the game would refuse.
    static std::unique_ptr<LevelSession> Open(const std::filesystem::path& path);
    // The same for a level's text; `file` names it in messages. The text may also be a level in
    // the old object form, which is how `convert` reads one.
    static std::unique_ptr<LevelSession> FromText(std::string_view text, const std::string& file);
    // A level whose objects `build` makes in the session's world; they load as a scene does.
    static std::unique_ptr<LevelSession> FromFactory(SceneFactory build, const std::string& file);

    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    World& world() { return *world_; }
    PuzzleMaker& board() const;
    // The level's root object, tagged "Puzzle".
    Object& root() const;
    const std::string& file() const { return file_; }

    // Runs editor frames of a sixtieth of a second.
    void Step(int frames = 1);

    // The level's scene file. Throws LevelError when it would break a rule of the game.
    std::string Text() const;
    // Writes Text() to `path` through a temporary file and a rename: the old file stays whole
    // when anything fails.
    void Save(const std::filesystem::path& path) const;

private:
    LevelSession(SceneFactory build, std::string file);
    static std::unique_ptr<LevelSession> FromLoad(SceneLoad load, const std::string& file);
    // Lets the creation routine's work end: the entry animation's speeds back to normal, and the
    // shuffle undone, so that the session shows (and saves) the solved arrangement.
    void Settle();

    MemoryStore store_;
    GameStatusStorage::Binding binding_{store_};
    std::unique_ptr<World> world_;
    std::string file_;
};

}  // namespace qv::editor
