/*
 * Switches the arena's loading screen, quit and back buttons and quit question, and clears them
 * when the match ends. The question may pause the game, and a flag remembers whether it did.
 */
#include "game/arena/hud/Arena_UIManager.h"

#include "engine/animation/Animator.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/player/hud/CurrencyHolderCanvas.h"

namespace tov
{
void Arena_UIManager::OnEnable()
{
    if (CurrencyHolderCanvas::Exists())
        CurrencyHolderCanvas::Instance()->ToggleCountersInstant(false);
    Arena_Progression::OnGameEnded.Add(*this, &Arena_UIManager::ClearForEnd);
}

void Arena_UIManager::FadeLoadingScreen(std::string_view trigger)
{
    Animator& animator = _loadingScreen->Require<Animator>();
    // The trigger is compared with the name of the current state, so the two must be spelled alike
    // for a repeated fade to be dropped.
    if (animator.StateName() != trigger)
        animator.SetTrigger(trigger);
}

void Arena_UIManager::SetQuitButtonStatus(bool status)
{
    _quitButton->SetActive(status);
    _backButtonHolder->SetActive(!status);
}

void Arena_UIManager::ShowConfirmQuit(bool isShown)
{
    _confirmQuitPopup->SetActive(isShown);
    // A game that is already paused is left alone and not recorded, so closing the question
    // resumes only a pause that it began itself.
    if (isShown && Arena_MatchMaker::Instance()->OfflineGame() && !MiniGame::GameInPause())
    {
        _hasPaused = true;
        MiniGame::PauseGame();
    }
    else if (!isShown && std::exchange(_hasPaused, false))
    {
        MiniGame::ResumeGame();
    }
}

void Arena_UIManager::ClearForEnd()
{
    _confirmQuitPopup->SetActive(false);
    _quitButton->SetActive(false);
    _backButtonHolder->SetActive(false);
    FadeLoadingScreen("Out");
}
} // namespace tov
