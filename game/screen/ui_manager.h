// The game screen: every on-screen element outside the board, the state that input, the level flow
// and the sign-in share, and the nine button hit areas. It lives in the main scene for the whole run.
//
// The methods are spread over files by concern: set-up and hit areas (ui_manager.cpp), input
// (ui_manager_input.cpp), keyboard play (ui_manager_keys.cpp), a level's texts, its solved screen and leaving it (ui_manager_level.cpp),
// the status line and game services (ui_manager_sign_in.cpp), and the skin (ui_manager_skin.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/key.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/renderers.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "game/board/model/cell.h"
#include "game/daily/daily_date.h"
#include "game/screen/button_pressed_handler.h"
#include "game/screen/cursor_outline.h"
#include "game/screen/hint_guide.h"
#include "game/screen/menu_control.h"
#include "game/screen/page_stack.h"
#include "game/screen/screen_view.h"
#include "game/screen/square_cursor.h"

namespace qv {

class GameServicesClient;
class PuzzleMaker;
class Tutorial;

// ----- the elements connected in the main scene, grouped as the player sees them

// The level's texts above the board.
struct LevelTextElements {
    Ref<UIText> PuzzleTitle;
    Ref<UIText> PuzzleDescription;
    Ref<UIText> CurrentMovesText;
    Ref<UIText> BestScoreText;
};

// The buttons around the board.
struct ControlElements {
    Ref<UIText> PreviousPuzzleButton;
    Ref<UIText> NextPuzzleButton;
    Ref<UIText> MenuButton;
    Ref<Object> UndoButton;
    Ref<UIText> UndoButtonText;  // alpha 0.25 while there is nothing to undo
    // Redo and the hint one tap away, beside undo; drawn in the undo glyph's colour.
    Ref<Object> RedoButton;
    Ref<UIText> RedoButtonText;  // alpha 0.25 while there is nothing to redo
    Ref<Object> HintControl;
    Ref<UIText> HintControlText;
};

// The menu panel and what is on it.
struct MenuElements {
    Ref<Object> MenuPanel;  // the menu is open exactly while this object is active
    Ref<Object> LeaderboardLogButton;
    Ref<UIImage> LeaderboardLogo;
    Ref<UIText> LeaderboardLogLabel;  // says what a tap will do: sign in, or sign out
    std::string LeaderboardLoggedOut;  // pictures, by name
    std::string LeaderboardLoggedIn;
    Ref<Object> LeaderboardShareButton;
    Ref<UIImage> LeaderboardShareLogo;
    Ref<UIText> ColorsStyleText;
    Ref<UIImage> ColorsStyleLogo;
    Ref<Object> ColorsStyleButton;
    Ref<UIText> ResetPuzzleButton;
    Ref<UIText> HintButton;
    Ref<UIText> SNSStatusLive;  // the status line
};

// What a solved level shows.
struct SolvedScreenElements {
    Ref<UIText> PuzzleSolvedNewBestText;
    Ref<UIText> PuzzleSolvedNewBestArrow;
    Ref<UIImage> PuzzleSolvedLeaderboardLogo;
    Ref<UIText> TapToContinue;
    Ref<UIText> PuzzleSolvedParText;  // how the solve compares with the level's par

    // Every element, beside their declarations, so that hiding the solved screen misses none.
    template <class F>
    void ForEach(F&& f) const {
        f(PuzzleSolvedNewBestText);
        f(PuzzleSolvedNewBestArrow);
        f(PuzzleSolvedLeaderboardLogo);
        f(TapToContinue);
        f(PuzzleSolvedParText);
    }
};

// The twelve hit areas, each named after the element it is taken from.
enum class ScreenButton {
    PreviousPuzzleButton,
    NextPuzzleButton,
    MenuButton,
    UndoButton,
    LeaderboardLogButton,
    LeaderboardShareButton,
    ColorsStyleButton,
    ResetPuzzleButton,
    HintButton,
    RedoButton,
    HintControl,
    MenuPanel,  // last: its handler made means they all are
};
inline constexpr std::size_t kScreenButtonCount = 12;

class UIManager : public ComponentOf<UIManager>, public ScreenState, public BoardScreen {
public:
    // The one screen, set by its creation routine. The board and the dots see it only through the
    // views of screen_view.h.
    static Ref<UIManager> Instance;
    static float LogosTransparencyWhenLoggedOut;

