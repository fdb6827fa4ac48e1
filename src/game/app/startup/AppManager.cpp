/*
 * Runs start-up as a chain of awaited steps and handles scene changes. OnStart launches
 * StartServices, which brings up the database, the texts and sign-in; Initialize then checks the
 * version, loads the player and the services that follow, raises OnInitDone and requests the next
 * scene. The intro clip runs through both: its switch is read in the first, and either may preload
 * it.
 */
#include "game/app/startup/AppManager.h"

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Label.h"
#include "game/Scenes.h"
#include "game/app/BuildSettings.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/ads/AdsManager.h"
#include "game/app/ads/AttributionManager.h"
#include "game/app/data/ClockManager.h"
#include "game/app/data/FTUE_Manager.h"
#include "game/app/notifications/LocalNotificationHandler.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/Gates.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/shop/ShopManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/video/StartVideoClipPlayer.h"
#include "game/volunteers/LumoVolunteersManager.h"
#include "platform/Platform.h"
#include "platform/web/Query.h"

namespace tov
{
using platform::Platform;

void AppManager::OnCreate()
{
    _buildVersion = text::Trim(Assets::Get().Text("runtime-config.txt").value_or(""));
    Engine::Get().SetFrameRate(30);
    // The older root goes at once, before BecomeInstance, so that two roots never hold the slot
    // together.
    if (Instance())
        Instance()->GetObject().DestroyNow();
    BecomeInstance();
    GetObject().KeepAcrossScenes();
    World::Get().SceneLoaded.Add(*this, &AppManager::OnIslandLoaded);
    log::Info("AppManager awake user local UDID : {}", Platform::Get().Device().id);
}

// The order matters: the texts and the clip's switch are read from an initialized database, and
// the switch must be known before TryStartLoadVideo tests it.
Task<> AppManager::StartServices()
{
    // Start-up reads the game data place by place, each read waiting for the one before.
    cloudDatabase->ReadAhead(CloudDatabase::GameData());
    co_await cloudDatabase->Initialize();
    co_await _translationManager->Initialize();
    co_await CheckIfStartVideoEnabled();
    // Not awaited, so sign-in goes on while the clip waits out its delay and loads.
    TryStartLoadVideo();
    co_await _authManager->Initialize(true);
    AttributionManager::Instance()->InitializeAttribution();
}

Task<> AppManager::Initialize()
{
    // The flag is set in the same step that tests it, before the first co_await, so a second call
    // made while the first is suspended also stops here. It is not reset, even when the version
    // check ends start-up early.
    if (std::exchange(_initStarted, true))
    {
        log::Error("AppManager : a second initialization is being canceled");
        co_return;
    }
    const double startTime = Clock::Steady();
    DB::Init("APPManager Init started");
    UpdateUdidDisplay();
    Platform::Get().Crashes().SetUserId(PlayerManager::playerKeyId());
    _loading->ShowLoadingWithText("p_loading_01_a");
    _maintenance->Initialize();
    // A refused version ends start-up here: no player data is loaded, OnInitDone is not raised and
    // no scene is requested.
    if (!co_await _checkVersioning->Initialize())
        co_return;

    // These three run side by side, and the next group starts only when all of them are done.
    co_await WhenAll({_playerManager->Initialize(), _adsManager->Initialize(), _clockManager->Initialize()});
    // A device that was never offered the clip, because it was switched off, is offered it once it is on.
    const bool seen = co_await CheckIfStartVideoHaveBeenSeen();
    const bool offersVideo = !seen && _isStartVideoEnable;
    // Keeps the answer on the device too, for an account that has seen the clip elsewhere.
    if (seen)
        platform::Prefs().SetInt(StartVideoClipPlayer::PlayedOnceKey, 1);
    else if (offersVideo)
        PreloadStartVideo();

    co_await WhenAll({_ftue_Manager->Initialize(), _vezivuvJourneyManager->CheckJourney(),
                      _missionsManager->Initialize(), _tutorial_Manager->Initialize(),
                      _LumoVolunteersManager->Initialize()});
    _notificationHandler->Initialize();
    _loading->ShowLoadingWithText("p_loading_01_e");
    _loading->ShowLoadingWithText("p_loading_01_f");
    _shop_Manager->Initialize();
    _loading->ShowLoadingWithText("p_loading_01_g");

    DB::Init("APPManager Init done", Life().slot);
    // Set before the event is raised, so a listener that tests InitDone already gets true.
    _initDone = true;
    DB::Log("InitDone", _initDone);
    OnInitDone.Raise();
    log::Info("AppManager took {:.3f}", Clock::Steady() - startTime);
    // The clip's reference is tested as well, since PreloadStartVideo may have left it empty.
    if (offersVideo && _startVideoClipInstance)
        _startVideoClipInstance->ShowMessage();
    if (!_nextSceneLoad.empty())
        ChangeScene(_nextSceneLoad);
}

void AppManager::ChangeScene(std::string sceneName)
{
    Start(LoadScene(std::move(sceneName)));
}

// Takes the name by value: the coroutine outlives the call that started it and needs its own copy.
Routine AppManager::LoadScene(std::string sceneName)
{
    _loading->ShowLoadingWithText("p_loading_01_scene");
    // Gives the overlay a frame to appear before the load begins.
    co_await EndOfFrame();
    co_await World::Get().LoadScene(sceneName);
}

void AppManager::OnIslandLoaded(const std::string& sceneName)
{
    // Each scene load arrives here, but only the island is passed on.
    if (sceneName == scenes::Island)
        OnSceneIslandLoaded.Raise();
}

void AppManager::HideLoading()
{
    _loading->HideLoading();
}

void AppManager::CleanAllStaticVariable()
{
    App_Broadcast::CleanAllActions();
    App_IdentifiedObject::CleanOnIdentifiedId();
}

void AppManager::UpdateUdidDisplay()
{
    if (!_udidText)
        return;
    std::string text = PlayerManager::playerKeyId();
    // The build is added only on the test and dev databases; elsewhere the label holds the player
    // key alone.
    if (CloudDatabase::EnvironmentDBPath == "QVY_test")
        text += "\n Test database, Build : " + _buildVersion;
    else if (CloudDatabase::EnvironmentDBPath == "QVY_dev")
        text += "\n Dev database, Build : " + _buildVersion;
    _udidText->SetText(text);
}

Task<> AppManager::CheckIfStartVideoEnabled()
{
    const Snapshot active = co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Jsons/startVideoURL/active");
    _isStartVideoEnable = active.GetValue().AsBool();
}

Task<bool> AppManager::CheckIfStartVideoHaveBeenSeen()
{
    const Snapshot seen = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "haveSeenStartVideo");
    // Either record is enough: the one in the player's data or the one on this device.
    co_return seen.Exists() || StartVideoClipPlayer::DoesStartVideoPlayedOnce();
}

Task<> AppManager::TryStartLoadVideo()
{
    co_await Delay(100);
    if (_isStartVideoEnable && !StartVideoClipPlayer::DoesStartVideoPlayedOnce())
        PreloadStartVideo();
}

void AppManager::PreloadStartVideo()
{
    // Both TryStartLoadVideo and Initialize may ask for the clip; the second request keeps the
    // instance already loading.
    if (_startVideoClipInstance)
        return;
    _startVideoClipInstance =
        Instantiate<StartVideoClipPlayer>(Templates::Get().Find("devide_clip_player"), GetObject());
    _startVideoClipInstance->PreLoadVideo();
}

void AppManager::ClicOnEmail()
{
    // The subject has a space and an accent, so it must be percent-encoded to fit in a mailto
    // address.
    Platform::Get().Addresses().Open(
        fmt::format("mailto:{}?subject={}", build::SupportMail, platform::PercentEncode("Mon expérience Tovaria")));
}

void AppManager::ClicOnDoc()
{
    Platform::Get().Addresses().Open(build::SurveyAddress);
}
} // namespace tov
