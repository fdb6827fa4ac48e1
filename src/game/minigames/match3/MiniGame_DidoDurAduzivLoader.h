#pragma once

#include "core/Task.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/match3/rules/GameConfiguration.h"
#include "game/minigames/match3/rules/Level.h"

namespace tov::match3
{
class GameScene;

// The game's face towards the arena and the hub. It reports a win or a loss, and never a score.
class MiniGame_DidoDurAduzivLoader : public MiniGame
{
public:
    const GameConfiguration& GameConfig() const { return _gameConfig; }
    // The solo level as the player knows it, and the level that the hub has chosen for it.
    static int GameLevel();
    static Level LoadChosenLevel();

    int TicketCost(BoosterType booster) const;
    int TicketCost(LimitType limit) const;
    // Yields whether the tickets were taken. The caller checks that the player has them.
    static Task<bool> Pay(int tickets);

    void PrepareLosePopupContent() const;
    bool CountsPoints() const override { return false; }

    Ref<GameScene> _gameScene;
    GameConfiguration _gameConfig;
    int _mushroomTicketCost = 1;
    int _bombSeedTicketCost = 1;
    int _switchTicketCost = 1;
    int _cloverColorBombTicketCost = 1;
    int _extraMovesTicketCost = 1;
    int _extraTimeTicketCost = 1;

private:
    void LaunchGame() override;
    void StopGame() override;
};
} // namespace tov::match3