    LevelTextElements LevelTexts;
    ControlElements Controls;
    MenuElements Menu;
    SolvedScreenElements SolvedScreen;
    Ref<MeshRenderer> BackgroundMaterial;  // the renderer whose material is the flat background
    Ref<UIText> HintText;                  // the moves left along the hint's way

    // ----- lifecycle
    void OnCreate() override;              // creation routine
    void OnFrame() override;               // input dispatch
    void OnFocus(bool hasFocus) override;  // automatic sign-in

    // ----- the pages over the screen: the top one takes the input before the screen's dispatch
    PageStack& Pages() { return pages; }
    // The menu panel's controls beyond the buttons of its touch rows, which join as they first show.
    MenuControls& MenuControlsOf() { return menuControls; }

    // ----- set-up and hit areas
    void UpdateButtonCorners();
    bool MenuOpen() const;
    // The end page shows no level: the level texts, the buttons around the board and the menu go.
    void HideLevelControls();

    // ----- what a board tells the screen: a level's texts and the solved screen
    void UpdatePuzzleInfo(PuzzleMaker& puzzle) override;
    void ShowMoves(int playerMovesNumber) override;
    void PuzzleSolved(int playerMovesNumber, float wait) override;
    Routine ShowPuzzleSolvedUI(float wait, bool newBest);
    void SetPuzzleSolvedUIelementsTransparencyTarget(float target, float speed, bool newBest);
    PuzzleMaker* CurrentPuzzle() const { return level.puzzleMaker.get(); }
    const HintGuide& Hint() const { return hint; }

    // ----- moving between levels
    void LoadNextPuzzle(float wait);
    void LoadPreviousPuzzle(float wait);
    // A level picked from the level list, by build index.
    void LoadPuzzle(int destination);
    // The puzzle of the day, in place of the level (ui_manager_daily.cpp).
    void LoadDailyPuzzle();
    Routine LoadNextPuzzleCo(float wait);
    Routine LoadPreviousPuzzleCo(float wait);
    Routine TooEarlyToLoadNextLevelCo(float wait);
    Routine ResetPuzzleCo();

    // ----- input
    Routine LogViewPuzzlePatternCo();
    // Whether a click at the screen pixel would do something now, by the dispatch's own rows: a
    // square that turns, a button, or anywhere on the solved screen; the page on top answers while
    // one shows. For the desktop's pointer.
    bool Clickable(Vec2 screenPixel);
    // The same by the screen's rows alone, for the menu, which answers through them.
    bool ClickableOnScreen(Vec2 screenPixel);
    // The menu's input, while it is the top page: the screen's dispatch, where each touch and key
    // row says whether it answers under the open menu.
    void TakeInputUnderMenu();
    // The square the keyboard cursor outlines now; none while it is hidden.
    std::optional<board::Cell> KeyboardCursor() const { return keyboard.outline.shown(); }

    // ----- status line and game services
    void SetSNSStatusLive(const std::string& status);
    void StartLogin(bool openLeaderBoardAfterLoginArgument);
    void Logout();
    void AuthenticateAction(bool success);
    void AddBestScoreToLeaderboard();
    // Hands the moves of the new best to the game services, which may need them to prove it.
    void KeepBestSolution();

    // ----- skin
    void UpdateUIcolors();
    void ChangeSkin();  // to the next skin, stored and shown at once
    // The skin the skin button moves on to from `skin`.
    static std::string NextSkin(const std::string& skin);

