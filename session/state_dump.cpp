#include "session/state_dump.h"

#include <cmath>
#include <optional>
#include <vector>

#include "content/utf8.h"
#include "engine/object.h"
#include "engine/services/drawn_game_services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/board/moves_made.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/screen/level_list_page.h"
#include "game/screen/name_page.h"
#include "game/screen/ui_manager.h"
#include "session/services_records.h"

namespace qv {
namespace {

// Text the dump did not make itself (the store's keys and values above all, which may hold any
// bytes): JSON holds only UTF-8, so other bytes are shown escaped.
std::string Shown(const std::string& text) { return EscapedUtf8(text); }

// Alphas are floats that fades step in small increments; six decimals keep the dump readable.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; }

// An empty cell is null. The colour's value is used directly as an index into the names, so the
// enum and its name table must keep the same order.
Json ColorName(const Dot* dot) {
    if (!dot) return nullptr;
    return std::string(EnumNames<DotColor>::names[static_cast<size_t>(dot->MyColor)]);
}

// Rows from the top (j = Height - 1 first), each from i = 0.
template <class CellAt>
Json Rows(const PuzzleMaker& board, CellAt cellAt) {
    Json rows = Json::array();
    // With Height 3 the rows written are j = 2, 1, 0, so the grid reads as it stands on the
    // screen. `j` must stay signed for the loop to end.
    for (int j = board.Height - 1; j >= 0; --j) {
        Json row = Json::array();
        for (int i = 0; i < board.Width; ++i) row.push_back(ColorName(cellAt(i, j)));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Squares are written as [i, j] pairs, while the two grids hold colour names. Both grids come from
// Rows with the same size and order, so a place in "moving" can be compared directly with the same
// place in "square". If undone() holds a, b, "redoList" is b, a.
Json DumpBoard(const PuzzleMaker* board) {
    if (!board) return nullptr;
    auto squares = [](const std::vector<board::Cell>& cells) {
        Json list = Json::array();
        for (const board::Cell& square : cells) list.push_back(Json::array({square.i, square.j}));
        return list;
    };
    // The next redo first, as the player would make them.
    const std::vector<board::Cell> redo(board->moves.undone().rbegin(), board->moves.undone().rend());
    return Json::object({{"Width", board->Width},
                {"Height", board->Height},
                {"playerMovesNumber", board->playerMovesNumber},
                {"movesList", squares(board->moves.made())},
                {"redoList", squares(redo)},
                {"moving", Rows(*board, [board](int i, int j) { return board->MovingDotAt(i, j); })},
                {"square", Rows(*board, [board](int i, int j) { return board->SquareDotAt(i, j); })},
                {"MovingDotsHidden", board->MovingDotsHidden},
                {"playerCanMove", board->PlayerCanMove()}});
}

// Null covers both no screen and no hint on show; the test must come before shown() is
// dereferenced.
Json DumpHint(const UIManager* screen) {
    if (!screen || !screen->Hint().shown()) return nullptr;
    const auto& shown = *screen->Hint().shown();
    return Json::object({{"square", Json::array({shown.square.i, shown.square.j})}, {"movesLeft", shown.movesLeft}});
}

// A par of 0 or less counts as none and is written as null.
Json DumpPar(const PuzzleMaker* board) { return board && board->par > 0 ? Json(board->par) : Json(nullptr); }

// Every text field of the screen, by its field name.
struct TextFields {
    // Fills up as UIManager::VisitFields calls this object once for each field, and is moved into
    // the dump afterwards.
    Json texts = Json::object();
    // A text field picks this overload over the template below, which is an equally good match,
    // because it is not a template. A field whose reference is empty still gets its name, with
    // null.
    void operator()(const char* name, Ref<UIText>& text) {
        if (UIText* t = text.get())
            texts[name] = Json::object({{"text", Shown(t->text)},
                                         {"alpha", Rounded(t->color.a)},
                                         {"active", t->object().activeInHierarchy()}});
        else
            texts[name] = nullptr;
    }
    // Takes the fields of other types and ignores them, so the visitor compiles for whatever
    // VisitFields passes.
    template <class T>
    void operator()(const char*, T&) {}
};

// The store's keys come sorted and once each: appended as they come, without the object's own
// look-up of every key before it (which makes a large store's dump quadratic).
Json DumpStore(const KeyValueStore& store) {
    Json entries = Json::object();
    // Room for all entries is set aside at once, as the number is known.
    entries.reserve(store.entries().size());
    for (const auto& [key, value] : store.entries()) {
        // The number is tested first because std::get<std::string> below throws on an entry that
        // holds one.
        if (const auto* number = std::get_if<std::int32_t>(&value))
            entries.add_new(Shown(key), *number);
        else if (ServicesRecords::IsSecret(key))
            entries.add_new(Shown(key), std::get<std::string>(value).empty() ? "" : "********");
        else
            entries.add_new(Shown(key), Shown(std::get<std::string>(value)));
    }
    return entries;
}

Json DumpLog(World& world) {
    Json lines = Json::array();
    for (const std::string& line : world.log().lines()) lines.push_back(Shown(line));
    return lines;
}

Json DumpServices(const World& world, const DrawnGameServices* services) {
    const GameServicesClient* client = world.services();
    // Stays null when there are no drawn services or they show no leaderboard. A world without a
    // services client counts as not signed in.
    Json shown = nullptr;
    if (services)
        if (auto id = services->ShownLeaderboard()) shown = *id;
    return Json::object({{"signedIn", client && client->IsAuthenticated()}, {"leaderboardShown", std::move(shown)}});
}

// The name page while it shows: what the field holds and the line under it.
Json DumpNamePage() {
    const NamePage* page = NamePage::Instance.get();
    if (!page) return nullptr;
    return Json::object({{"field", Shown(page->typed())}, {"message", Shown(page->Message ? page->Message->text : "")}});
}

// Null when there is no screen or it has no keyboard cursor.
Json DumpCursor(const UIManager* screen) {
    const std::optional<board::Cell> square = screen ? screen->KeyboardCursor() : std::nullopt;
    return square ? Json::array({square->i, square->j}) : Json(nullptr);
}

}  // namespace

Json DumpState(World& world, const DrawnGameServices* services) {
    const Object* level = world.FindWithTag("Puzzle");
    UIManager* screen = UIManager::Instance.get();
    TextFields texts;
    if (screen) screen->VisitFields(texts);
    return Json::object({{"level", level ? Json(level->sceneIndex()) : Json(nullptr)},
                {"board", DumpBoard(screen ? screen->CurrentPuzzle() : nullptr)},
                {"puzzleSolved", screen && screen->puzzleSolved},
                {"CurrentSkin", screen ? Shown(screen->CurrentSkin) : std::string()},
                {"menuOpen", screen && screen->MenuOpen()},
                {"keyboardCursor", DumpCursor(screen)},
                {"levelListOpen", LevelListPage::IsOpen()},
                {"namePage", DumpNamePage()},
                {"hint", DumpHint(screen)},
                {"par", DumpPar(screen ? screen->CurrentPuzzle() : nullptr)},
                {"texts", std::move(texts.texts)},
                {"store", DumpStore(world.store())},
                {"services", DumpServices(world, services)},
                {"frames", world.clock().frameCount()},
                {"time", Rounded(world.clock().time())},
                {"quit", world.input().quitRequested},
                {"log", DumpLog(world)}});
}

}  // namespace qv
