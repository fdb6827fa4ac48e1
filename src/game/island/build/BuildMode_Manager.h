#pragma once

#include "game/app/Singleton.h"
#include "game/island/build/BuildMode_CameraMover.h"

namespace tov
{
// ENTRY POINT
class BuildMode_Manager : public Singleton<BuildMode_Manager>
{
public:
    Task<> Initialize() { co_return; }

    static inline Event<> OnBuildModeOn;
    static inline Event<> OnBuildModeOff;
    Ref<BuildMode_CameraMover> CameraMover;
};
} // namespace tov