    // The scene file's fields, by the names the main scene gives them.
    template <class V>
    void VisitFields(V& visit) {
        visit("PuzzleTitle", LevelTexts.PuzzleTitle);
        visit("PuzzleDescription", LevelTexts.PuzzleDescription);
        visit("CurrentMovesText", LevelTexts.CurrentMovesText);
        visit("BestScoreText", LevelTexts.BestScoreText);
        visit("PreviousPuzzleButton", Controls.PreviousPuzzleButton);
        visit("NextPuzzleButton", Controls.NextPuzzleButton);
        visit("MenuButton", Controls.MenuButton);
        visit("MenuPanel", Menu.MenuPanel);
        visit("LeaderboardLogButton", Menu.LeaderboardLogButton);
        visit("LeaderboardLogo", Menu.LeaderboardLogo);
        visit("LeaderboardLogLabel", Menu.LeaderboardLogLabel);
        visit("LeaderboardLoggedOut", Menu.LeaderboardLoggedOut);
        visit("LeaderboardLoggedIn", Menu.LeaderboardLoggedIn);
        visit("LeaderboardShareButton", Menu.LeaderboardShareButton);
        visit("LeaderboardShareLogo", Menu.LeaderboardShareLogo);
        visit("ColorsStyleText", Menu.ColorsStyleText);
        visit("ColorsStyleLogo", Menu.ColorsStyleLogo);
        visit("ColorsStyleButton", Menu.ColorsStyleButton);
        visit("ResetPuzzleButton", Menu.ResetPuzzleButton);
        visit("HintButton", Menu.HintButton);
        visit("HintText", HintText);
        visit("PuzzleSolvedParText", SolvedScreen.PuzzleSolvedParText);
        visit("PuzzleSolvedNewBestText", SolvedScreen.PuzzleSolvedNewBestText);
        visit("PuzzleSolvedNewBestArrow", SolvedScreen.PuzzleSolvedNewBestArrow);
        visit("PuzzleSolvedLeaderboardLogo", SolvedScreen.PuzzleSolvedLeaderboardLogo);
        visit("TapToContinue", SolvedScreen.TapToContinue);
        visit("UndoButton", Controls.UndoButton);
        visit("UndoButtonText", Controls.UndoButtonText);
        visit("RedoButton", Controls.RedoButton);
        visit("RedoButtonText", Controls.RedoButtonText);
        visit("HintControl", Controls.HintControl);
        visit("HintControlText", Controls.HintControlText);
        visit("SNSStatusLive", Menu.SNSStatusLive);
        visit("BackgroundMaterial", BackgroundMaterial);
    }

private:
    friend class UIManagerTestAccess;

    // The level on screen.
    struct LevelState {
        Ref<PuzzleMaker> puzzleMaker;  // null until a board registers, and once it is destroyed
        std::string leaderboard;       // "" when the level has none
        std::string startPrint;        // its start as it loaded (PuzzleMaker::StartPrint), kept with a best
        int bestScore = 0;             // 0: no best yet
        int par = 0;                   // 0: the level has none
        bool parProved = true;         // false: par is only the best way known
        int currentLevelDisplayed = 0;
        int currentLevel = 0;          // build index; on the day's puzzle, the level to go back to
        std::optional<daily::DailyDate> daily;  // the day, while its puzzle is on screen
        bool ignorePlayerInteractions = false;  // while a level changes or resets
        bool tooEarlyToLoadNextLevel = false;   // just after a solve
        bool resetting = false;                 // while the reset's glide runs
        bool arriving = false;                  // from the board's start until its dots first rest
    };

    // What a touch leaves for the start of a later frame; carried out one a frame, in this order.
    struct Requests {
        bool leaderboardLogButtonPressed = false;
        bool openLeaderboardButtonPressed = false;
        bool colorsStyleButtonPressed = false;
        bool resetPuzzleButtonPressed = false;
        bool undoButtonPressed = false;
        bool redoButtonPressed = false;
        bool hintButtonPressed = false;
    };

    // The touch as the dispatch follows it from frame to frame.
    struct TouchState {
        bool PlayerWasNotTouchingScreen = false;  // the next touch to reach the dispatch is fresh
        // Set by a tap that closed the menu, asked for a reset or led on from a solved level: the
        // touch still held does nothing more until it is lifted.
        bool playerExitedMenuWithATap = false;
        bool logViewPuzzlePatternCoIsRunning = false;
        RoutineHandle MyLogViewPuzzlePatternCo;
    };

    // How fast a finger held on an arrow changes levels.
    struct LevelChangePace {
        float timeToChangeLevel = 0.6f;
        float minLoadTime = 0.04f;
        int numberOfPuzzlesSkippedInARow = 0;
    };

    // One touch as the dispatch offers it: world point, grid cell and what the frame began with.
    struct Touch {
        float x = 0;
        float y = 0;
        int i = 0;
        int j = 0;
        bool fresh = false;
        bool menuOpen = false;
        Vec2 screen;  // as the input gives it, for the controls that hit-test in screen pixels
        // The mouse's button, which a desktop player clicks: one click is one press, never a hold.
        bool mouse = false;
    };
    struct TouchRow;
    struct RequestRow;
    struct KeyRow;
    static const TouchRow kTouchRows[];
    static const RequestRow kRequestRows[];
    static const KeyRow kKeyRows[];

    // Keyboard play: the cursor, and the turns, undos and redos asked for while dots still travel,
    // carried out in order as soon as they rest.
    enum class BoardKey { Turn, Undo, Redo };
    struct WaitingKey {
        BoardKey action = BoardKey::Turn;
        board::Cell square;  // where the cursor stood when the turn was asked for
    };
    struct KeyboardPlay {
        bool cursorShown = false;             // from the first key press until a touch
        std::optional<board::Cell> cursorAt;  // kept while hidden, so the cursor comes back there
        CursorOutline outline;
        std::vector<WaitingKey> waiting;  // kMostWaiting at most
    };

