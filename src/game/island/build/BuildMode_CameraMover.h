#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class BuildMode_CameraMover : public Component
{
public:
    void MoveCamToPos(Vec3) {}
    void ClicOnCenterCam(bool /*absolute*/) {}
};
} // namespace tov
