/*
 * Drives one floating object through four conditions: adrift, in the player's hand, in a matcher
 * slot and in the bin. The drag and matcher calls set flags, from which the updates pick the scale
 * to ease towards and the forces to apply. Initialize must come before the first physics step,
 * which reads the camera it stores. Validated ends the component's life and leaves the object to
 * the bin.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObject.h"

#include "engine/animation/Tweens.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoBinController.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectMatcher.h"
#include "game/minigames/devov_ivavo/OceanLayers.h"

namespace tov::ocean
{
namespace
{
constexpr float SelectedScale = 1.2f;
// From the matcher's first slot.
constexpr float LeavingDistance = 3;
} // namespace

void MiniGame_DevovIvavoObject::OnCreate()
{
    _rigidbody = GetObject().Require<Body>();
}

void MiniGame_DevovIvavoObject::Initialize(float botLimit, float topLimit, std::string templatePath, Camera& camera)
{
    _botLimit = botLimit;
    _topLimit = topLimit;
    _templateReference = std::move(templatePath);
    _gameplayCamera = camera;
}

void MiniGame_DevovIvavoObject::OnUpdate()
{
    const float freeScale = _onDrag ? SelectedScale : 1;
    const Vec3 target(_inMatcher ? _inMatcherScale : freeScale);
    GetObject().SetScale(Lerp(GetObject().Scale(), target, Time::Delta() * 10));
}

void MiniGame_DevovIvavoObject::OnFixedUpdate()
{
    const float height = _gameplayCamera->WorldToViewport(GetObject().Position()).y;
    if (height > _topLimit)
        _rigidbody->AddForce({0, -10, 0});
    if (_inMatcher)
        return;
    if (height < _botLimit)
        _rigidbody->AddForce({0, 5, 0});
    if (!_onDrag && !_isValidated)
        _rigidbody->_velocity.z += _gravity * Time::Delta();
}

void MiniGame_DevovIvavoObject::DragStart()
{
    // The matcher ignores contacts with an object so marked; its slot stays taken until DragEnd
    // settles where it goes.
    _draggingOutOfMatcher = _inMatcher && !_isValidated;
    _onDrag = true;
}

void MiniGame_DevovIvavoObject::DragEnd()
{
    _onDrag = false;
    if (!_inMatcher)
        return;
    MiniGame_DevovIvavoObjectMatcher& matcher = *MiniGame_DevovIvavoObjectMatcher::Instance();
    if (glm::distance(GetObject().Position(), matcher._anchors.front()->Position()) > LeavingDistance)
        matcher.ObjectRemovedFromMatcher(*this);
    else
        matcher.SnapObjectBackToAnchor(*this);
}

void MiniGame_DevovIvavoObject::EnterMatcher()
{
    _onDrag = false;
    _inMatcher = true;
    _rigidbody->_isKinematic = true;
}

void MiniGame_DevovIvavoObject::ExitMatcher()
{
    // A snap still running would pull the object back to its anchor.
    tween::Kill(GetObject());
    _onDrag = false;
    _inMatcher = false;
    // Also when it is thrown out of the player's hand, or the matcher would ignore it from then on.
    _draggingOutOfMatcher = false;
    _rigidbody->_isKinematic = false;
    // An empty routine serves as the timer: IsLocked holds while its 0.1 seconds run.
    _lock = After(0.1f, [] {});
}

void MiniGame_DevovIvavoObject::AddForce(Vec3 velocityChange, Vec3 torque)
{
    _rigidbody->_velocity += velocityChange;
    _rigidbody->AddTorque(torque);
}

void MiniGame_DevovIvavoObject::Validated()
{
    _isValidated = true;
    Object& object = GetObject();
    // The merge tweens could otherwise overwrite the place the bin gives it.
    tween::Kill(object);
    MiniGame_DevovIvavoBinController::Instance()->AddObjectToBin(object);
    object.SetLayerInTree(layer::Bin).SetScale(object.Scale() * _inBinScale);
    _rigidbody->_isKinematic = false;
    _rigidbody->_gravityScale = 1;
    SetEnabled(false);
    // Removing the component empties the manager's handle to it, so the matched pair no longer
    // counts as afloat.
    Remove();
}
} // namespace tov::ocean
