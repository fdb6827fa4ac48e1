#pragma once

#include "engine/scene/Component.h"

// The small components that place and calm the island's camera.
namespace tov
{
class DoubleClickListener;
class PanZoomCamera;

// Puts its object where a new or an experienced player should first see the island.
class CameraStartPosition : public Component
{
public:
    int _levelThreshold = 7;
    Vec3 _tutorialStartPosition;
    Vec3 _generalStartPosition;

private:
    void OnEnable() override;
    void Place();
};

// Keeps the touch camera still while a tile is dragged, and for a moment after.
class CameraActivator : public Component
{
public:
    Ref<PanZoomCamera> _cameraScript;

private:
    void OnEnable() override;
    void SetFrozen(bool isFrozen);
};

// Sends the camera home on a double click, except in the tutorial.
class ReinitCameraPositionOnDoubleClick : public Component
{
public:
    // That of its own object unless set.
    Ref<DoubleClickListener> _doubleClickListener;

private:
    void OnStart() override;
};
} // namespace tov
