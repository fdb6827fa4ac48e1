/*
 * Connects the match-3 scene to the minigame that hosts it and to the hub, which says what level
 * to play. LaunchGame and StopGame run the base class first and then the scene, so _gameScene must
 * be set before either. Booster and limit prices come from the ticket fields, and Pay takes the
 * tickets from the wallet.
 */
#include "game/minigames/match3/MiniGame_DidoDurAduzivLoader.h"

#include "core/Log.h"
#include "game/hub/VezivuvManager.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/LevelFiles.h"
#include "game/minigames/match3/hud/GameUi.h"
#include "game/minigames/match3/popups/DidoDurAduzivEndGameFailurePopupContent.h"
#include "game/player/Wallet.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
int MiniGame_DidoDurAduzivLoader::GameLevel()
{
    return VezivuvManager::Instance()->GameLevel();
}

Level MiniGame_DidoDurAduzivLoader::LoadChosenLevel()
{
    const VezivuvManager& hub = *VezivuvManager::Instance();
    return LoadLevel(EnumName(hub.GameDifficulty()), hub.GameDifficultyLevel());
}

int MiniGame_DidoDurAduzivLoader::TicketCost(BoosterType booster) const
{
    // The booster's value is the index here, so the order must follow BoosterType, and a new
    // booster needs its price in the same place.
    const int costs[] = {_mushroomTicketCost, _bombSeedTicketCost, _switchTicketCost, _cloverColorBombTicketCost};
    return costs[static_cast<int>(booster)];
}

int MiniGame_DidoDurAduzivLoader::TicketCost(LimitType limit) const
{
    return limit == LimitType::Moves ? _extraMovesTicketCost : _extraTimeTicketCost;
}

Task<bool> MiniGame_DidoDurAduzivLoader::Pay(int tickets)
{
    // A negative gain takes tickets: Pay(3) stores -3. A failure arrives in the outcome, where it
    // is logged and answered with the error sound.
    const Outcome<> paid = co_await wallet::Store(GainType::TICKET, -tickets).Settled();
    if (!paid)
        log::Warning("{} ticket(s) could not be paid: {}", tickets, paid.Error());
    PlaySound(paid ? "CoinsPopButton" : "Error");
    co_return static_cast<bool>(paid);
}

void MiniGame_DidoDurAduzivLoader::PrepareLosePopupContent() const
{
    VezivuvManager::Instance()->PrepareEndGameFailedContent(
        DidoDurAduzivEndGameFailurePopupContent::Build,
        {{"textLevel", Translate("dido_dur_aduziv_level_number", GameLevel())},
         {"goals", _gameScene->gameUi->DescribeGoals()}});
}

void MiniGame_DidoDurAduzivLoader::LaunchGame()
{
    MiniGame::LaunchGame();
    _gameScene->Initialize();
}

void MiniGame_DidoDurAduzivLoader::StopGame()
{
    MiniGame::StopGame();
    _gameScene->EndGame();
    // Delayed calls and routines would otherwise go on acting on a game that has ended.
    _gameScene->CancelCalls();
    _gameScene->StopRoutines();
}
} // namespace tov::match3
