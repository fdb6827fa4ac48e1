/*
 * Turns pointer input into dragging, throwing and matching of objects. A press casts a ray to pick
 * an object, a held pointer pulls it along the drag plane, and a release throws it. A second quick
 * press on the same object hands it to the matcher instead. `_currentDrag` carries the object from
 * one frame to the next, and an empty handle means that nothing is held.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectRaycaster.h"

#include "core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Casts.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/Scenes.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObject.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectMatcher.h"
#include "game/minigames/devov_ivavo/OceanLayers.h"

namespace tov::ocean
{
namespace
{
constexpr float RayLength = 200;
}

void MiniGame_DevovIvavoObjectRaycaster::OnCreate()
{
    Singleton::OnCreate();
    // The plane is there for the drag ray to hit. Without this, dragged objects would collide with
    // it.
    Physics::Get().SetLayersMeet(layer::DragPlane, layer::Objects, false);
}

void MiniGame_DevovIvavoObjectRaycaster::OnUpdate()
{
    const Input& input = Input::Get();
    // A pause or the bin phase ends the drag without the throw that a normal release gives.
    if (MiniGame::GameInPause() || MiniGame_DevovIvavoManager::Instance()->IsOnBinGameplay())
    {
        EndDrag();
        return;
    }
    if (input.PointerPressed())
        RaycastStartTouch(input.PointerPosition());
    if (!_currentDrag)
        return;
    if (input.PointerHeld())
    {
        RaycastTouch(input.PointerPosition());
        return;
    }
    // Taken before EndDrag, which empties the handle.
    MiniGame_DevovIvavoObject& dropped = *_currentDrag;
    EndDrag();
    dropped.AddForce({0, 0, 5}, Random::Shared().InSphere() * 30.f);
}

void MiniGame_DevovIvavoObjectRaycaster::EndDrag()
{
    // The handle is emptied before DragEnd runs, so whatever DragEnd sets off finds no drag in
    // progress.
    if (const Ref<MiniGame_DevovIvavoObject> dragged = std::exchange(_currentDrag, {}))
        dragged->DragEnd();
}

void MiniGame_DevovIvavoObjectRaycaster::LetGoOf(MiniGame_DevovIvavoObject& object)
{
    // Clears the handle without DragEnd, and ignores an object that isn't the one being dragged.
    if (_currentDrag.Get() == &object)
        _currentDrag = nullptr;
}

void MiniGame_DevovIvavoObjectRaycaster::RaycastStartTouch(Vec2 point)
{
    const auto hit = physics::CastRay(_raycastCamera->ScreenRay(point), RayLength, layers::Mask(layer::Objects));
    auto* object = hit ? hit->GetObject().GetInParents<MiniGame_DevovIvavoObject>() : nullptr;
    if (!object || object->IsLocked())
        return;

    _currentDrag = object;
    if (_lastClick == _currentDrag && !object->IsValidated() && Time::Now() - _lastClickTime <= _doubleClickDelay)
    {
        MiniGame_DevovIvavoObjectMatcher::Instance()->AddObjectToMatcher(*object, true);
        return;
    }
    _lastClick = object;
    _lastClickTime = Time::Now();
    object->DragStart();
}

void MiniGame_DevovIvavoObjectRaycaster::RaycastTouch(Vec2 point)
{
    // A pointer outside the window is held at its edge, so the object stays in view.
    const Ray ray = _raycastCamera->ScreenRay(glm::clamp(point, Vec2(0), Screen::Size()));
    Object& dragged = _currentDrag->GetObject();
    // Covers a share of the remaining distance per frame: at 60 frames a second and a force of 5,
    // about 8%. If the ray misses the plane, the object stays where it is.
    if (const auto hit = physics::CastRay(ray, RayLength, layers::Mask(layer::DragPlane)))
        dragged.SetPosition(Lerp(dragged.Position(), hit->point, Time::Delta() * _dragForce));
}
} // namespace tov::ocean
