/*
 * Loads the signed-in player from the database and then keeps the copy held in memory in step with
 * it. Initialize reads the stored data, has the backend create a player where none is complete,
 * fills the fields in a fixed order and subscribes last. After that, currency changes come in
 * through listeners, whose handlers hand them to the setters, and the setters raise the events.
 * Spending and naming go the other way: they write to the database or call a backend function.
 */
#include "game/player/PlayerManager.h"

#include "game/Game.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/Gates.h"
#include "game/hub/VezivuvManager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/player/Wallet.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/services/Analytics.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "platform/SystemInfo.h"

namespace tov
{
namespace
{
Task<Snapshot> Read(std::string_view path)
{
    return CloudDatabase::GetValueAsync(DatabaseNode::Player, path);
}

// Starts all the reads, and waits for them together.
Task<Value> ReadAll(std::vector<std::string> paths)
{
    // The typed reads are kept beside the waits, because WhenAll gets only tasks without a result
    // and the values are fetched from here afterwards. The paths come by value, since the
    // coroutine still needs them once it has been suspended.
    std::vector<Task<Snapshot>> reads;
    std::vector<Task<>> waits;
    for (const std::string& path : paths)
        waits.push_back(WithoutResult(reads.emplace_back(Read(path))));
    co_await WhenAll(std::move(waits));

    // The results stand in the same order as the paths. Each is filed under its full path, and
    // LoadProfile looks it up by that same text, as in "stars/count".
    Value values;
    for (std::size_t index = 0; index < paths.size(); ++index)
        values.Set(paths[index], reads[index].Result().GetValue());
    co_return values;
}

// A read whose failure is heard when it is awaited, and not when the start ends in error before that.
template <class T>
Task<T> ForLater(Task<T> read)
{
    read.IgnoreFailure();
    return read;
}

Task<Value> ReadProfile()
{
    // LoadProfile reads these same names, so a field added there has to be listed here as well.
    return ForLater(
        ReadAll({"stars/count", "seeds/count", "progression", "level", "avatarIndex", "avatar", "donations"}));
}

Task<Snapshot> ReadMaintenance()
{
    return ForLater(Read("technicalData/maintenance"));
}

void LogOutcome(const backend::Response& response)
{
    if (response.Ok())
        log::Info("Response: {}", response.body);
    else
        log::Error("Error: {}", response.body);
}

void LogCurrencyChange(const char* type, int difference)
{
    // No change logs nothing. The value keeps its sign: a fall from 10 to 7 is logged as
    // VirtualCurrencySpend with "-3".
    if (difference != 0)
        LogAnalytics(difference > 0 ? "VirtualCurrencyEarned" : "VirtualCurrencySpend",
                     {{AnalyticsParameters::Type, type}, {AnalyticsParameters::Value, std::to_string(difference)}});
}
} // namespace

int PlayerManager::DonationsStruct::IncreaseDonation(std::string_view name, int count)
{
    // The names are compared exactly, in lower case, as EcologicalType spells them. Any other name
    // leaves all four totals untouched, so an unknown child among the stored donations is passed
    // over.
    if (name == "reforestation")
        return Reforestation += count;
    if (name == "abeilles")
        return Abeilles += count;
    if (name == "dechets")
        return Dechets += count;
    if (name == "animaux")
        return Animaux += count;
    return 0;
}

std::string PlayerManager::playerKeyId()
{
    return CloudDatabase::PlayerKeyId();
}

Task<> PlayerManager::Initialize()
{
    // The reads are all started before the first wait, so that they run side by side.
    Task<Snapshot> records = Read("inventory/collectables");
    Task<Snapshot> name = Read("name");
    const Task<Snapshot> device = CloudDatabase::GetValueAsync(DatabaseNode::UDID, "/");
    // A returning player's profile and maintenance flag are read now, together with the rest, and not each a frame
    // later. They are read again for a player that the backend creates or moves over below.
    Task<Value> profile = ReadProfile();
    Task<Snapshot> maintenance = ReadMaintenance();
    // Replaces the two pending reads with new ones, so that what is awaited further down was read
    // after the player was created.
    const auto readAgain = [&] {
        profile = ReadProfile();
        maintenance = ReadMaintenance();
    };
    // Only these three decide whether a player must be created. The profile and the maintenance
    // flag stay pending until they are used.
    co_await WhenAll({WithoutResult(records), WithoutResult(name), WithoutResult(device)});

    const bool hasName = name.Result().Exists();
    log::Info("PLAYER CREATION {}", name.Result().GetValue().AsText());
    // No name, but an entry for this device: its key goes along as the udid. Otherwise a missing
    // name, or at most one stored collectable, leads to a creation without a udid. A named player
    // with two records is loaded as is, and one with a single record goes through creation.
    if (!hasName && device.Result().Exists())
    {
        log::Info("PLAYER CREATION {}", device.Result().Key());
        co_await CreatePlayer("playerStart", device.Result().Key());
        // The device's earlier island may have come over, and must not be taken for an empty one.
        records = Read("inventory/collectables");
        name = Read("name");
        readAgain();
        co_await WhenAll({WithoutResult(records), WithoutResult(name)});
    }
    else if (!hasName || records.Result().ChildCount() <= 1)
    {
        // Only the profile and the maintenance flag are read again after this call. The records
        // and the name used below are those read before it.
        co_await CreatePlayer("playerStart", std::nullopt);
        readAgain();
    }

    Name = name.Result().GetValue().AsText(DefaultName);
    // The order matters from here on. The catalogue must be loaded before the collectables,
    // because each PlayerCollectable looks its item up when it is constructed.
    co_await LoadProfile(co_await profile);
    co_await AppManager::Instance()->_inventoryManager->Initialize();
    co_await LoadCollectables(records.Result());
    co_await VezivuvManager::Instance()->FetchSoloLevels();
    co_await WriteTechnicalData(co_await maintenance);
    // Comes last so that the handlers compare with loaded counts. Were _tickets still 0, a stored
    // 12 would be logged and raised as 12 stars earned.
    Subscribe();
}

Task<> PlayerManager::LoadProfile(Value stored)
{
    // The fields are set directly and not through SetTickets and SetSeeds, so loading logs no
    // currency change and raises no event.
    _tickets = stored["stars/count"].AsInt();
    _seeds = stored["seeds/count"].AsInt();
    CharacterIndex = stored["avatarIndex"].AsInt();

    const Value& avatar = stored["avatar"];
    // A missing accessory falls back to -1, which is none, while a missing skin falls back to the
    // first one.
    Character = {.CollarIndex = avatar["collarIndex"].AsInt(-1),
                 .HatIndex = avatar["hatIndex"].AsInt(-1),
                 .BeltIndex = avatar["beltIndex"].AsInt(-1),
                 .SkinIndex = avatar["skinIndex"].AsInt()};
    // IncreaseDonation adds to what is there, so the totals start from zero. Without this, loading
    // a stored 5 twice would give 10.
    Donations = {};
    for (const auto& [cause, given] : stored["donations"].Children())
        Donations.IncreaseDonation(cause, given.AsInt());

    co_await _levelUpController->Initialize(stored["level"].AsInt(), stored["progression"].AsInt());
}

Task<> PlayerManager::WriteTechnicalData(Snapshot maintenance)
{
    const platform::SystemInfo system = platform::SystemInfo::Read();
    Value record = Value::Map{{"platform", system.platform},
                              {"osVersion", system.osVersion},
                              {"deviceModel", system.deviceModel},
                              {"applicationVersion", TOVARIA_VERSION}};
    // The write below addresses technicalData as a whole, so the flag read earlier is carried
    // along in the new record.
    if (maintenance.Exists())
        record.Set("maintenance", maintenance.GetValue());
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, "technicalData", std::move(record));
}

