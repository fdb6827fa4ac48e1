// What the manager does to a level beyond its hoops: the bee's weight and speed, and the earthquake.
#include "engine/animation/Tweens.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

namespace tov::flyer
{
namespace
{
constexpr int FirstEarthquakeHoop = 5;
constexpr int EarthquakeWarningHoops = 2;
constexpr int EarthquakeLengthInHoops = 6;
// How far the floor rises and the ceiling drops.
constexpr float EarthquakeSqueeze = 1.8f;

// Hides an alert, and tells whether it was shown.
bool TakeDown(Object& alert)
{
    const bool wasShown = alert.IsActive();
    alert.SetActive(false);
    return wasShown;
}

void MoveToHeight(Object& object, float height, float seconds)
{
    tween::MoveLocal(object, Axis::Y, height, seconds).SetEase(Ease::InOutSine);
}
} // namespace

// Shows at most one alert, which StartLevelEffect later reads to choose the effect. The order
// shapes the odds: a chance is rolled only when those before it have failed, so two chances of one
// half come up in 1/2 and 1/4 of the draws.
void MiniGames_VazUrudedaManager::DrawLevelEffect()
{
    if (Roll(Level().heavyGravityChance))
        heavyGravityAlert->SetActive(true);
    else if (Roll(Level().lightGravityChance))
        lightGravityAlert->SetActive(true);
    else if (Roll(Level().invertedGravityChance))
        invertedGravityAlert->SetActive(true);
    else if (Roll(Level().speedUpChance))
        speedUpAlert->SetActive(true);
}

void MiniGames_VazUrudedaManager::StartLevelEffect()
{
    // Taking an alert down also tells whether its effect was drawn. The two changes of mass follow
    // after a delay, the others at once.
    if (TakeDown(*speedUpAlert))
        SpeedUp();
    else if (TakeDown(*lightGravityAlert))
        After(0.6f, &MiniGames_VazUrudedaManager::LightGravity);
    else if (TakeDown(*heavyGravityAlert))
        After(1.5f, &MiniGames_VazUrudedaManager::HeavyGravity);
    else if (TakeDown(*invertedGravityAlert))
        InvertGravity();
}

// The gravity effects start from the player's initial values and can be repeated, but SpeedUp
// multiplies the current speed: twice without a reset gives 1.5 * 1.5 = 2.25 times.
void MiniGames_VazUrudedaManager::ReapplyLevelEffects()
{
    if (isGravityInverted)
        InvertGravity();
    if (isHeavyGravity)
        HeavyGravity();
    if (isLightGravity)
        LightGravity();
    if (isSpeedUp)
        SpeedUp();
}

void MiniGames_VazUrudedaManager::SpeedUp()
{
    isSpeedUp = true;
    player->speedUpTrailVFX->SetActive(true);
    player->speed *= 1.5f;
}

void MiniGames_VazUrudedaManager::LightGravity()
{
    isLightGravity = true;
    player->body->_mass = player->initialPlayerMass * 0.6f;
}

void MiniGames_VazUrudedaManager::HeavyGravity()
{
    isHeavyGravity = true;
    player->body->_mass = player->initialPlayerMass * 1.5f;
}

void MiniGames_VazUrudedaManager::InvertGravity()
{
    isGravityInverted = true;
    // Negates the initial scale, not the current one, so a second call does not turn it back.
    player->body->_gravityScale = -player->initialPlayerGravityScale;
}

void MiniGames_VazUrudedaManager::SlowDown(float seconds)
{
    isSlowedDown = true;
    player->speedUpTrailVFX->SetActive(true);
    player->speed *= 0.75f;

    // A new slowdown drops the pending end of the last one, which would otherwise cut it short.
    _slowDownEnd.Stop();
    _slowDownEnd = After(seconds, [this] {
        isSlowedDown = false;
        player->speedUpTrailVFX->SetActive(false);
        player->speed = player->initialSpeed;
    });
}

void MiniGames_VazUrudedaManager::PlanEarthquake()
{
    // A quake lasts 6 hoops, so starting at least 7 before the goal lets it end in time. A goal of
    // 20 hoops gives an end of 13; a goal of 12 gives 5, which leaves no room and cancels the
    // quake.
    const int end = std::min(Level().objectiveHoopsNb - 7, 19);
    earthquakeHoop = random::Range(FirstEarthquakeHoop, end);
    if (end <= FirstEarthquakeHoop)
        willEarthquakeInLevel = false;
}

// Compares for equality, so it must run at each hoop count or a step is missed. With
// earthquakeHoop at 8 the alert shows at 6, the squeeze starts at 8 and is undone at 14.
void MiniGames_VazUrudedaManager::CheckEarthquake()
{
    if (earthquakeDone)
        return;

    if (isEarthquake)
    {
        if (currentHoopNbInLevel != earthquakeHoop + EarthquakeLengthInHoops)
            return;
        MoveGround(false, random::Range(3.f, 5.f));
        isEarthquake = false;
        earthquakeDone = true;
    }
    else if (willEarthquakeInLevel && currentHoopNbInLevel == earthquakeHoop - EarthquakeWarningHoops)
        earthquakeAlert->SetActive(true);
    else if (willEarthquakeInLevel && currentHoopNbInLevel == earthquakeHoop)
    {
        const float seconds = random::Range(3.f, 5.f);
        earthquakeAlert->SetActive(false);
        ShakeCamera(seconds, 0.5f);
        MoveGround(true, seconds);
        isEarthquake = true;
    }
}

void MiniGames_VazUrudedaManager::MoveGround(bool isQuaking, float seconds)
{
    // Heights are absolute, so 0 brings floor and ceiling back to rest.
    const float squeeze = isQuaking ? EarthquakeSqueeze : 0;
    for (const Ref<Object>& piece : topFloorPool->transforms)
        MoveToHeight(*piece, -squeeze, seconds);
    for (const Ref<Object>& piece : bottomFloorPool->transforms)
        MoveToHeight(*piece, squeeze, seconds);
    // The last hoop keeps its height. An empty list never reaches back(), which is called only
    // inside the loop.
    for (const auto& hoop : allHoopsInLevel)
        if (hoop != allHoopsInLevel.back())
            MoveToHeight(hoop->GetObject(), isQuaking ? hoop->earthquakeYPos : hoop->initialYPos, seconds);
}
} // namespace tov::flyer
