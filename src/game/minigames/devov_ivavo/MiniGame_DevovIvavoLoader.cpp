/*
 * Starts the game's manager before the arena's own launch step, and prepares a general failure
 * when the arena's progression reports that a game has ended.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoLoader.h"

#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"

namespace tov::ocean
{
void MiniGame_DevovIvavoLoader::OnCreate()
{
    Arena_Progression::OnGameEnded.Add(*this, [] { minigame::PrepareGeneralFailure(); });
}

void MiniGame_DevovIvavoLoader::LaunchGame()
{
    MiniGame_DevovIvavoManager::Instance()->StartGame();
    MiniGame::LaunchGame();
}
} // namespace tov::ocean
