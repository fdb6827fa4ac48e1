#pragma once

#include "game/app/Singleton.h"
#include "platform/Platform.h"

namespace tov
{
// ENTRY POINT
class StartVideoClipPlayer : public Component
{
public:
    static constexpr const char* PlayedOnceKey = "start_video_played_once";

    static bool DoesStartVideoPlayedOnce() { return platform::Prefs().GetInt(PlayedOnceKey) == 1; }
    void PreLoadVideo() {}
    void ShowMessage() {}
};
} // namespace tov
