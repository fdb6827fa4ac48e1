/*
 * Turns pointer input into walking, camera turns and jumps. A stick belongs to the pointer that
 * pressed it: drags from that pointer set the offset, each update with a nonzero offset calls
 * JoyStickMove, and letting go clears both. The hooks ending in JS run after the base has changed
 * its own state, so a subclass may reshape the offset there.
 */
#include "game/island/avatar/Joysticks.h"

#include "game/island/avatar/CharacterBehaviour.h"
#include "game/island/avatar/CharacterMovementManager.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
constexpr float LowestPitch = -20;
constexpr float HighestPitch = 8;

Ref<CharacterBehaviour> Avatar()
{
    const auto controller = CharacterMovementManager::Instance();
    return controller ? controller->Player() : nullptr;
}

Vec3 Level(Vec3 direction)
{
    return Normalized(Vec3(direction.x, 0, direction.z));
}
} // namespace

void Joystick::OnPointerDown(const PointerEvent& event)
{
    const std::optional<Vec2> place = Rect::Of(GetObject()).ScreenToLocal(event.position);
    if (_heldBy || !place)
        return;
    _heldBy = event.id;
    OnPointerDownJS(*place);
}

void Joystick::OnDrag(const PointerEvent& event)
{
    if (_heldBy != event.id)
        return;
    // The knob moves from the centre towards the pointer by at most the pad's radius: with a
    // radius of 100, a pointer at (300, 0) gives (100, 0). A position that cannot be mapped counts
    // as the centre.
    const Vec2 offset = MoveTowards(Vec2(0), _pad->ScreenToLocal(event.position).value_or(Vec2(0)), PadRadius());
    _joystick->SetAnchoredPosition(offset);
    _move = {offset.x, 0, offset.y};
    OnDragJS();
}

void Joystick::OnPointerUp(const PointerEvent& event)
{
    if (_heldBy == event.id)
        LetGo();
}

void Joystick::LetGo()
{
    // The exchange drops the claim first, so a release followed by a disable runs the rest just
    // once.
    if (!std::exchange(_heldBy, std::nullopt) || !_joystick)
        return;
    _joystick->SetAnchoredPosition({});
    _move = {};
    OnPointerUpJS();
}

void Joystick::OnUpdate()
{
    if (_move != Vec3(0))
        JoyStickMove();
}

void JoystickFloating::OnPointerDownJS(Vec2 place)
{
    _pad->GetObject().SetLocalPosition(Vec3(place, 0)).SetActive(true);
    _hint->SetActive(false);
}

void JoystickFloating::OnPointerUpJS()
{
    _pad->GetObject().SetActive(false);
    _hint->SetActive(true);
}

void JoyStickMovePlayer::OnDragJS()
{
    // Only the direction is kept, so a slight drag walks as fast as a full one; the knob is
    // already placed and stays where it is.
    _move = Normalized(_move);
    if (!Avatar()->IsWalking())
        Avatar()->SetWalking(true);
}

void JoyStickMovePlayer::OnPointerUpJS()
{
    JoystickFloating::OnPointerUpJS();
    if (const Ref<CharacterBehaviour> avatar = Avatar())
        avatar->SetWalking(false);
}

void JoyStickMovePlayer::JoyStickMove()
{
    const Object& eye = Camera::Main()->GetObject();
    // Both axes are levelled before they are weighted, so the camera's pitch neither slows the
    // avatar nor lifts it.
    const Vec3 direction = Level(eye.Forward()) * _move.z + Level(eye.Right()) * _move.x;
    Avatar()->GetObject().SetRotation(LookRotation(direction)).MoveBy(direction * _moveSpeed * Time::Delta());
}

void JoyStickMoveCamera::JoyStickMove()
{
    // Runs from 1 at the centre to 2 at the edge; half way out gives 1.5, so the turn grows faster
    // than the offset.
    const float boost = 1 + glm::length(_move) / PadRadius();
    const Vec3 turn = _move * boost * _moveSpeed * Time::Delta();
    // The pivot gets this angle negated, so its own x angle stays between -8 and 20.
    _angleXRot = std::clamp(std::fmod(_angleXRot + turn.z, 360.f), LowestPitch, HighestPitch);
    _angleYRot = std::fmod(_angleYRot + turn.x, 360.f);
    Object& pivot = *CharacterMovementManager::Instance()->ThirdPersonCamera()->GetObject().Parent();
    pivot.SetEuler({-_angleXRot, _angleYRot, 0});
}

void JumpButton::OnPointerDown(const PointerEvent&)
{
    PlaySound("AvatarJumps");
    Avatar()->Jump(_jumpForce);
}
} // namespace tov
