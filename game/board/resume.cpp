// The level in play kept in the store as it changes, and brought back when its board starts
// again after a reload, a kill or a restart.
#include <string>

#include "engine/world.h"
#include "game/daily/daily_rule.h"
#include "game/board/puzzle_maker.h"
#include "game/dots/dot.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/kept_play.h"
#include "game/progress/puzzle_load_manager.h"

namespace qv {

namespace {

void DropKeptPlay(const char* key) {
    if (!GameStatusStorage::getString(key).empty()) GameStatusStorage::setString(key, "");
}

// A level's play and the day's puzzle's are kept apart: leaving one for the other keeps both.
const char* PlayKeyOf(const Object& board) {
    return PuzzleLoadManager::IsDaily(board) ? GameStatusStorage::KeptDailyPlayKey : GameStatusStorage::KeptPlayKey;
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

// Which level a kept play is of: the build index, or for the day's puzzle the day's number.
int PuzzleMaker::PlayLevel() const {
    if (!PuzzleLoadManager::IsDaily(object())) return CurrentLevel;
    const auto day = daily::DateOfLeaderboard(leaderboard);
    return day ? static_cast<int>(day->Number()) : 0;
}

void PuzzleMaker::KeepPlay() const {
    if (!world().isPlaying()) return;
    const char* key = PlayKeyOf(object());
    // The move that solves the level drops it in this one save: kept first and dropped in a
    // second save, a kill between the two would leave a solved board to resume.
    if (!moves.made().empty() && Solved(movingDotsMatrix)) return DropKeptPlay(key);
    KeptPlay play;
    play.level = PlayLevel();
    play.start = StartPrint();
    play.made = moves.made();
    play.undone = moves.undone();
    play.hinted = hintTaken;
    GameStatusStorage::setString(key, WriteKeptPlay(play));
}

void PuzzleMaker::ForgetKeptPlay() const {
    if (world().isPlaying()) DropKeptPlay(PlayKeyOf(object()));
}

// Another level's play (or another day's) is dropped: the level in play is this one now. The
// store also says whether the day's puzzle is the one on screen, for the next start.
void PuzzleMaker::ResumeKeptPlay() {
    const bool daily = PuzzleLoadManager::IsDaily(object());
    const std::string onScreen = daily ? leaderboard : "";
    if (GameStatusStorage::getString(GameStatusStorage::DailyInPlayKey) != onScreen)
        GameStatusStorage::setString(GameStatusStorage::DailyInPlayKey, onScreen);
    const char* key = PlayKeyOf(object());
    const std::string text = GameStatusStorage::getString(key);
    if (text.empty()) return;
    const auto play = ReadKeptPlay(text);
    if (play && play->level != PlayLevel()) return DropKeptPlay(key);
    const char* refused = !play ? "it cannot be read"
                          : play->start != StartPrint() ? "the level has changed since"
                          : !ReplayKept(*play) ? "its moves do not fit the level"
                                               : nullptr;
    if (!refused) return;
    world().log().Log("The level kept from the last run starts afresh: " + std::string(refused));
    DropKeptPlay(key);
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
