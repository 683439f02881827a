#include "tools/level_editor/level_session.h"

#include <functional>

#include "content/component_registry.h"
#include "content/scene_reader.h"
#include "content/scene_template.h"
#include "content/text_file.h"
#include "engine/ui.h"
#include "game/level_file/level_form.h"
#include "game/board/puzzle_maker.h"
#include "session/game_content.h"
#include "tools/level_editor/level_error.h"
#include "tools/level_editor/level_shape.h"

namespace qv::editor {

namespace {

constexpr float kFrame = 1.0f / 60;
// Longer than the entry animation's wait before it sets the dots' speeds back.
constexpr float kSettleSeconds = 0.6f;

const Object* FindAt(const SceneRoots& roots, const std::string& path) {
    std::function<const Object*(const Object&)> find = [&](const Object& o) -> const Object* {
        if (o.Path() == path) return &o;
        for (const auto& child : o.children())
            if (const Object* found = find(*child)) return found;
        return nullptr;
    };
    for (const auto& root : roots)
        if (const Object* found = find(*root)) return found;
    return nullptr;
}

// The tutorial hides its texts when it is created, in the editor too; the file keeps them as the
// author left them.
void RestoreTextAlphas(const World& world, const SceneRoots& authored) {
    world.ForEachObject([&](Object& o) {
        UIText* text = o.GetComponent<UIText>();
        const Object* original = text ? FindAt(authored, o.Path()) : nullptr;
        if (const UIText* was = original ? original->GetComponent<UIText>() : nullptr) text->color.a = was->color.a;
    });
}

}  // namespace

LevelSession::LevelSession(SceneFactory build, std::string file)
    : world_(std::make_unique<World>(WorldSettings{
          .playing = false, .store = &store_, .screenWidth = kScreenWidth, .screenHeight = kScreenHeight})),
      file_(std::move(file)) {
    world_->SetBuildList({std::move(build)});
    world_->LoadSceneAdditive(0);
}

LevelSession::~LevelSession() = default;

std::unique_ptr<LevelSession> LevelSession::Open(const std::filesystem::path& path) {
    // As the game loads it: a level in the old object form is refused, with how to convert it.
    return FromLoad(LoadScene(path, GameComponents()), path.generic_string());
}

std::unique_ptr<LevelSession> LevelSession::FromText(std::string_view text, const std::string& file) {
    return FromLoad(ReadScene(text, file, GameComponents()), file);
}

std::unique_ptr<LevelSession> LevelSession::FromLoad(SceneLoad load, const std::string& file) {
    if (!load) throw LevelError(load.error);
    if (auto problem = LevelShapeProblem(load.scene->roots(), file)) throw LevelError(*problem);
    std::shared_ptr<const SceneTemplate> scene = load.scene;
    std::unique_ptr<LevelSession> session(new LevelSession(MakeSceneFactory(scene), file));
    session->Settle();
    RestoreTextAlphas(session->world(), scene->roots());
    return session;
}

std::unique_ptr<LevelSession> LevelSession::FromFactory(SceneFactory build, const std::string& file) {
    std::unique_ptr<LevelSession> session(new LevelSession(std::move(build), file));
    session->Settle();
    return session;
}

void LevelSession::Settle() {
    world_->Step(kFrame);
    world_->Step(kSettleSeconds);
    // The board's editor frame puts the dots back on their cells only when it has templates to
    // build from; without them the creation's shuffle and entry offsets would be saved.
    for (PuzzleMaker* board : world_->FindAllActive<PuzzleMaker>()) board->ResetPuzzle(false);
}

void LevelSession::Step(int frames) {
    for (int k = 0; k < frames; ++k) world_->Step(kFrame);
}

PuzzleMaker& LevelSession::board() const {
    const auto boards = world_->FindAllActive<PuzzleMaker>();
    if (boards.empty()) throw LevelError(file_ + ": the level has no board (PuzzleMaker)");
    return *boards.front();
}

Object& LevelSession::root() const {
    Object* root = world_->FindWithTag(kLevelTag);
    if (!root) throw LevelError(file_ + ": the level has no root object tagged \"Puzzle\"");
    return *root;
}

std::string LevelSession::Text() const {
    // The root's shape first: the level file holds one root and what stands under it.
    const SceneRoots& roots = world_->roots();
    if (auto problem = LevelShapeProblem(roots, file_)) throw LevelError(*problem);
    // Read back as the game will read it, its rules included, with its messages.
    const LevelText written = WriteLevelText(*roots.front(), GameComponents(), file_);
    if (!written.error.empty()) throw LevelError(written.error);
    return written.text;
}

void LevelSession::Save(const std::filesystem::path& path) const {
    const std::string text = Text();
    std::string error;
    if (!WriteFileAtomically(path, text, error)) throw LevelError(path.generic_string() + ": " + error);
}

}  // namespace qv::editor
