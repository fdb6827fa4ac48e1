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
    if (_selectedTile)
        view->Trigger(*_selectedTile, "Unpressed");
    _selectedTile = cell;
    if (cell)
        view->Trigger(*cell, "Pressed");
}

std::optional<Swap> GameBoard::FollowDrag()
{
    if (!Input::Get().PointerHeld())
        Select({});
    const std::optional<Cell> target = TileUnderPointer();
    if (!_selectedTile || !target || !AreNeighbours(*_selectedTile, *target))
        return std::nullopt;
    return Swap{*_selectedTile, *target};
}

void GameBoard::HandleInput()
{
    if (!IsAtRest())
        return;
    const Grid& grid = _board->GetGrid();
    if (Input::Get().PointerPressed())
    {
        tutorial->OnPress();
        const std::optional<Cell> cell = TileUnderPointer();
        Select(cell && tutorial->AllowsPress(*cell) && IsMovable(grid, *cell) ? cell : std::nullopt);
    }

    const std::optional<Swap> swap = FollowDrag();
    if (!swap || !tutorial->AllowsTarget(swap->to) || !IsMovable(grid, swap->to))
        return;
    Select({});
    _resolution = Start(IsAccepted(grid, *swap) ? PlaySwap(*swap) : RefuseSwap(*swap));
}

void GameBoard::HandleBoosterInput(BuyBoosterButton& button)
{
    if (!IsAtRest() || !Input::Get().PointerPressed())
        return;
    if (const std::optional<Cell> cell = TileUnderPointer())
    {
        if (!_board->GetGrid()[*cell].IsDestructable())
            return;
        _board->ApplyBooster(button.boosterType, *cell);
        ShowChanges();
        button.Consume();
        _resolution = Start(ApplyGravity(0));
    }
    gameScene->DisableBoosterMode();
}

void GameBoard::HandleSwitchBoosterInput(BuyBoosterButton& button)
{
    if (!IsAtRest())
        return;
    if (Input::Get().PointerPressed())
    {
        Select(TileUnderPointer());
        if (!_selectedTile)
            return gameScene->DisableBoosterMode();
    }
    if (const std::optional<Swap> swap = FollowDrag())
    {
        Select({});
        _resolution = Start(PlaySwitch(*swap, button));
    }
}
} // namespace tov::match3
