/*
 * Keeps hold of one shape at a time and moves it with the pointer. A shape arrives through
 * InitDrag, either from a tray slot or from a long press over its collider. This code never places
 * anything: it only sets or clears isDragged, and the shape's own update then lands it or flies it
 * home.
 */
#include "game/minigames/vizer_azi_vizor/DragController.h"

#include "engine/input/Input.h"
#include "engine/physics/Casts.h"
#include "engine/render/Camera.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"
#include "game/minigames/vizer_azi_vizor/Shape.h"
#include "game/services/Audio_Manager.h"

namespace tov::blocks
{
void DragController::OnCreate()
{
    if (ClaimInstance())
        MiniGame::GamePaused.Add(*this, &DragController::Interrupt);
}

void DragController::InitDrag(Shape& shape)
{
    // A second finger on another slot must not leave the first shape hanging.
    if (_shape)
        _shape->CancelDrag();
    _shape = shape;
    PlaySound("PieceSelect");
}

void DragController::OnUpdate()
{
    const Input& input = Input::Get();
    if (MiniGame::GameInPause() || !input.PointerHeld())
    {
        Drop();
        return;
    }

    _heldTime += Time::Delta();
    const Vec2 point = BlockPuzzleManager::Instance()->camera->ScreenToWorld(Vec3(input.PointerPosition(), 0));
    if (_shape)
    {
        _shape->isDragged = true;
        _shape->GetObject().SetPosition(Vec3(point, 0));
    }
    else if (_heldTime >= _waitingTimeBeforeEnableDrag)
    {
        const Collider* hit = physics::ColliderAt(point);
        if (Shape* shape = hit ? hit->GetObject().Get<Shape>() : nullptr)
            InitDrag(*shape);
    }
}

void DragController::Drop()
{
    _heldTime = 0;
    // The exchange empties the hand, so later frames without a pointer find no shape and play no
    // sound.
    if (const Ref<Shape> shape = std::exchange(_shape, {}))
    {
        shape->isDragged = false;
        PlaySound("PiecePlace");
    }
}

void DragController::Interrupt()
{
    // Cancelling first forgets the landing cells, so the drop below sends the shape home.
    if (_shape)
        _shape->CancelDrag();
    Drop();
}
} // namespace tov::blocks
