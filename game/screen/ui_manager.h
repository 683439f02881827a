// The game screen: every on-screen element outside the board, the state that input, the level flow
// and the sign-in share, and the nine button hit areas. It lives in the main scene for the whole run.
//
// The methods are spread over files by concern: set-up and hit areas (ui_manager.cpp), input
// (input_dispatch.cpp), the level texts and the solved screen (puzzle_info.cpp), moving between
// levels (level_navigation.cpp), the status line and game services (sign_in.cpp) and the skin
// recolouring (ui_colors.cpp).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/renderers.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "game/screen/button_pressed_handler.h"

namespace qv {

class GameServicesClient;
class PuzzleMaker;
class Tutorial;

class UIManager : public ComponentOf<UIManager> {
public:
    static Ref<UIManager> Instance;

    // ----- elements connected in the main scene
    Ref<UIText> PuzzleTitle;
    Ref<UIText> PuzzleDescription;
    Ref<UIText> CurrentMovesText;
    Ref<UIText> BestScoreText;
    Ref<UIText> PreviousPuzzleButton;
    Ref<UIText> NextPuzzleButton;
    Ref<UIText> MenuButton;
    Ref<Object> MenuPanel;  // the menu is open exactly while this object is active
    Ref<Object> LeaderboardLogButton;
    Ref<UIImage> LeaderboardLogo;
    std::string LeaderboardLoggedOut;  // pictures, by name
    std::string LeaderboardLoggedIn;
    Ref<Object> LeaderboardShareButton;
    Ref<UIImage> LeaderboardShareLogo;
    Ref<UIText> ColorsStyleText;
    Ref<UIImage> ColorsStyleLogo;
    Ref<Object> ColorsStyleButton;
    Ref<UIText> ResetPuzzleButton;
    Ref<UIText> PuzzleSolvedNewBestText;
    Ref<UIText> PuzzleSolvedNewBestArrow;
    Ref<UIImage> PuzzleSolvedLeaderboardLogo;
    Ref<UIText> TapToContinue;
    Ref<Object> UndoButton;
    Ref<UIText> UndoButtonText;
    Ref<UIText> SNSStatusLive;
    Ref<MeshRenderer> BackgroundMaterial;  // the renderer whose material is the flat background

private:
    std::string leaderboard;
    std::optional<ButtonPressedHandler> PreviousPuzzleButtonPressedHandler;
    std::optional<ButtonPressedHandler> NextPuzzleButtonPressedHandler;
    std::optional<ButtonPressedHandler> MenuButtonPressedHandler;
    std::optional<ButtonPressedHandler> UndoButtonPressedHandler;
    std::optional<ButtonPressedHandler> LeaderboardLogButtonPressedHandler;
    std::optional<ButtonPressedHandler> LeaderboardShareButtonPressedHandler;
    std::optional<ButtonPressedHandler> ColorsStyleButtonPressedHandler;
    std::optional<ButtonPressedHandler> ResetPuzzleButtonPressedHandler;
    std::optional<ButtonPressedHandler> MenuPanelPressedHandler;
    Ref<PuzzleMaker> puzzleMaker;
    bool ignorePlayerInteractions = false;
    float timeToChangeLevel = 0.6f;
    bool leaderboardLogButtonPressed = false;
    bool openLeaderboardButtonPressed = false;
    bool openLeaderBoardAfterLogin = false;
    bool colorsStyleButtonPressed = false;
    bool resetPuzzleButtonPressed = false;
    bool undoButtonPressed = false;

public:
    bool puzzleSolved = false;

private:
    bool tooEarlyToLoadNextLevel = false;
    int bestScore = 0;
    int currentLevelDisplayed = 0;
    int currentLevel = 0;

public:
    static float LogosTransparencyWhenLoggedOut;

private:
    int numberOfPuzzlesSkippedInARow = 0;
    float minLoadTime = 0.04f;
    bool PlayerWasNotTouchingScreen = false;
    // Set by a tap that closed the menu, asked for a reset or led on from a solved level: the touch
    // still held does nothing more until it is lifted.
    bool playerExitedMenuWithATap = false;
    bool logViewPuzzlePatternCoIsRunning = false;
    RoutineHandle MyLogViewPuzzlePatternCo;

public:
    std::string CurrentSkin = "Light";

