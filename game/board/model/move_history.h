// The player's moves on one board, for undo and redo: the moves made, oldest first, and those
// undone since, which can be made again in the order they were undone until a new move is made.
// A move is the square it turned; an undo turns that square back and a redo turns it again, so
// the board after a redo is exactly the board before its undo.
#pragma once

#include <optional>
#include <vector>

#include "game/board/model/cell.h"

namespace qv::board {

class MoveHistory {
public:
    const std::vector<Cell>& made() const { return made_; }
    // The undone moves, the next to redo last.
    const std::vector<Cell>& undone() const { return undone_; }
    bool CanUndo() const { return !made_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    std::optional<Cell> LastMade() const { return made_.empty() ? std::nullopt : std::optional<Cell>(made_.back()); }
    std::optional<Cell> NextRedo() const { return undone_.empty() ? std::nullopt : std::optional<Cell>(undone_.back()); }

    // A new move: the undone moves can no longer be made again, since the board they led from is gone.
    void Make(Cell square) {
        made_.push_back(square);
        undone_.clear();
    }
    void Undo() {
        if (made_.empty()) return;
        undone_.push_back(made_.back());
        made_.pop_back();
    }
    void Redo() {
        if (undone_.empty()) return;
        made_.push_back(undone_.back());
        undone_.pop_back();
    }
    void Clear() {
        made_.clear();
        undone_.clear();
    }

private:
    std::vector<Cell> made_;
    std::vector<Cell> undone_;
};

}  // namespace qv::board
