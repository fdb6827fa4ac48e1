#pragma once

#include "game/arena/minigame/MiniGame.h"

namespace tov::ocean
{
// Ties Devov Ivavo to the arena. The game itself is MiniGame_DevovIvavoManager.
class MiniGame_DevovIvavoLoader : public MiniGame
{
public:
    void UpdateScore(int points) { RequestScoreUpdate(points); }

private:
    void OnCreate() override;
    void LaunchGame() override;
};
} // namespace tov::ocean
