#include "game/minigames/vizer_azi_vizor/BlockSpawner.h"

#include "core/Random.h"
#include "engine/ui/Rect.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"
#include "game/minigames/vizer_azi_vizor/DragController.h"
#include "game/minigames/vizer_azi_vizor/Shape.h"
#include "game/services/Audio_Manager.h"

namespace tov::blocks
{
namespace
{
constexpr std::array SpawnTurns{-90.f, 90.f, 180.f, 270.f};
}

void BlockSpawner::OnCreate()
{
    BlockPuzzleManager::Instance()->OnLaunchGame.Add(*this, &BlockSpawner::SpawnShape);
}

void BlockSpawner::SpawnShape()
{
    _spawnedShape =
        Instantiate<Shape>(random::Pick(BlockPuzzleManager::Instance()->shapeList), *shapeContainer, "Shape");
    _spawnedShape->InitShape(*this);
    _spawnedShape->Turn(random::Pick(SpawnTurns));
    PlaySound("PieceNew");
}

void BlockSpawner::Rotate()
{
    _spawnedShape->Turn(-90);
    PlaySound("PieceTurn");
}

void BlockSlotButton::OnPointerDown(const PointerEvent&)
{
    if (MiniGame::GameInPause())
        return;
    _lastTimeClick = Time::Now();
    DragController::Instance()->InitDrag(*_spawner->SpawnedShape());
}

// Only a tap that ends on its slot turns: a quick drag that lets go over the grid places the shape, and leaves the
// next one as it came.
void BlockSlotButton::OnPointerUp(const PointerEvent& event)
{
    const bool isQuick = Time::Now() - std::exchange(_lastTimeClick, 0) <= LongestTap;
    if (!MiniGame::GameInPause() && isQuick && Rect::Of(GetObject()).ContainsScreenPoint(event.position))
        _spawner->Rotate();
}
} // namespace tov::blocks
