/*
 * Takes the game in and out of steering the avatar by switching physics, cameras and UI together.
 * SetPlayer has to come before InitializeThirdPCamera and LinkerPlayerGetOnRaft, which need the
 * avatar; JoyStickMode also works without one.
 */
#include "game/island/avatar/CharacterMovementManager.h"

#include "game/island/avatar/CharacterBehaviour.h"
#include "game/island/camera/CopyLocation.h"
#include "game/player/hud/CurrencyHolderCanvas.h"

namespace tov
{
void CharacterMovementManager::OnCreate()
{
    // An earlier instance keeps its place; InitDone becomes true either way.
    if (Instance())
        log::Info("There is already a CharacterManager's instance");
    else
        BecomeInstance();
    _initDone = true;
}

void CharacterMovementManager::SetPlayer(CharacterBehaviour& player)
{
    _player = player;
}

void CharacterMovementManager::JoyStickMode(bool isActive)
{
    // The body is left to physics while it is steered and is kinematic otherwise.
    if (_player)
        _player->RigidBd()._isKinematic = !isActive;
    _isMoveModeOn = isActive;
    CurrencyHolderCanvas::Instance()->ToggleCountersAsync(!isActive);
    if (_thirdPersonCamera)
        SwitchCameras(isActive);
    for (const Ref<Object>& ui : _UIToDesactivate)
        ui->SetActive(!isActive);
    JoystickUI->SetActive(isActive);
    MessageUI->SetActive(isActive);
}

void CharacterMovementManager::SwitchCameras(bool toThirdPerson)
{
    Object& following = _thirdPersonCamera->GetObject();
    // The MainCamera tag moves with the view, so one of the two cameras holds it. The following
    // camera is switched through its pivot, the main one by itself.
    following.SetTag(toThirdPerson ? "MainCamera" : "Untagged").Parent()->SetActive(toThirdPerson);
    _mainCamera->GetObject().SetTag(toThirdPerson ? "Untagged" : "MainCamera").SetActive(!toThirdPerson);
}

void CharacterMovementManager::InitializeThirdPCamera()
{
    if (!_thirdPersonCamera)
        return;
    Object& pivot = *_thirdPersonCamera->GetObject().Parent();
    auto& follower = pivot.Require<CopyLocation>();
    follower.SetTarget(_player->GetObject());
    // Places the pivot at its offset from the avatar at once, so the view starts there.
    pivot.SetPosition(_player->GetObject().Position() + follower._offset);
}

Object& CharacterMovementManager::SpawnRaft(const Object& desiredTransform)
{
    _raftGo = Instantiate(_raftTemplate, nullptr, "Raft");
    return _raftGo->SetPosition(desiredTransform.Position()).SetRotation(desiredTransform.Rotation());
}

void CharacterMovementManager::LinkerPlayerGetOnRaft()
{
    _player->GetOnRaft();
}
} // namespace tov
