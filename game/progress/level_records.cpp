/*
 * Checks a kept best against the start the level has now before handing it out. Best reads the
 * move count, leaderboard id and start print from the store and lets Mismatch judge them; whether
 * a log is given decides if the outcome is also written back. KeepBest stores the same three
 * values for later calls to compare.
 */
#include "game/progress/level_records.h"

#include "engine/log.h"
#include "game/progress/game_status_storage.h"
#include "game/progress/puzzle_load_manager.h"

namespace qv {

namespace {

std::string Key(const char* prefix, int buildIndex) { return prefix + std::to_string(buildIndex); }

// Why the kept best cannot be of `start`; empty when it may be.
std::string Mismatch(int best, const std::string& board, const std::string& print, const LevelStart& start,
                     const std::optional<LevelPar>& par) {
    // One stored mark is enough to skip the par test below; a mark unknown on either side is not
    // compared.
    if (!board.empty() || !print.empty()) {
        if (!board.empty() && !start.leaderboard.empty() && board != start.leaderboard)
            return "it was made on leaderboard " + board + ", the level is now " + start.leaderboard;
        if (!print.empty() && !start.print.empty() && print != start.print) return "the level's start has changed since";
        return "";
    }
    // With a proved par of 7, an unmarked best of 6 is refused and 7 stays; an unproved par may be
    // beaten, so it rules nothing out.
    if (par && par->proved && best < par->moves)
        return "it is under the level's proved par of " + std::to_string(par->moves) + ", so of an earlier start";
    return "";
}

void Forget(int buildIndex) {
    GameStatusStorage::SetInt(Key(GameStatusStorage::BestScoreKey, buildIndex), 0);
    GameStatusStorage::setString(Key(LevelRecords::BestBoardKey, buildIndex), "");
    GameStatusStorage::setString(Key(LevelRecords::BestStartKey, buildIndex), "");
}

void Tie(int buildIndex, const LevelStart& start) {
    GameStatusStorage::setString(Key(LevelRecords::BestBoardKey, buildIndex), start.leaderboard);
    GameStatusStorage::setString(Key(LevelRecords::BestStartKey, buildIndex), start.print);
}

}  // namespace

int LevelRecords::Best(int buildIndex, const LevelStart& start, const std::optional<LevelPar>& par, DebugLog* log) {
    const int best = GameStatusStorage::getInt(Key(GameStatusStorage::BestScoreKey, buildIndex));
    if (best <= 0) return 0;  // none, or a damaged store
    const std::string board = GameStatusStorage::getString(Key(BestBoardKey, buildIndex));
    const std::string print = GameStatusStorage::getString(Key(BestStartKey, buildIndex));
    const std::string why = Mismatch(best, board, print, start, par);
    if (!why.empty()) {
        // The entry stays in the store, so a later call with a log can still drop it.
        if (!log) return 0;
        Forget(buildIndex);
        log->Log("The best of " + std::to_string(best) + " moves kept for level " +
                 std::to_string(buildIndex + 1 - PuzzleLoadManager::MinLevelId) + " is dropped: " + why);
        return 0;
    }
    // Waits for the print: tying the leaderboard id alone would make `board` non-empty, and this
    // line would not run again to add the print.
    if (log && board.empty() && print.empty() && !start.print.empty()) Tie(buildIndex, start);
    return best;
}

// Overwrites without comparing, so the caller must already know that `moves` is the better count.
void LevelRecords::KeepBest(int buildIndex, int moves, const LevelStart& start) {
    GameStatusStorage::SetInt(Key(GameStatusStorage::BestScoreKey, buildIndex), moves);
    Tie(buildIndex, start);
}

}  // namespace qv
