/*
 * Builds and drives the panels for a lost connection, an outdated app and maintenance. AddGates
 * creates them and fills the references in AppManager, so it must run before
 * AppManager::Initialize, which starts the maintenance watch and then awaits the version check.
 * The ping loop needs no such call and starts with its component. A failed version check blocks
 * the game, while a failed read of the maintenance message only leaves the default text.
 */
#include "game/app/startup/Gates.h"

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/Game.h"
#include "game/app/BuildSettings.h"
#include "game/app/startup/AppManager.h"
#include "game/kit/Kit.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
// Turns "2.10.0" into {2, 10, 0}. A missing or non-numeric part, as in "2.10" or "2.x.0", gives
// nothing rather than a guessed zero.
std::optional<std::array<int, 3>> ParseVersion(std::string_view version)
{
    const std::vector<std::string> parts = text::Split(version, '.');
    std::array<int, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i)
    {
        const auto number = i < parts.size() ? text::ParseInt(parts[i]) : std::nullopt;
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

kit::PopupFrame AddGate(Object& root, std::string name, std::string titleId, std::string_view icon, int order)
{
    const auto gate = kit::Dialog(root, std::move(name), std::move(titleId), {.tone = kit::Tone::Blue, .order = order});
    gate.Icon("Picture", icon, 260);
    return gate;
}
} // namespace

void App_Maintenance::Initialize()
{
    _quitButton->Clicked.Add(*this, &App_Maintenance::HandleClicOnQuit);
    // Registers a handler instead of reading once, so closing the game during play also brings up
    // the panel.
    CloudDatabase::Child(DatabaseNode::Data, "Online/android/Code")
        .OnValue(*this, &App_Maintenance::OnMaintenanceChanged);
}

void App_Maintenance::OnMaintenanceChanged(const Snapshot& snapshot)
{
    // Here false means closed, and the fallback of true keeps the game open when there is no
    // value. A later true does not take the panel down again.
    if (!snapshot.GetValue().AsBool(true))
        ActivateMaintenancePanel();
}

void App_Maintenance::OnPlayerMaintenanceChanged(const Snapshot& snapshot)
{
    // The flag for a single player has the opposite sense: true closes the game.
    if (snapshot.GetValue()["maintenance"].AsBool())
        ActivateMaintenancePanel();
}

Task<> App_Maintenance::ActivateMaintenancePanel()
{
    // The panel goes up before the message is fetched, so a slow or failed read cannot delay it;
    // the text from AddGates stays until a message arrives.
    MaintenancePanel->SetActive(true);
    const auto message = co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Online/android/Text").Settled();
    if (message && message->Exists())
        SetTranslatedText(*_text, message->GetValue().AsText());
}

void App_Maintenance::HandleClicOnQuit()
{
    Engine::Get().Quit();
}

std::optional<bool> CheckVersioning::IsRecentEnough(std::string_view installed, std::string_view required)
{
    const auto have = ParseVersion(installed);
    const auto need = ParseVersion(required);
    // Arrays compare number by number from the left, so 2.10.0 is newer than 2.9.5, which a
    // comparison of the texts would get wrong.
    return have && need ? std::optional(*have >= *need) : std::nullopt;
}

Task<bool> CheckVersioning::Initialize()
{
    // The build's own address goes in first, so the update button has a target even if a read
    // below fails. The database's address replaces it later, and the handler reads whichever is
    // current when pressed.
    SetStoreAddress(build::StoreAddress);
    _updateBtn->Clicked.Add(*this, [this] { ClicOnUpdate(_storeAddress); });

    const auto versioning =
        co_await CloudDatabase::GetValueAsync(DatabaseNode::Environment, "Data/Versioning").Settled();
    if (!versioning || !versioning->Exists())
        co_return Fail("inputVersioningNode query error.");
    const auto links = co_await CloudDatabase::GetValueAsync(DatabaseNode::Environment, "Data/AppLinks").Settled();
    if (!links || !links->Exists())
        co_return Fail("inputAppLinksNode query error.");
    // Checked on its own so that an empty result from IsRecentEnough below can only mean the
    // required version is malformed.
    if (!ParseVersion(build::AppVersion))
        co_return Fail("inputLocalDigits doesn't have 3 digits.");
    SetStoreAddress(links->GetValue()["android"].AsText());

    const Value& required = versioning->GetValue()["android"];
    const auto mayRun = IsRecentEnough(build::AppVersion, required["Code"].AsText());
    if (!mayRun)
        co_return Fail("the required version is not three numbers.");
    // With 2.3.0 installed and 2.10.0 required, mayRun is false: the panel shows and start-up
    // stops. An equal version may run.
    _panelBadVersion->SetActive(!*mayRun);
    SetTranslatedText(*_text, required["Text"].AsText());
    co_return *mayRun;
}

