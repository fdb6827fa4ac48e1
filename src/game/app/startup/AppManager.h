#pragma once

#include "game/services/CloudDatabase.h"
#include "game/services/Singleton.h"

namespace tov
{
class AdsManager;
class App_Loading;
class App_Maintenance;
class Audio_Manager;
class Auth_Manager;
class CheckVersioning;
class ClockManager;
class FTUE_Manager;
class InventoryManager;
class Label;
class LocalNotificationHandler;
class LumoVolunteersManager;
class Missions_Manager;
class Missions_Rewards;
class PlayerManager;
class ShopManager;
class StartVideoClipPlayer;
class TicketGeneration_Manager;
class TranslationManager;
class Tutorial_Manager;
class VezivuvJourneyManager;

// The application root: it carries the game-wide services across scenes, and starts them in two halves, before and
// after sign-in. A newer root destroys the older one.
class AppManager : public Current<AppManager>
{
public:
    static constexpr const char* AppDataVersion = CloudDatabase::AppDataVersion;
    static constexpr const char* AppDataEnv = CloudDatabase::AppDataEnv;

    // The second half of start-up, for whichever road has signed a player in. It ends by loading the island.
    Task<> Initialize();
    // Behind the loading overlay, which the new scene hides.
    void ChangeScene(std::string sceneName);
    void HideLoading();
    // For sign-out: empties the event bus and the object registry.
    static void CleanAllStaticVariable();

    void UpdateUdidDisplay();
    Task<> CheckIfStartVideoEnabled();
    Task<bool> CheckIfStartVideoHaveBeenSeen();
    Task<> TryStartLoadVideo();
    void ClicOnEmail();
    void ClicOnDoc();
    static const std::string& GetActiveScene() { return World::Get().SceneName(); }

    bool InitDone() const { return _initDone; }
    const std::string& BuildVersion() const { return _buildVersion; }
    Ref<FTUE_Manager> FTUE() const { return _ftue_Manager; }
    Ref<App_Loading> Loading() const { return _loading; }
    Ref<Tutorial_Manager> Tutorial() const { return _tutorial_Manager; }
    Ref<Missions_Rewards> Rewards() const { return _rewards_Manager; }
    Ref<Auth_Manager> AuthManager() const { return _authManager; }
    Ref<LocalNotificationHandler> NotificationHandler() const { return _notificationHandler; }

    // Raised once, before the island is requested. Whoever comes later tests InitDone.
    static inline Event<> OnInitDone;
    Event<> OnSceneIslandLoaded;

    // Where start-up leads once a player is signed in. Empty stays in the scene.
    std::string _nextSceneLoad;
    Ref<Label> _udidText;
    Ref<CloudDatabase> cloudDatabase;
    Ref<CheckVersioning> _checkVersioning;
    Ref<App_Maintenance> _maintenance;
    Ref<App_Loading> _loading;
    Ref<TranslationManager> _translationManager;
    Ref<Auth_Manager> _authManager;
    Ref<PlayerManager> _playerManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<AdsManager> _adsManager;
    Ref<ClockManager> _clockManager;
    Ref<Audio_Manager> _audio_Manager;
    Ref<ShopManager> _shop_Manager;
    Ref<VezivuvJourneyManager> _vezivuvJourneyManager;
    Ref<Tutorial_Manager> _tutorial_Manager;
    Ref<Missions_Rewards> _rewards_Manager;
    Ref<LumoVolunteersManager> _LumoVolunteersManager;
    Ref<FTUE_Manager> _ftue_Manager;
    Ref<Missions_Manager> _missionsManager;
    Ref<LocalNotificationHandler> _notificationHandler;
    Ref<TicketGeneration_Manager> _ticketGeneration_Manager;

private:
    // The older root must be gone before this one's services claim their slots.
    int CreationOrder() const override { return -100; }
    void OnCreate() override;
    void OnStart() override { StartServices(); }
    Task<> StartServices();
    void OnIslandLoaded(const std::string& sceneName);
    void PreloadStartVideo();
    Routine LoadScene(std::string sceneName);

    bool _initStarted = false;
    bool _initDone = false;
    bool _isStartVideoEnable = false;
    Ref<StartVideoClipPlayer> _startVideoClipInstance;
    std::string _buildVersion;
};
} // namespace tov
