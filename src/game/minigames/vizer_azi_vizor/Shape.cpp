/*
 * Runs a shape from the tray to the grid. While isDragged is set, each update records the free
 * cells beneath it in _landing. On the first update after the flag is cleared, that record
 * decides: a full one places the blocks, an empty one starts the flight home. InitShape must come
 * first, since it collects the blocks and sets the home position that the rest relies on.
 */
#include "game/minigames/vizer_azi_vizor/Shape.h"

#include "core/Log.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/vizer_azi_vizor/Block.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"
#include "game/minigames/vizer_azi_vizor/BlockSpawner.h"
#include "game/minigames/vizer_azi_vizor/GridController.h"

namespace tov::blocks
{
namespace
{
// Nearer than this to its place in the tray, a shape is home.
constexpr float HomeDistance = 0.02f;

Int2 Nearest(Vec3 point)
{
    return {RoundToInt(point.x), RoundToInt(point.y)};
}
} // namespace

void Shape::InitShape(BlockSpawner& spawner)
{
    _originalSpawner = spawner;
    _dragParticles = GetObject().GetInChildren<ParticleEmitter>();
    if (!_dragParticles)
        log::Error("Shape must have particle system component as child ");
    for (Block* block : GetObject().GetAllInChildren<Block>())
        _blocks.push_back(block);
    _shapeOriginPos = Vec3(Vec2(spawner.GetObject().Position()), 0);
    GetObject().SetPosition(_shapeOriginPos).SetScale(BlockPuzzleManager::Instance()->SpawnSize());
}

void Shape::Turn(float degrees)
{
    // Turning the shape tilts its blocks too, so their rotation is reset while their places around
    // the shape stay turned.
    GetObject().RotateBy({0, 0, degrees});
    for (const Ref<Block>& block : _blocks)
        block->GetObject().SetEuler({});
}

void Shape::CancelDrag()
{
    isDragged = false;
    // With no landing cells, the next update takes the way home instead of placing the shape.
    _landing.clear();
}

std::vector<Int2> Shape::Offsets() const
{
    std::vector<Int2> offsets;
    // After a quarter turn anticlockwise a block at (1, 0) lies at about (0, 1), and rounding
    // removes the small error of the rotation.
    for (const Ref<Block>& block : _blocks)
        offsets.push_back(Nearest(GetObject().Rotation() * block->GetObject().LocalPosition()));
    return offsets;
}

void Shape::OnUpdate()
{
    if (MiniGame::GameInPause())
        CancelDrag();
    if (isDragged)
    {
        FollowDrag();
        return;
    }
    if (_dragParticles)
        _dragParticles->Stop();
    if (_landing.empty())
        GoBackToShapeOriginPos();
    else
        Place();
}

void Shape::FollowDrag()
{
    GetObject().SetScale(BlockPuzzleManager::Instance()->_dragSize);
    for (const Ref<Block>& block : _blocks)
        block->SetInFront();
    if (_dragParticles && !_dragParticles->IsPlaying())
    {
        _dragParticles->_settings.colors = {*_blocks.front()->EffectsColor};
        _dragParticles->Play();
    }
    // Replaced on every dragged frame, so a shape moved off free cells loses its earlier landing.
    _landing = FreeSlotsBelow();
}

// The shape is rounded as a whole: halfway between cells, two blocks rounded by themselves could land in the same one.
std::vector<Ref<Slot>> Shape::FreeSlotsBelow() const
{
    std::vector<Ref<Slot>> slots;
    for (const Int2 offset : Offsets())
    {
        const Ref<Slot> slot = GridController::Instance()->SlotAt(Nearest(GetObject().Position()) + offset);
        if (!slot || !slot->IsEmpty())
            return {};
        slots.push_back(slot);
    }
    return slots;
}

void Shape::Place()
{
    std::vector<Vec3> positions;
    for (size_t index = 0; index < _blocks.size(); ++index)
    {
        _landing[index]->Hold(*_blocks[index]);
        positions.push_back(minigame::ScreenPositionOf(_landing[index]->GetObject()).front());
    }
    _originalSpawner->SpawnShape();

    BlockPuzzleManager& game = *BlockPuzzleManager::Instance();
    particles::PlayOnce(*GetObject().Parent(), GetObject().Position(), game.particleAtDrop);
    // The blocks already belong to their slots by now, so they don't go with the shape.
    GetObject().Destroy();
    // A drop that clears a line is scored for the line alone: it earns no placing points and adds
    // no placing waste.
    if (GridController::Instance()->CheckForDestroyCondition())
        return;
    game.UpdateScore(ScoringEvent::SHAPE_PLACED, positions, static_cast<int>(_blocks.size()));
    game.UpdateReservoirValue(game._reservoirBlockPlacedValue);
}

void Shape::GoBackToShapeOriginPos()
{
    Object& shape = GetObject();
    const bool isHome = glm::distance(shape.Position(), _shapeOriginPos) < HomeDistance;
    // At 60 frames a second the input is 0.2 and the step about 0.1, so the shape covers a tenth
    // of what remains each frame. Once it is near enough, a step of 1 puts it exactly home.
    const float step = isHome ? 1 : glm::smoothstep(0.f, 1.f, Time::Delta() * GO_BACK_SPEED);
    shape.SetPosition(Lerp(shape.Position(), _shapeOriginPos, step));
    shape.SetScale(Lerp(shape.Scale(), Vec3(BlockPuzzleManager::Instance()->SpawnSize()), step));
    for (const Ref<Block>& block : _blocks)
    {
        if (isHome)
        {
            block->SetIdle();
            block->SetPlaced();
        }
        else
            block->SetWrongDrop();
    }
}
} // namespace tov::blocks
