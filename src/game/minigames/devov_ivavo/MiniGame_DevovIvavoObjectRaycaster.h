#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Camera;
}

namespace tov::ocean
{
class MiniGame_DevovIvavoObject;

// Lets the pointer pick and drag the objects, or send one to the matcher by a double tap.
class MiniGame_DevovIvavoObjectRaycaster : public Singleton<MiniGame_DevovIvavoObjectRaycaster>
{
public:
    // The matcher has taken it.
    void LetGoOf(MiniGame_DevovIvavoObject& object);

    Ref<Camera> _raycastCamera;
    // How quickly a dragged object catches up with the pointer.
    float _dragForce = 5;
    float _doubleClickDelay = 0.5f;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void RaycastStartTouch(Vec2 point);
    void RaycastTouch(Vec2 point);
    void EndDrag();

    Ref<MiniGame_DevovIvavoObject> _currentDrag;
    Ref<MiniGame_DevovIvavoObject> _lastClick;
    double _lastClickTime = 0;
};
} // namespace tov::ocean
