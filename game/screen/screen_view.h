// The screen as the layers beneath it see it. The dots and the palette read its state every
// frame; a board tells it three things. Neither holds the screen itself, and both run without one
// (a level alone, the editor, a test): the palette then answers in the Light skin, and the square
// dots keep their scale and are drawn without marks.
#pragma once

#include <string>

namespace qv {

class PuzzleMaker;

// What the dots and the palette may read. The screen is the only writer.
struct ScreenState {
    std::string CurrentSkin = "Light";  // name of the current skin, one of GameColors' skin names
    bool puzzleSolved = false;          // the level on screen is solved: the board's wave owns the square dots
    bool ColorMarks = false;            // the dots are drawn with their colour marks (dot_marks.h)

    // The screen's state, or null while there is no screen.
    static const ScreenState* Current();
};

// What a board tells the screen.
class BoardScreen {
public:
    // The screen, or null while there is none.
    static BoardScreen* Current();

    // The board has started: the screen takes it as the current board and shows its texts.
    virtual void UpdatePuzzleInfo(PuzzleMaker& puzzle) = 0;
    // The move count after a move or an undo.
    virtual void ShowMoves(int playerMovesNumber) = 0;
    // The board is solved with this many moves; the solved screen shows after `wait` seconds.
    virtual void PuzzleSolved(int playerMovesNumber, float wait) = 0;

protected:
    ~BoardScreen() = default;
};

}  // namespace qv
