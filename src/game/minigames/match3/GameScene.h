#pragma once

#include "game/minigames/match3/popups/Popup.h"
#include "game/minigames/match3/rules/Board.h"

namespace tov::match3
{
class BoosterOverlay;
class BuyBoosterButton;
class GameBoard;
class GameUi;
class MiniGame_DidoDurAduzivLoader;

// Runs one level: it starts it, routes the touches to the board, and decides how it ends.
class GameScene : public BaseScene
{
public:
    static constexpr float EndGamePopupDelay = 0.75f;
    static constexpr float SuccessDelay = 1;

    // Loads the level and shows its goals. That popup starts the game when it closes.
    void Initialize();
    void StartGame();
    // Whenever the board has come to rest, and when the time is up.
    void CheckEndGame();
    void EndGame();
    // With the extra moves or seconds that the player has paid for.
    void Continue();
    void OpenLosePopup();

    bool IsPlaying() const { return _gameStarted && !_gameFinished; }
    // By the arena or by the pause menu.
    bool IsPaused() const;
    void OnPauseButtonPressed();
    void ShowComplimentText(ComplimentType type);

    // The next touch on the board applies the button's booster.
    void EnableBoosterMode(BuyBoosterButton& button);
    void DisableBoosterMode();

    Ref<MiniGame_DidoDurAduzivLoader> loader;
    Ref<GameBoard> gameBoard;
    Ref<GameUi> gameUi;
    Ref<BoosterOverlay> boosterOverlay;

private:
    void OnUpdate() override;
    void HandleDebugKeys();
    Routine OpenNoMovesOrTimePopup();

    bool _gameStarted = false;
    // Also while the player decides whether to go on.
    bool _gameFinished = false;
    // Empty outside booster mode.
    Ref<BuyBoosterButton> _currentBoosterButton;
};
} // namespace tov::match3
