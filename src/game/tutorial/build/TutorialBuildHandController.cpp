/*
 * Demonstrates a tile drag with a moving hand and watches for the player to finish it. Initialize
 * puts the object on the destination and starts HandLoop, while OnFixedUpdate checks independently
 * whether the tile has been released near enough. Both read the tile from the build mode's
 * spawner, so they idle while there is none. Validate and AutoComplete are the two ways out: each
 * sets _done, announces onTilePlaced and ends in Finish.
 */
#include "game/tutorial/build/TutorialBuildHandController.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/TileRegistry.h"
#include "game/island/build/tile/DynTile_Drag.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/kit/Kit.h"
#include "game/services/App_Broadcast.h"

namespace tov
{
namespace
{
Ref<DynTile_Manager> CurrentTile()
{
    return BuildMode_Manager::Exists() ? BuildMode_Manager::Instance()->TileSpawner()->CurrentTile : nullptr;
}

void HideAutoComplete()
{
    if (BuildMode_Manager::Exists())
        BuildMode_Manager::Instance()->Interactions()->HideAutoComplete();
}
} // namespace

// The object's own position is the destination that the loop, the distance check and AutoComplete
// all read, so it must be set before the loop starts.
void TutorialBuildHandController::Initialize(float x, float y, float z)
{
    GetObject().SetPosition({x, y, z});
    Start(HandLoop(), "hand");
}

Routine TutorialBuildHandController::HandLoop()
{
    while (!_done)
    {
        const Ref<DynTile_Manager> tile = CurrentTile();
        if (!tile)
        {
            // Waits a frame before looking again; without this the loop would spin without ever
            // giving control back.
            co_await NextFrame();
            continue;
        }
        const Vec3 destination = GetObject().Position() + Vec3(0, 2.4f, 0);
        // Each pass starts from where the tile is now, so the hand follows a tile that the player
        // has moved but not yet placed well.
        _mover->SetPosition(tile->GetObject().Position() + Vec3(0, 2.4f, 0));
        tween::Scale(*_mover, 1, 0.2f);
        co_await Seconds(1);
        // A constant speed whatever the distance: 3 units at speed 1 take 3 seconds. The floor of
        // 0.1 keeps a speed of zero from dividing by zero.
        const float seconds = glm::distance(_mover->Position(), destination) / std::max(_speed, 0.1f);
        co_await tween::Move(*_mover, destination, seconds).SetEase(_handTweenMoveEase);
        co_await Seconds(1);
    }
}

void TutorialBuildHandController::OnFixedUpdate()
{
    const Ref<DynTile_Manager> tile = CurrentTile();
    if (_done || !tile)
        return;
    // Height is left out: a tile off by (1, 5, 1) counts as about 1.41 away, within the default
    // 1.5.
    const Vec3 offset = (tile->GetObject().Position() - GetObject().Position()) * Vec3(1, 0, 1);
    if (glm::length(offset) < _validationDistance && !Input::Get().PointerHeld())
        Validate();
}

// _done comes first so that the next fixed update cannot validate again. The loop stops before the
// tweens are killed, or it could start another move on the shrinking hand. Finish comes a second
// after the broadcast, as it destroys this object.
void TutorialBuildHandController::Validate()
{
    _done = true;
    StopRoutines("hand");
    if (_waitingParticle)
        _waitingParticle->SetActive(false);
    tween::Kill(*_mover);
    tween::Scale(*_mover, 0, 0.3f);
    After(1, [] { App_Broadcast::Broadcast(BroadcastType::onTilePlaced); });
    After(2, [this] { Finish(); });
}

void TutorialBuildHandController::Finish()
{
    HideAutoComplete();
    GetObject().Destroy();
}

void TutorialBuildHandController::AutoComplete()
{
    if (const Ref<DynTile_Manager> tile = CurrentTile())
    {
        // As a drop on the destination: the placement test registers the cells, and the tool bar saves the tile.
        tile->Drag()->PlaceAt(PositionOf(CellAt(GetObject().Position())));
        tile->Drag()->DragEnds();
        BuildMode_Manager::Instance()->ToolBar()->HandleValidationRequest();
    }
    // Reached without a tile as well, so the tutorial still moves on.
    _done = true;
    App_Broadcast::Broadcast(BroadcastType::onTilePlaced);
    Finish();
}

// Must run before the template is looked up by Path. It builds the hand and the pulsing ring as
// children and hands both to the controller, which relies on _mover being set.
void RegisterBuildHandTemplate()
{
    Templates::Get().Register(TutorialBuildHandController::Path, [](Object& root) {
        auto& hand = root.Add<TutorialBuildHandController>();
        Object& mover = root.AddChild("Hand");
        auto& sprite = mover.Add<SpriteRenderer>();
        sprite._sprite = kit::SpriteNamed("ui/hand");
        sprite._size = Vec2(1.4f, 1.4f);
        sprite._facesCamera = true;
        hand._mover = mover;
        Object& ring = root.AddChild("Waiting");
        auto& mark = ring.Add<SpriteRenderer>();
        mark._sprite = kit::SpriteNamed("guide/ring");
        mark._size = Vec2(1.6f, 1.6f);
        mark._facesCamera = true;
        ring.SetLocalPosition({0, 0.3f, 0});
        tween::Scale(ring, 1.2f, 0.6f).SetEase(Ease::InOutSine).Forever(Loop::BackAndForth);
        hand._waitingParticle = ring;
    });
}
} // namespace tov
