/*
 * Finds what lies under a screen point and follows one press from its start to its end. A press
 * raises Pressed, then Dragged in the frames it is held, and at its end Clicked, if it counted as
 * a tap, before Released. The tracker finds its touch by id, since the place in the list may
 * change.
 */
#include "engine/physics/Pressable.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Casts.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"

namespace tov
{
namespace
{

// How far a finger may slip during a tap, as a share of the screen's width.
constexpr float TapSlip = 0.03f;

std::vector<Camera*> ScreenCamerasFromTheTop()
{
    std::vector<Camera*> cameras = Camera::AllEnabled();
    std::erase_if(cameras, [](const Camera* camera) { return camera->_target != nullptr; });
    std::ranges::stable_sort(cameras, {}, &Camera::_depth);
    // Reversed after a stable sort, so of two cameras at one depth the later in the list comes
    // first.
    std::ranges::reverse(cameras);
    return cameras;
}

// A disabled one leaves its colliders to the next above it.
Pressable* LivePressableOver(const Object& start)
{
    for (const Object* object = &start; object; object = object->Parent())
        if (auto* pressable = object->Get<Pressable>(); pressable && pressable->IsLive())
            return pressable;
    return nullptr;
}

} // namespace

Pressable* Pressable::At(Vec2 point)
{
    if (!Screen::Area().Contains(point) || Ui::Get().Pick(point))
        return nullptr;
    for (const Camera* camera : ScreenCamerasFromTheTop())
    {
        for (const auto& hit : physics::CastRayThrough(camera->ScreenRay(point), camera->_far, camera->_layers))
        {
            if (Pressable* pressable = LivePressableOver(hit.GetObject()))
                return pressable;
            // A trigger with no live Pressable lets the ray through, while anything solid hides
            // what is behind it, from the cameras below as well.
            if (!hit.collider->_isTrigger)
                return nullptr;
        }
        if (camera->_backdrop != Backdrop::None)
            break;
    }
    return nullptr;
}

void PressTracker::Step()
{
    const std::vector<Touch>& touches = Input::Get().Touches();
    if (Input::Get().PointerPressed())
    {
        _pressed = Pressable::At(touches.front().position);
        _touchId = touches.front().id;
        _hasWandered = false;
        if (_pressed)
            _pressed->Pressed.Raise();
        return;
    }
    if (!_pressed)
        return;

    const auto touch = std::ranges::find(touches, _touchId, &Touch::id);
    const bool isLost = touch == touches.end();
    // Once set it stays set, so a finger that slips and comes back no longer clicks; on a screen
    // 540 wide it may slip 16.2 pixels. The test for a lost touch has to come before the distance,
    // as there is then no position to read.
    _hasWandered = _hasWandered || isLost || touches.size() > 1 ||
                   glm::distance(touch->position, touch->start) > TapSlip * Screen::Width();
    if (!isLost && !touch->IsOver())
    {
        if (_pressed->IsLive())
            _pressed->Dragged.Raise();
        return;
    }

    const Ref<Pressable> released = std::exchange(_pressed, nullptr);
    if (!_hasWandered && touch->phase == TouchPhase::Ended && Pressable::At(touch->position) == released.Get())
        released->Clicked.Raise();
    if (released)
        released->Released.Raise();
}

} // namespace tov