    // ----- lifecycle
    void OnCreate() override;         // creation routine
    void OnFrame() override;          // input dispatch
    void OnFocus(bool hasFocus) override;  // automatic sign-in

    // ----- set-up and hit areas
    void UpdateButtonCorners();

    // ----- level texts and the solved screen
    void UpdatePuzzleInfo(PuzzleMaker& puzzle);
    void PuzzleSolved(int playerMovesNumber, float wait);
    Routine ShowPuzzleSolvedUI(float wait, bool newBest);
    void SetPuzzleSolvedUIelementsTransparencyTarget(float target, float speed, bool newBest);

    // ----- moving between levels
    void LoadNextPuzzle(float wait);
    void LoadPreviousPuzzle(float wait);
    Routine LoadNextPuzzleCo(float wait);
    Routine LoadPreviousPuzzleCo(float wait);
    Routine TooEarlyToLoadNextLevelCo(float wait);
    Routine ResetPuzzleCo();

    // ----- input
    Routine LogViewPuzzlePatternCo();
    // The skin the skin button moves on to from `skin`.
    static std::string NextSkin(const std::string& skin);

    // ----- status line and game services
    void SetSNSStatusLive(const std::string& status);
    void StartLogin(bool openLeaderBoardAfterLoginArgument);
    void Logout();
    void AuthenticateAction(bool success);
    void AddBestScoreToLeaderboard();

    // ----- skin
    void UpdateUIcolors();

    bool MenuOpen() const;
    PuzzleMaker* CurrentPuzzle() const { return puzzleMaker.get(); }

    template <class V>
    void VisitFields(V& visit) {
        visit("PuzzleTitle", PuzzleTitle);
        visit("PuzzleDescription", PuzzleDescription);
        visit("CurrentMovesText", CurrentMovesText);
        visit("BestScoreText", BestScoreText);
        visit("PreviousPuzzleButton", PreviousPuzzleButton);
        visit("NextPuzzleButton", NextPuzzleButton);
        visit("MenuButton", MenuButton);
        visit("MenuPanel", MenuPanel);
        visit("LeaderboardLogButton", LeaderboardLogButton);
        visit("LeaderboardLogo", LeaderboardLogo);
        visit("LeaderboardLoggedOut", LeaderboardLoggedOut);
        visit("LeaderboardLoggedIn", LeaderboardLoggedIn);
        visit("LeaderboardShareButton", LeaderboardShareButton);
        visit("LeaderboardShareLogo", LeaderboardShareLogo);
        visit("ColorsStyleText", ColorsStyleText);
        visit("ColorsStyleLogo", ColorsStyleLogo);
        visit("ColorsStyleButton", ColorsStyleButton);
        visit("ResetPuzzleButton", ResetPuzzleButton);
        visit("PuzzleSolvedNewBestText", PuzzleSolvedNewBestText);
        visit("PuzzleSolvedNewBestArrow", PuzzleSolvedNewBestArrow);
        visit("PuzzleSolvedLeaderboardLogo", PuzzleSolvedLeaderboardLogo);
        visit("TapToContinue", TapToContinue);
        visit("UndoButton", UndoButton);
        visit("UndoButtonText", UndoButtonText);
        visit("SNSStatusLive", SNSStatusLive);
        visit("BackgroundMaterial", BackgroundMaterial);
    }

private:
    friend class UIManagerTestAccess;

    // set-up
    void CreateButtonHandlers();
    // input
    void CarryOutOneRequest();
    void HandleEscapeKey();
    bool ReadPointer(Vec3& point) const;
    void HandleRelease();
    void OfferTouch(float x, float y, int i, int j);
    void TouchSquare(int i, int j);
    void TouchArrow(bool next);
    void TouchShareButton();
    void TouchMenuButton(bool fresh);
    void TouchElsewhere(bool menuOpen, bool fresh);
    float LevelChangeWait();
    void CloseMenu();  // and clear the status line
    // level flow
    static std::string BestScoreKeyOf(int level);
    void SetBackgroundTarget(const Color& color) const;
    Tutorial* CurrentTutorial() const;
    void StartLeavingLevel();
    Routine LeaveLevelCo(float wait, int step);
    // game services
    GameServicesClient* Services() const;
    bool SignedIn() const;
    void Authenticate();
    void ShowSignInPicture(bool signedIn);

    std::function<void(bool)> scoreReported;  // made on first use, serves every report
};

}  // namespace qv
