// The level in play kept in the store as it changes, and brought back when its board starts
// again after a reload, a kill or a restart.
#include <string>

#include "engine/world.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/kept_play.h"
#include "game/progress/puzzle_load_manager.h"

namespace qv {

namespace {

void DropKeptPlay() {
    if (!GameStatusStorage::getString(GameStatusStorage::KeptPlayKey).empty())
        GameStatusStorage::setString(GameStatusStorage::KeptPlayKey, "");
}

}  // namespace

std::string PuzzleMaker::StartPrint() const {
    // A letter per cell, column by column: the colour of its dot, '.' for a hole.
    auto letters = [this](const DotGrid& grid) {
        std::string text;
        grid.ForEachCell([&](int i, int j) {
            const auto color = ColorOf(Live(grid, i, j));
            text += color ? static_cast<char>('a' + static_cast<int>(*color)) : '.';
        });
        return text;
    };
    return std::to_string(Width) + "x" + std::to_string(Height) + "/" + letters(movingDotsMatrixShuffled_Save) + "/" +
           letters(squareDotsMatrix);
}

void PuzzleMaker::KeepPlay() const {
    // The day's puzzle is not kept: the level kept before it stays, to come back to.
    if (!world().isPlaying() || PuzzleLoadManager::IsDaily(object())) return;
    // The move that solves the level drops it in this one save: kept first and dropped in a
    // second save, a kill between the two would leave a solved board to resume.
    if (!moves.made().empty() && Solved(movingDotsMatrix)) return DropKeptPlay();
    KeptPlay play;
    play.level = CurrentLevel;
    play.start = StartPrint();
    play.made = moves.made();
    play.undone = moves.undone();
    play.hinted = hintTaken;
    GameStatusStorage::setString(GameStatusStorage::KeptPlayKey, WriteKeptPlay(play));
}

void PuzzleMaker::ForgetKeptPlay() const {
    if (world().isPlaying() && !PuzzleLoadManager::IsDaily(object())) DropKeptPlay();
}

// Another level's play is dropped: the level in play is this one now.
void PuzzleMaker::ResumeKeptPlay() {
    if (PuzzleLoadManager::IsDaily(object())) return;
    const std::string text = GameStatusStorage::getString(GameStatusStorage::KeptPlayKey);
    if (text.empty()) return;
    const auto play = ReadKeptPlay(text);
    if (play && play->level != CurrentLevel) return DropKeptPlay();
    const char* refused = !play ? "it cannot be read"
                          : play->start != StartPrint() ? "the level has changed since"
                          : !ReplayKept(*play) ? "its moves do not fit the level"
                                               : nullptr;
    if (!refused) return;
    world().log().Log("The level kept from the last run starts afresh: " + std::string(refused));
    DropKeptPlay();
}

// Turns the board from its start through the kept moves, placing the dots at once; false, with
// the board left at its start, when a move cannot be made or the moves end on a solved board (a
// level solved is no longer kept; only a level that starts solved may be kept so).
bool PuzzleMaker::ReplayKept(const KeptPlay& play) {
    DotGrid after = movingDotsMatrix;
    for (const auto* list : {&play.made, &play.undone})
        for (const board::Cell& square : *list)
            if (!SquareCanRotate(square.i, square.j)) return false;
    for (const board::Cell& square : play.made) after.Turn(square, false);
    if (!play.made.empty() && Solved(after)) return false;
    for (const board::Cell& square : play.made) TurnSquare(square.i, square.j, Turn::Shuffle);
    // The undone moves go into the history as moves and are undone again, the next to redo last.
    moves.Clear();
    for (const board::Cell& square : play.made) moves.Make(square);
    for (auto it = play.undone.rbegin(); it != play.undone.rend(); ++it) moves.Make(*it);
    for (size_t k = 0; k < play.undone.size(); ++k) moves.Undo();
    playerMovesNumber = static_cast<int>(play.made.size());
    hintTaken = play.hinted;
    UpdateDotsColorMatching();
    ShowMovesText();
    return true;
}

}  // namespace qv
