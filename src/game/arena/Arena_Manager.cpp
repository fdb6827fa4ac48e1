/*
 * Runs one visit to the arena: once the app is initialized it sets up progression, then the look
 * and the minigame, then matchmaking, and last the effects. Every way out goes through LoadScene,
 * which ends the match before it changes the scene.
 */
#include "game/arena/Arena_Manager.h"

#include "engine/scene/Time.h"
#include "game/Scenes.h"
#include "game/app/ads/AttributionManager.h"
#include "game/app/startup/AppManager.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/hud/Arena_UIManager.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"

namespace tov
{
void Arena_Manager::OnStart()
{
    if (AppManager::Instance()->InitDone())
        Initialize();
    else
        AppManager::OnInitDone.Add(*this, &Arena_Manager::Initialize);
    AttributionManager::Instance()->TrackEvent(FirstMiniGameEvent, true);
}

Task<> Arena_Manager::Initialize()
{
    const double startTime = Time::RealNow();
    Arena_Progression::Instance()->Initialize();
    const Outcome<> customized = co_await Arena_Customizer::Instance()->Initialize().Settled();
    // The player may have left during the wait, and going on would start matchmaking for a scene
    // that is on its way out.
    if (IsDestroyed() || _isChangingScene)
        co_return;
    if (!customized)
    {
        log::Error("The arena cannot start: {}", customized.Error());
        ClickOnBackToIsland();
        co_return;
    }

    Arena_UIManager::Instance()->ShowLoadingScreen(true);
    Arena_MatchMaker::Instance()->Initialize();

    // The clock also covers the customizing above: with a minimum of 3000 and 1.2 seconds spent,
    // 1800 milliseconds are left to wait.
    const int remaining = _minimumLoadingDuration - static_cast<int>((Time::RealNow() - startTime) * 1000);
    if (remaining > 0)
        co_await Delay(remaining);
    if (!IsDestroyed())
        Arena_FX::Instance()->Initialize();
}

void Arena_Manager::LoadScene(std::string scene)
{
    // The flag is set before the event below is raised, so a listener that asks for a scene in
    // turn is ignored.
    if (std::exchange(_isChangingScene, true))
        return;
    Arena_MatchMaker::Instance()->GameQuit();
    Arena_Progression::Instance()->SetGameEnded(true);
    Arena_Progression::OnGameEnded.Raise();
    AppManager::Instance()->ChangeScene(std::move(scene));
}

void Arena_Manager::ClickOnBackToIsland()
{
    LoadScene(scenes::Island);
}

void Arena_Manager::ClickOnCancelSearch()
{
    LoadScene(scenes::Arena);
}
} // namespace tov
