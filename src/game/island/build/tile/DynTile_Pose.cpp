/*
 * Sets a tile's height, its quarter turns and the item model that stands on it, either at once or
 * with a short animation. Height is applied to the sub-tiles as well, while the turn and the model
 * belong to one tile's own objects. The stored values change before an animation starts, so
 * validation and reshaping work with the final pose. The player's changes end by asking the tool
 * bar to validate the place again.
 */
#include "game/island/build/tile/DynTile_Pose.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/tile/DynTile.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/island/world/IslandWorld.h"
#include "game/island/world/ResourcesTemplateManager.h"
#include "game/kit/Theme.h"

namespace tov
{
namespace
{
constexpr float StepSeconds = 0.1f;
constexpr float DropSeconds = 1.5f;
} // namespace

void DynTile_Elevator::SetElevation(float storedHeight)
{
    _rise.Kill();
    // Stored heights count quarters of a unit: 6 becomes 1.5. A rise still running is stopped
    // first, or it would move the ground away from this height.
    CurrentElevation = storedHeight / 4;
    _elevationController->SetLocalPosition({0, CurrentElevation, 0});
    for (const Ref<DynTile_Manager>& tile : _manager->SubTiles)
        tile->Elevator()->SetElevation(storedHeight);
}

void DynTile_Elevator::ChangeElevation(int level)
{
    for (const Ref<DynTile_Manager>& tile : _manager->AllTiles())
    {
        DynTile_Elevator& elevator = *tile->Elevator();
        // Levels start at 1 and are half a unit apart: level 1 is 0 and level 3 is 1.
        elevator.CurrentElevation = (level - 1) * 0.5f;
        elevator._rise.Kill();
        elevator._rise =
            tween::MoveLocal(*elevator._elevationController, Axis::Y, elevator.CurrentElevation, StepSeconds)
                .SetEase(Ease::InOutBounce);
    }
    ToolBar().HandleValidationRequest();
    // Comes after the loop, since corners compare elevations and the sub-tiles must already hold
    // theirs.
    _manager->Morpher()->ReshapeSurroundings();
}

void DynTile_Elevator::FollowGround()
{
    const Vec3 position = _manager->Drag()->CurrentPosition;
    // Both coordinates lose their fraction, so (2.7, -0.4) reads cell (2, 0). Where no tile lies
    // there, the height stays as it was.
    const Int2 cutTowardsZero(position.x, position.z);
    if (const Ref<DynTile_Manager> under = Spawner().TileDataList.At(cutTowardsZero))
        SetElevation(under->Elevator()->StoredHeight());
}

void DynTile_Rotator::SetRotation(int quarterTurns)
{
    CurrentRotation = quarterTurns;
    _rotateController->SetLocalEuler({0, quarterTurns * 90, 0});
}

void DynTile_Rotator::ChangeRotation()
{
    // Stays within 0 to 3: a turn from 3 goes back to 0.
    CurrentRotation = (CurrentRotation + 1) % 4;
    // A quick second turn may interrupt the hop in mid-air; starting again from zero keeps the
    // item from creeping upwards.
    Object& turned = _rotateController->SetLocalPosition({});
    tween::Kill(turned);
    tween::RotateLocal(turned, {0, CurrentRotation * 90, 0}, StepSeconds).SetEase(Ease::InOutBounce);
    tween::MoveLocal(turned, Axis::Y, 0.2f, StepSeconds).SetEase(Ease::InOutBounce).SetLoops(2, Loop::BackAndForth);
    ToolBar().HandleValidationRequest();
}

Object& DynTile_CollectableSpawner::SpawnCollectable(bool animate)
{
    // Centres the item on its cells, counted from the main tile: side 1 gives 0, side 2 gives 0.5
    // and side 3 gives 1.
    const float middle = 0.5f * _manager->Side() - 0.5f;
    _spawnerOffset->SetLocalPosition({middle, GroundHeight, middle});

    const std::string& id = _manager->CollectableId;
    const Template build = ResourcesTemplateManager::Instance()->GetTemplate("collectables/" + id);
    if (!build)
        log::Error("There is no template for the item {}", id);
    // Without a template an empty child takes the model's place, so the returned reference is
    // still valid.
    Object& model = build ? Instantiate(build, *_spawner, id) : _spawner->AddChild(id);
    _model = model.SetLocalEuler({0, 180, 0});
    if (animate && !_manager->IsGround())
        DropIn(model);
    return model;
}

void DynTile_CollectableSpawner::DropIn(Object& model)
{
    model.SetLocalPosition({0, 1.5f, 0}).SetScale(0);
    tween::MoveLocal(model, Axis::Y, 0, DropSeconds);
    // The scale stays 0 during the 1.5 seconds of the fall; the item then grows over 0.66 seconds,
    // with the puff at the start of that growth.
    tween::Scale(model, 1, 0.66f).SetDelay(DropSeconds).SetEase(Ease::OutBack).SetOwner(*this).OnStart([this] {
        particles::PlayOnce(*_spawnerOffset, _spawnerOffset->Position(), particles::Puff(palette::Cream));
    });
}
} // namespace tov
