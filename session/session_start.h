// How the headless runner and the window start the game from the command line, written once: the
// store (checked before anything shows), the game services' failures, the level to begin on, and
// the dump written when the run ends. The content is read by the frontend (the window reads it
// while its display opens) and handed to Start.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_store.h"
#include "engine/world.h"
#include "session/game_session.h"
#include "session/session_options.h"

namespace qv {

class SessionStart {
public:
    // The store and the dump's place of a run; nullptr with `error` on one line when either cannot
    // be used. The store file is opened (one that cannot be read is set aside, and says so on
    // stderr); nothing is written yet.
    static std::unique_ptr<SessionStart> Open(const SessionOptions& options, std::string& error);

    // The game on `scenes`, `width` x `height` pixels, on the opened store: the game services fail
    // as asked, and the game begins on the level asked for. With a server in the options, the game
    // plays online through `transport`, which the frontend makes for that server.
    GameSession& Start(std::vector<SceneFactory> scenes, int width, int height,
                       std::unique_ptr<ServicesTransport> transport = nullptr);
    // Null until Start.
    GameSession* game() { return game_.get(); }
    // The run's store, opened before the game starts.
    KeyValueStore& store() { return store_; }

    // Writes the dump of the game as it is now, when one was asked for; false with `error` naming
    // the file. Without a started game there is nothing to dump.
    bool WriteDump(std::string& error);

private:
    SessionStart(const SessionOptions& options, const std::string& storePath);

    SessionOptions options_;
    FileStore store_;
    std::unique_ptr<GameSession> game_;
};

// The content a run reads: the build list of the content folder the options name, or of the
// game's own.
std::optional<std::vector<SceneFactory>> LoadSessionContent(const SessionOptions& options, std::string& error);

}  // namespace qv
