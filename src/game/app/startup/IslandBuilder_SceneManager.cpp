/*
 * Brings the island up once the application has finished its own start-up. The enable hook either
 * begins at once or waits for the application's event; the coroutine then awaits the managers
 * stage by stage, with the zones ahead of everything else. Only after the last stage does it set
 * its flag, raise the events and take the loading cover away, so a listener can count on every
 * awaited manager having completed.
 */
#include "game/app/startup/IslandBuilder_SceneManager.h"

#include "core/Clock.h"
#include "game/app/data/FTUE_Manager.h"
#include "game/app/notifications/LocalNotificationHandler.h"
#include "game/app/rating/Player_Rating.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/objectives/Objectives_Manager.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/impacts/portal/Global_Manager.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/dealers/DealersManager.h"
#include "game/island/zones/Zones_Manager.h"
#include "game/player/shop/Thanks_Manager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "game/tutorial/Tutorial_Utilities.h"
#include "platform/Platform.h"

namespace tov
{
// An application that is already up takes the direct call, and the early return keeps that path
// from subscribing as well, which could run Initialize a second time.
void IslandBuilder_SceneManager::OnEnable()
{
    DB::Log("ON ENABLE ISLAND");
    if (AppManager::Instance()->InitDone())
    {
        DB::Log("APP INIT IS DONE");
        Initialize();
        return;
    }
    DB::Log("APP INIT IS NOT DONE YET");
    ListenWhileEnabled(AppManager::OnInitDone, &IslandBuilder_SceneManager::Initialize);
    DB::Log("ABO DONE");
}

Task<> IslandBuilder_SceneManager::Initialize()
{
    DB::Init("IslandBuilder_SceneManager : Initialize start");
    // The start time is captured once, so each figure counts from the beginning of Initialize: 2.0
    // at step 0 and 2.5 at step 1 mean that the build mode took 0.5. The step names bring their
    // own trailing space, because the format has none before "took".
    const auto logTime = [start = Clock::Steady()](const char* step) {
        log::Info("IslandBuilder_SceneManager {}took {:.3f}", step, Clock::Steady() - start);
    };
    const Ref<AppManager> app = AppManager::Instance();
    // The managers below read the game data place by place, each read waiting for the one before.
    const Ref<CloudDatabase> database = CloudDatabase::Instance();
    database->ReadAhead(CloudDatabase::GameData());
    database->ReadAhead(CloudDatabase::Certificates());
    Audio_Manager::Instance()->PlayFromIslandLibrary(true);

    // Awaited alone, so that the seven managers of the next group start only when the zones are
    // done.
    co_await _zones_manager->Initialize();
    // These seven overlap, so none of them may count on another having finished. The build mode,
    // awaited next, may count on them all.
    co_await WhenAll({_missions_display->Initialize(), _dealers_manager->Initialize(), _orbes->Initialize(),
                      _player_rating->Initialize(), _global->Initialize(), _impacts_Manager->Initialize(),
                      _dashboardManager->Initialize()});
    logTime("step 0 ");
    co_await _buildMode_Manager->Initialize();
    logTime("step 1 ");
    co_await _objectives_manager->Initialize();
    logTime("step 1.5 ");
    co_await _impactListDisplay->Initialize();
    co_await Tutorial_Utilities::InitiliazePostStart();
    logTime("step 2 ");
    database->ForgetReadAhead();

    _thanks->BecomeInstance();
    app->NotificationHandler()->ScheduleNotifications();
    // Written on each pass, so whatever count was stored before gives way to 3.
    platform::Prefs().SetInt("Life_minigame_left", 3);
    DB::Init("IslandBuilder_SceneManager : Initialize done");
    // Set before the events go out, so that a listener asking IsInitialized() from its handler
    // gets true.
    _isInitialized = true;
    OnInitDone.Raise();
    App_Broadcast::Broadcast(BroadcastType::onIslandLoaded);
    app->HideLoading();
    app->FTUE()->CreateKey("ImpactFullLevel_InitialStart");
    logTime("");
}
} // namespace tov
