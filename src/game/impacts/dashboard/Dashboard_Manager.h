#pragma once

#include "game/app/Singleton.h"
#include "game/island/avatar/CharacterCustomization.h"

namespace tov
{
// ENTRY POINT
class Dashboard_Manager : public Singleton<Dashboard_Manager>
{
public:
    void ClicOnMaison() {}
    void ClicOnClose() {}
    bool IsHomeOpen() const { return false; }
    Task<> Initialize() { co_return; }
    void HandleEndOfFramePicture() { Start(CharacterCustomization::Instance()->TakePictureEndOfFrame()); }
};
} // namespace tov