void PlayerManager::Subscribe()
{
    // Makes a repeated call harmless: the earlier listeners and the deletion handler go before new
    // ones are added, so no change is handled twice.
    Unsubscribe();
    AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Add(*this, &PlayerManager::Unsubscribe);
    const backend::Reference player = CloudDatabase::GetDBFromDBNode(DatabaseNode::Player);
    // Collectables are heard both when changed and when added. One handler serves both, since it
    // creates the records that are not held yet.
    _listeners = {
        player.Child("stars/count").OnValue(*this, &PlayerManager::HandleStarsChanged),
        player.Child("technicalData")
            .OnValue(*AppManager::Instance()->_maintenance, &App_Maintenance::OnPlayerMaintenanceChanged),
        player.Child("seeds/count").OnValue(*this, &PlayerManager::HandleSeedsChanged),
        player.Child("inventory/collectables").OnChildChanged(*this, &PlayerManager::HandleCollectableChanged),
        player.Child("inventory/collectables").OnChildAdded(*this, &PlayerManager::HandleCollectableChanged),
    };
}

void PlayerManager::Unsubscribe()
{
    // The exchange empties the member first, so a second call finds no listener left to remove.
    for (backend::Listener& listener : std::exchange(_listeners, {}))
        listener.Remove();
    // OnDisable also leads here, so neither the app manager nor its account manager is taken for
    // granted.
    if (AppManager::Instance() && AppManager::Instance()->AuthManager())
        AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Remove(*this, &PlayerManager::Unsubscribe);
}

