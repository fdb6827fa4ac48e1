/*
 * Drives a level from its goals popup to its result. Initialize loads the board, StartGame opens
 * it to input, and OnUpdate passes touches on while nothing covers or pauses the game.
 * CheckEndGame then picks the ending: a win goes to the loader after a delay, while a spent limit
 * opens a popup. `_gameFinished` blocks input and further checks until Continue clears it.
 */
#include "game/minigames/match3/GameScene.h"

#include "engine/input/Input.h"
#include "game/hub/VezivuvManager.h"
#include "game/minigames/match3/MiniGame_DidoDurAduzivLoader.h"
#include "game/minigames/match3/board/BoardView.h"
#include "game/minigames/match3/board/GameBoard.h"
#include "game/minigames/match3/hud/BoosterBar.h"
#include "game/minigames/match3/hud/GameUi.h"
#include "game/minigames/match3/popups/LevelGoalsPopup.h"
#include "game/minigames/match3/popups/NoMovesOrTimePopup.h"
#include "game/minigames/match3/popups/PausePopups.h"

namespace tov::match3
{
void GameScene::Initialize()
{
    // The level has to be loaded first, since the popup reads its goals from the board.
    gameBoard->LoadLevel(loader->LoadChosenLevel());
    auto& popup = OpenPopup<LevelGoalsPopup>();
    popup.SetGoals(gameBoard->GetLevel().goals);
    popup.SetLevel(loader->GameLevel());
}

void GameScene::StartGame()
{
    _gameStarted = true;
    gameBoard->StartGame();
    gameBoard->LaunchGameTuto(loader->GameLevel());
}

void GameScene::OnUpdate()
{
    if (!IsPlaying() || HasPopup() || IsPaused())
        return;
    // One handler runs per frame. Switch has its own, apart from the other boosters.
    if (!_currentBoosterButton)
        gameBoard->HandleInput();
    else if (_currentBoosterButton->boosterType == BoosterType::Switch)
        gameBoard->HandleSwitchBoosterInput(*_currentBoosterButton);
    else
        gameBoard->HandleBoosterInput(*_currentBoosterButton);
    if (VezivuvManager::Instance()->IsADebugPlayer())
        HandleDebugKeys();
}

void GameScene::HandleDebugKeys()
{
    if (Input::Get().KeyPressed(Key{'W'}))
        loader->EndGameWithSuccess();
    else if (Input::Get().KeyPressed(Key{'L'}))
        OpenLosePopup();
}

void GameScene::CheckEndGame()
{
    // The check can come again while an ending is pending, and must not schedule a second one.
    if (_gameFinished)
        return;
    // Goals are tested before the limit, so completing them with the very last move is a win.
    if (gameBoard->Rules().AreGoalsComplete())
    {
        // Input stops at once, although the loader hears of the win only after the delay.
        EndGame();
        gameBoard->view->Celebrate();
        After(SuccessDelay, [this] { loader->EndGameWithSuccess(); });
    }
    else if (gameBoard->CurrentLimit() == 0)
    {
        EndGame();
        Start(OpenNoMovesOrTimePopup());
    }
}

// It waits for a pause menu that was opened during the last move.
Routine GameScene::OpenNoMovesOrTimePopup()
{
    co_await Seconds(EndGamePopupDelay);
    co_await Until([this] { return !HasPopup(); });
    OpenPopup<NoMovesOrTimePopup>();
}

void GameScene::EndGame()
{
    _gameFinished = true;
    // An active booster is dropped here, so its overlay doesn't stay over a finished level.
    DisableBoosterMode();
    gameBoard->EndGame();
}

void GameScene::Continue()
{
    // Makes IsPlaying true again, so touches get through and CheckEndGame can end the level once
    // more.
    _gameFinished = false;
    gameBoard->Continue();
}

void GameScene::OpenLosePopup()
{
    // The popup's content is prepared before the failure is reported.
    loader->PrepareLosePopupContent();
    loader->EndGameWithFailure();
}

bool GameScene::IsPaused() const
{
    return MiniGame::GameInPause() || HasPausingPopup();
}

// The button lies under every popup but its own, so those that lead somewhere cannot be closed with it.
void GameScene::OnPauseButtonPressed()
{
    // The same button closes the pause menu and opens it. Under another popup, or outside play, it
    // does nothing.
    if (HasPausingPopup())
        CloseCurrentPopup();
    else if (IsPlaying() && !HasPopup())
        OpenPopup<InGameSettingsPopup>();
}

void GameScene::ShowComplimentText(ComplimentType type)
{
    if (!_gameFinished)
        gameBoard->view->ShowCompliment(type);
}

void GameScene::EnableBoosterMode(BuyBoosterButton& button)
{
    _currentBoosterButton = button;
    boosterOverlay->Show(button.boosterType);
    gameBoard->OnBoosterModeEnabled();
}

void GameScene::DisableBoosterMode()
{
    // Empties the handle and tests what it held, so a call outside booster mode changes nothing.
    if (!std::exchange(_currentBoosterButton, {}))
        return;
    boosterOverlay->Hide();
    gameBoard->OnBoosterModeDisabled();
}
} // namespace tov::match3
