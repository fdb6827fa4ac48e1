#pragma once

#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/board/BoardView.h"
#include "game/minigames/match3/board/GameBoard.h"
#include "game/minigames/match3/board/LevelTutorial.h"
#include "play/match3/GreedyPlayer.h"
#include "support/Stage.h"

namespace tov::match3
{
// Plays Dido dur Aduziv on the screen as the greedy player does: it waits for the board to rest, then slides the
// pieces of the swap that it prefers.
class BoardPlayer
{
public:
    explicit BoardPlayer(test::Stage& stage) : _stage(stage) {}

    static GameBoard* Game() { return World::Get().Find<GameBoard>(); }
    static Vec2 At(Cell cell) { return Vec2(Game()->view->WorldPositionOf(cell)); }

    void operator()()
    {
        GameBoard* game = Game();
        if (!game)
            return;
        if (_stage.IsShown("LevelGoalsPopup/GoalGroup"))
        {
            _stage.TapAt({270, 100});
            _stage.Wait(0.5);
            return;
        }
        if (!game->gameScene->IsPlaying() || game->gameScene->HasPopup() || !game->IsAtRest())
            return;
        if (const std::optional<Swap> swap =
                TaughtSwap(*game) ? TaughtSwap(*game) : greedy::ChooseSwap(game->GetLevel(), game->Rules()))
        {
            _stage.Drag(At(swap->from), At(swap->to), 0.1);
            _stage.Wait(0.3);
        }
    }

private:
    // The one that the lesson's hand shows, while it shows.
    static std::optional<Swap> TaughtSwap(const GameBoard& game)
    {
        const LevelTutorial* lesson = game.tutorial.Get();
        if (!lesson || !lesson->IsTeachingSwap())
            return std::nullopt;
        const Grid& grid = game.Rules().GetGrid();
        for (Cell cell : grid.All())
            for (Cell side : {ToLeft, ToRight, Above, Below})
                if (lesson->AllowsPress(cell) && lesson->AllowsTarget(cell + side))
                    return Swap{cell, cell + side};
        return std::nullopt;
    }

    test::Stage& _stage;
};
} // namespace tov::match3