void PlayerManager::HandleStarsChanged(const Snapshot& count)
{
    // The setter raises its event even for no difference, so a value that is already held is
    // stopped here.
    if (count.GetValue().AsInt() != _tickets)
        SetTickets(count.GetValue().AsInt());
}

void PlayerManager::HandleSeedsChanged(const Snapshot& count)
{
    if (count.GetValue().AsInt() != _seeds)
        SetSeeds(count.GetValue().AsInt());
}

void PlayerManager::SetTickets(int value)
{
    // Taken before _tickets is overwritten. Only a fall counts for the missions, and as a positive
    // number: going from 10 to 7 queues 3.
    const int difference = value - _tickets;
    if (difference < 0)
        Missions_Tracker::AddTrackerToQueue("D_etoile", -difference);
    LogCurrencyChange("stars", difference);
    // Stored before the event is raised, so a handler that asks for Tickets() gets the new count.
    _tickets = value;
    OnStarsChanged.Raise(difference);
}

void PlayerManager::SetSeeds(int value)
{
    const int difference = value - _seeds;
    LogCurrencyChange("seeds", difference);
    _seeds = value;
    OnSeedsChanged.Raise(difference);
}

Task<> PlayerManager::LoseStars(int amountStars)
{
    // Spending everything is allowed: with 5 held, 5 passes and 6 does not. _tickets is not
    // touched here; it follows when the listener reports the stored count.
    if (amountStars > _tickets)
        log::Info("Negative Start");
    else
        co_await wallet::Change(GainType::TICKET, -amountStars);
}

Task<> PlayerManager::CreatePlayer(std::string playerType, std::optional<std::string> udid)
{
    DB::Log("NEW PLAYER", playerType, playerKeyId(), AppManager::AppDataEnv, AppManager::AppDataVersion);
    backend::Arguments arguments = {{"id", playerKeyId()},
                                    {"environment", AppManager::AppDataEnv},
                                    {"playerType", playerType},
                                    {"appVersion", AppManager::AppDataVersion},
                                    {"qvy", CloudDatabase::EnvironmentDBPath}};
    // The argument is present only when Initialize found an entry for this device.
    if (udid)
        arguments.emplace_back("udid", *udid);
    DB::Log("NEW PLAYER", "player-CreatePlayer");
    const backend::Response response =
        co_await Backend().GetFunctions().Call("player-CreatePlayer", std::move(arguments));
    // Only an anonymous user who was not recognised by device gets a udid, and only after the
    // creation call has returned.
    if (!udid && *CloudDatabase::SignedInUser && (*CloudDatabase::SignedInUser)->anonymous)
        co_await Auth_Manager::CreateUdid();
    LogOutcome(response);
}

Task<bool> PlayerManager::DeletePlayer(std::string uid, std::string token)
{
    DB::Log("delete player", uid, CloudDatabase::EnvironmentDBPath);
    const backend::Response response = co_await Backend().GetFunctions().Call(
        "player-DeletePlayer", {{"uid", uid}, {"token", token}, {"dataBasePath", CloudDatabase::EnvironmentDBPath}});
    LogOutcome(response);
    co_return response.Ok();
}

Task<std::string> PlayerManager::SetName(std::string newName)
{
    // The server's own refusal of a name, which it gives whether asked first or at the write.
    const auto refusalOf = [](std::string_view message) {
        // Turns the server's message into a text key: one that contains "not allowed" gives
        // "p_perso_select_07", any other "p_perso_select_06".
        return text::Contains(message, "not allowed") ? "p_perso_select_07" : "p_perso_select_06";
    };
    const backend::Response response = co_await Backend().GetFunctions().Call(
        "CheckPseudo", {{"pseudo", newName}, {"qvy", CloudDatabase::EnvironmentDBPath}});
    // A refused name is the player's slip, which the selection tells: no error of the game's.
    if (response.status == 400)
        log::Info("The name was refused: {}", response.body);
    else
        LogOutcome(response);
    // Set before the writes, so the name shows while they run. The catch below puts the default
    // back if either of them fails.
    Name = response.Ok() ? newName : DefaultName;
    if (!response.Ok())
        co_return refusalOf(response.body);
    try
    {
        co_await CloudDatabase::SetValueAsync(DatabaseNode::Communaute, "PlayersName/" + playerKeyId(), newName);
        co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, "name", newName);
    }
    catch (const backend::Error& error)
    {
        log::Warning("The name was refused: {}", error.what());
        Name = DefaultName;
        co_return refusalOf(error.what());
    }
    co_return "";
}
} // namespace tov
