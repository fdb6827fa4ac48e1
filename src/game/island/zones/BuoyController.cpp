/*
 * Shows a zone's buoy while two conditions hold: the zone can be unlocked and the player's level
 * is high enough. Appearing and hiding set the first one and play the motion with a delayed
 * splash, while level updates check both again.
 */
#include "game/island/zones/BuoyController.h"

#include "game/island/build/BuildMode_Manager.h"
#include "game/island/zones/Zones_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
void BuoyController::OnCreate()
{
    LevelChanged();
    PlayerLevels().OnLevelDataUpdate.Add(*this, &BuoyController::LevelChanged);
    if (!_sign)
        return;
    BuildMode_Manager::OnBuildModeOn.Add(*this, [this] { _sign->SetActive(false); });
    BuildMode_Manager::OnBuildModeOff.Add(*this, [this] { _sign->SetActive(true); });
}

bool BuoyController::AllowedToShow() const
{
    return _isUnlockable && PlayerLevel() >= _appearAtLevel;
}

void BuoyController::AppearZoneAnimation()
{
    // Set even when the level is too low, so that a later level update can show the buoy, though
    // without the animation.
    _isUnlockable = true;
    if (!AllowedToShow())
        return;
    GetObject().SetActive(true);
    PlayAppearAnimation();
    After(DelayBeforeParticuleAppear, &BuoyController::Splash);
}

void BuoyController::HideZoneAnimation()
{
    _isUnlockable = false;
    PlayDisappearAnimation();
    After(DelayBeforeParticuleDisappear, &BuoyController::Splash);
    // With the default delay of 1, the splash comes after 1 second and this after 1.3. Since the
    // zone is no longer unlockable by then, LevelChanged switches the buoy off.
    After(1.3f * DelayBeforeParticuleDisappear, &BuoyController::LevelChanged);
}

void BuoyController::Splash()
{
    Instantiate(_particuleSplashWater).SetPosition(GetObject().Position());
}

void Zones_Balise::ClicOnBalise()
{
    if (!Tutorial_Manager::IsFlowRunning())
        Zones_Manager::Instance()->ClicOnBalise(GetObject());
}
} // namespace tov
