#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "game/services/Singleton.h"

namespace tov
{
class CharacterBehaviour;

// Switches between the island's view and the move mode, in which the player steers the avatar from behind.
class CharacterMovementManager : public Current<CharacterMovementManager>
{
public:
    bool IsMoveModeOn() const { return _isMoveModeOn; }
    void JoyStickMode(bool isActive);
    // Makes the camera's pivot follow the avatar.
    void InitializeThirdPCamera();
    // At the place of that object, and turned like it.
    Object& SpawnRaft(const Object& desiredTransform);
    void LinkerPlayerGetOnRaft();
    void CloseMessage() { MessageUI->SetActive(false); }

    Ref<CharacterBehaviour> Player() const { return _player; }
    void SetPlayer(CharacterBehaviour& player);
    Ref<Object> RaftGo() const { return _raftGo; }
    Ref<Object> Water() const { return _water; }
    Ref<Camera> ThirdPersonCamera() const { return _thirdPersonCamera; }
    bool InitDone() const { return _initDone; }

    // The avatars that can be steered, by character index.
    std::vector<Template> CharacterTemplates;
    Template _raftTemplate;
    Ref<Object> _water;
    // Its parent is the pivot, which has a CopyLocation.
    Ref<Camera> _thirdPersonCamera;
    Ref<Camera> _mainCamera;
    std::vector<Ref<Object>> _UIToDesactivate;
    Ref<Object> JoystickUI;
    Ref<Object> MessageUI;

private:
    void OnCreate() override;
    void SwitchCameras(bool toThirdPerson);

    Ref<CharacterBehaviour> _player;
    Ref<Object> _raftGo;
    bool _isMoveModeOn = false;
    bool _initDone = false;
};
} // namespace tov
