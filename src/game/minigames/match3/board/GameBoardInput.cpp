/*
 * Turns the pointer's state into moves on the board. A press picks a tile with Select, and
 * FollowDrag yields a Swap once the held pointer reaches a neighbour, for plain moves and the
 * switch booster alike. The move then plays as a routine handed to Resolve, whose list of handles
 * tells IsAtRest whether a plain move may begin. The booster handlers don't wait for that rest.
 */
#include "engine/input/Input.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/board/BoardView.h"
#include "game/minigames/match3/board/GameBoard.h"
#include "game/minigames/match3/board/LevelTutorial.h"
#include "game/minigames/match3/hud/BoosterBar.h"

// From touches to swaps and boosters.
namespace tov::match3
{
std::optional<Cell> GameBoard::TileUnderPointer() const
{
    return view->TileAt(Input::Get().PointerPosition());
}

void GameBoard::Select(std::optional<Cell> cell)
{
    // The old tile is let go first, so picking another doesn't leave two pressed; an empty cell
    // just lets go.
    if (_selectedTile)
        view->Trigger(*_selectedTile, "Unpressed");
    _selectedTile = cell;
    if (cell)
        view->Trigger(*cell, "Pressed");
}

std::optional<Swap> GameBoard::FollowDrag()
{
    if (!Input::Get().PointerHeld())
    {
        _drag = false;
        Select({});
    }
    const std::optional<Cell> target = _drag ? TileUnderPointer() : std::nullopt;
    if (!_selectedTile || !target || !AreNeighbours(*_selectedTile, *target))
        return std::nullopt;
    return Swap{*_selectedTile, *target};
}

bool GameBoard::IsAtRest() const
{
    return std::ranges::none_of(_resolutions, &RoutineHandle::IsRunning);
}

void GameBoard::Resolve(Routine routine)
{
    // Handles of finished routines are dropped here, so the list doesn't grow with each move.
    std::erase_if(_resolutions, [](const RoutineHandle& running) { return !running.IsRunning(); });
    _resolutions.push_back(Start(Settle(std::move(routine))));
}

// A booster may fall beside the last move's cascade: the level ends only once the board is at rest.
Routine GameBoard::Settle(Routine routine)
{
    co_await std::move(routine);
    // This one still runs.
    if (std::ranges::count_if(_resolutions, &RoutineHandle::IsRunning) <= 1)
        gameScene->CheckEndGame();
}

void GameBoard::HandleInput()
{
    if (!IsAtRest())
        return;
    const Grid& grid = _board->GetGrid();
    if (Input::Get().PointerPressed())
    {
        tutorial->OnPress();
        _drag = true;
        const std::optional<Cell> cell = TileUnderPointer();
        // If one of these tests fails nothing is selected, and the drag that follows then yields
        // no swap.
        Select(cell && tutorial->AllowsPress(*cell) && IsMovable(grid, *cell) ? cell : std::nullopt);
    }

    const std::optional<Swap> swap = FollowDrag();
    if (!swap || !tutorial->AllowsTarget(swap->to) || !IsMovable(grid, swap->to))
        return;
    // With nothing selected, holding on can't swap again: one press gives at most one move.
    Select({});
    Resolve(IsAccepted(grid, *swap) ? PlaySwap(*swap) : RefuseSwap(*swap));
}

// A cell that shows a tile which the rules hold too: in the middle of a cascade, an exploded one may still show.
std::optional<Cell> GameBoard::BoosterTarget() const
{
    const std::optional<Cell> cell = TileUnderPointer();
    return cell && _board->GetGrid()[*cell] ? cell : std::nullopt;
}

void GameBoard::HandleBoosterInput(BuyBoosterButton& button)
{
    if (!Input::Get().PointerPressed())
        return;
    _drag = false;
    const std::optional<Cell> cell = BoosterTarget();
    if (cell)
    {
        // A tile that can't be destroyed leaves the booster armed and the stock untouched.
        if (!_board->GetGrid()[*cell].IsDestructable())
            return;
        _board->ApplyBooster(button.boosterType, *cell);
        ShowChanges();
        button.Consume();
        Resolve(ApplyGravity(0));
    }
    gameScene->DisableBoosterMode();
    if (cell)
        _selectedTile = cell;
}

void GameBoard::HandleSwitchBoosterInput(BuyBoosterButton& button)
{
    if (Input::Get().PointerPressed())
    {
        _drag = true;
        Select(BoosterTarget());
        // A press off the tiles ends booster mode, and no swap is looked for.
        if (!_selectedTile)
            return gameScene->DisableBoosterMode();
    }
    const std::optional<Swap> swap = FollowDrag();
    // Unlike in HandleInput, IsAccepted isn't asked: two neighbouring tiles will do.
    if (swap && _board->GetGrid()[swap->to])
    {
        Select({});
        Resolve(PlaySwitch(*swap, button));
    }
}
} // namespace tov::match3
