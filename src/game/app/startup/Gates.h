#pragma once

#include "backend/client/Reference.h"
#include "game/services/Singleton.h"

// The three panels that keep the player out of a game that cannot work.
namespace tov
{
class AppManager;
class Button;
class Label;

// Covers the game for good once the operators close it, for everyone or for this player.
class App_Maintenance : public Singleton<App_Maintenance>
{
public:
    void Initialize();
    // With the player's "technicalData".
    void OnPlayerMaintenanceChanged(const backend::Snapshot& snapshot);
    Task<> ActivateMaintenancePanel();
    void HandleClicOnQuit();

    Ref<Object> MaintenancePanel;
    Ref<Button> _quitButton;
    Ref<Label> _text;

private:
    void OnMaintenanceChanged(const backend::Snapshot& snapshot);
};

// Stops an app that is older than the database requires, or whose version cannot be checked.
class CheckVersioning : public Component
{
public:
    // Whether the app may run.
    Task<bool> Initialize();
    // Nothing unless both are three whole numbers joined by dots.
    static std::optional<bool> IsRecentEnough(std::string_view installed, std::string_view required);

    // The update button's action, with the store's address.
    static void ClicOnUpdate(const std::string& url);

    Ref<Object> _panelBadVersion;
    Ref<Label> _text;
    Ref<Button> _updateBtn;

private:
    bool Fail(std::string_view problem);
    void SetStoreAddress(std::string address);

    std::string _storeAddress;
};

// Asks the backend every few seconds whether it is there, and shows a panel while it is not.
class App_PingRoutine : public Component
{
public:
    Task<> PingURL();
    // Each changes the panel only when the answer changes.
    void ConnectionLost();
    void ConnectionBackOn();

    Ref<Object> _noConnexionPanel;
    float _refreshRate = 5;

private:
    void OnCreate() override { Start(Watch()); }
    Routine Watch();

    bool _isOffline = false;
};

void AddGates(AppManager& app);
} // namespace tov