void CheckVersioning::SetStoreAddress(std::string address)
{
    _storeAddress = std::move(address);
    // Without the game's page on a store, the panel only says to update.
    _updateBtn->GetObject().SetActive(!_storeAddress.empty());
}

void CheckVersioning::ClicOnUpdate(const std::string& url)
{
    platform::Platform::Get().Addresses().Open(url);
}

// Returns false so that a caller can log, show the panel and refuse in one co_return. The panel
// keeps its default text.
bool CheckVersioning::Fail(std::string_view problem)
{
    log::Error("CheckVersioning error: {}", problem);
    _panelBadVersion->SetActive(true);
    return false;
}

Routine App_PingRoutine::Watch()
{
    while (true)
    {
        co_await PingURL();
        // The wait begins after the answer, so pings never overlap: at a rate of 5, an answer that
        // takes 2 seconds makes the next ping leave after 7.
        co_await RealSeconds(_refreshRate);
    }
}

Task<> App_PingRoutine::PingURL()
{
    const backend::Response answer = co_await Backend().Ping();
    answer.Ok() ? ConnectionBackOn() : ConnectionLost();
}

void App_PingRoutine::ConnectionLost()
{
    if (!std::exchange(_isOffline, true))
        _noConnexionPanel->SetActive(true);
}

void App_PingRoutine::ConnectionBackOn()
{
    // _isOffline starts as false, so a good first answer changes nothing.
    if (std::exchange(_isOffline, false))
        _noConnexionPanel->SetActive(false);
}

void AddGates(AppManager& app)
{
    Object& root = app.GetObject();

    // Without a connection the texts may never have arrived, so this panel brings its own.
    const bool inFrench =
        platform::Prefs().GetInt("LanguageCode", platform::Platform::Get().Device().language == "fr") == 1;
    // A stored language code of 1 means French; with none stored, the device's language decides.
    const auto offline = AddGate(root, "NoConnection", {}, "app/no_connection", kit::order::Gates);
    const auto advice = offline.Label("Text", kit::Style::Body);
    offline.title->SetText(inFrench ? "Hors ligne" : "No connection");
    advice->SetText(inFrench ? "Nous cherchons ton île… Vérifie ta connexion."
                             : "We are looking for your island… Please check your connection.");
    offline.Spinner();
    auto& ping = root.Add<App_PingRoutine>();
    ping._noConnexionPanel = offline.canvas;
    // Once a language is loaded, the translated texts replace the built-in ones. The labels are
    // captured by reference and sit under the same root as the ping component that owns the
    // listener.
    App_Broadcast::OnLanguageUpdate.Add(ping, [&title = *offline.title, &advice = *advice] {
        SetTranslatedText(title, "p_offline_title");
        SetTranslatedText(advice, "p_offline_text");
    });

    const auto update = AddGate(root, "Update", "p_update_title", "app/update", kit::order::Gates + 1);
    app._checkVersioning = root.Add<CheckVersioning>();
    app._checkVersioning->_panelBadVersion = update.canvas;
    app._checkVersioning->_text = update.Label("Text", kit::Style::Body, "p_update_text");
    app._checkVersioning->_updateBtn = update.Button("OpenStore", "p_update_button");

    // The orders rise by one per gate, which puts maintenance above the update panel, and that
    // above the offline one.
    const auto maintenance = AddGate(root, "Maintenance", "p_maintenance_title", "ui/hammer", kit::order::Gates + 2);
    app._maintenance = root.Add<App_Maintenance>();
    app._maintenance->MaintenancePanel = maintenance.canvas;
    app._maintenance->_text = maintenance.Label("Message", kit::Style::Body, "p_maintenance_text");
    app._maintenance->_quitButton = maintenance.Button("Quit", "p_maintenance_quit", kit::Tone::Red);
}
} // namespace tov