    PageStack pages;
    MenuControls menuControls;
    LevelState level;
    Requests requests;
    TouchState touch;
    LevelChangePace pace;
    KeyboardPlay keyboard;
    std::array<std::optional<ButtonPressedHandler>, kScreenButtonCount> handlers;
    HintGuide hint;
    bool openLeaderBoardAfterLogin = false;
    std::function<void(bool)> scoreReported;  // made on first use, serves every report

    // set-up and hit areas
    void CreateButtonHandlers();
    Object* ButtonObject(ScreenButton button) const;
    const ButtonPressedHandler& Handler(ScreenButton button) const;
    ButtonPressedHandler& Handler(ScreenButton button);
    // input
    void Dispatch();
    void CarryOutOneRequest();
    void EscapeKey();
    void FollowHint();
    bool ReadPointer(Vec3& point, Vec2& screen) const;
    void HandleRelease();
    void OfferTouch(const Touch& t);
    bool Hits(const TouchRow& row, const Touch& t) const;
    // the rows' actions
    void TouchSquare(const Touch& t);
    void ClickSquare(const Touch& t);
    // Around a move of the player's on the board: a turn or a redo.
    PuzzleMaker& BeforePlay();
    void AfterPlay(const PuzzleMaker& board);
    void TouchPreviousArrow(const Touch& t);
    void TouchNextArrow(const Touch& t);
    void TouchSignInButton(const Touch& t);
    void TouchShareButton(const Touch& t);
    void TouchSkinButton(const Touch& t);
    void TouchResetButton(const Touch& t);
    void TouchHintButton(const Touch& t);
    void TouchMenuButton(const Touch& t);
    void TouchUndoButton(const Touch& t);
    void TouchRedoButton(const Touch& t);
    void TouchMenuPanel(const Touch& t);
    void TouchElsewhere(const Touch& t);
    void TouchArrow(bool next);
    std::string BestAndParText() const;
    std::string ParWording(int playerMovesNumber, bool hinted) const;
    std::string BestKnownWording(int playerMovesNumber) const;
    float LevelChangeWait();
    void CloseMenu();  // and clear the status line
    // Redo lit while there is a move to make again, the hint control while the level is unsolved.
    void ShowPlayControls();
    // keyboard play
    void HandleKeys();
    void HandleKey(KeyPress press, bool boardOnly);
    void KeepKeysForTheBoard();
    bool KeyRowApplies(const KeyRow& row, KeyPress press) const;
    void CarryOutWaitingKey();
    void PlaceCursor();
    std::optional<board::Cell> CursorSquare();
    void MoveCursor(CursorStep step);
    void CursorLeft();
    void CursorRight();
    void CursorUp();
    void CursorDown();
    void TurnAtCursor();
    void UndoKey();
    void RedoKey();
    void WaitFor(BoardKey action);
    // A turn of `square` now, or as soon as the dots rest.
    void WaitForTurn(board::Cell square);
    void RedoLastUndo();
    void ResetKey();
    void NextLevelKey();
    void PreviousLevelKey();
    void MenuKey();
    void LeadOnKey();
    // the requests
    void SignInOrOut();
    void OpenLeaderboard();
    void ResetPuzzle();
    void UndoLastMove();
    void AskForHint();
    // level flow
    static std::string BestScoreKeyOf(int levelIndex);
    // The best kept for what is on screen: the level's, or the day's.
    int LoadedBest(const PuzzleMaker& puzzle) const;
    void RecordBest(int moves);
    void NameDailyBoard(const PuzzleMaker& puzzle);
    Routine LeaveForDailyCo(float wait);
    void SetBackgroundTarget(const Color& color) const;
    Tutorial* CurrentTutorial() const;
    void StartLeavingLevel();
    // To the level `step` from the one on screen, or to `to` when given.
    Routine LeaveLevelCo(float wait, int step, std::optional<int> to = std::nullopt);
    // game services
    GameServicesClient* Services() const;
    bool SignedIn() const;
    // What the status line calls the game services: "Google Play" but for a server of our own.
    std::string ServicesName() const;
    void Authenticate();
    void ShowSignInPicture(bool signedIn);
    // skin
    void RestoreStoredSkin();
};

}  // namespace qv
