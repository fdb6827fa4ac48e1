/*
 * Holds the progress of one center: whether it is unlocked, its level and xp, and the catalogue
 * item that stands for it. Start listens for player levels, unlocks the center if the present
 * level suffices, brings the volunteers to the center's level and then takes up the tasks.
 * Unlocking is what creates the player's record, so the existence of that record is the stored
 * form of the unlocked state. A level-up is written to the database first and then announced
 * through OnCenterLevelUp, which the volunteers and the building's skin follow.
 */
#include "game/volunteers/centers/VolunteersCenterData.h"

#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"

namespace tov
{
namespace
{
// Keys count from 1, so place 0 is "volunteerInCenter_001". PlacesOf in the creator reads the same
// keys and must change along with this.
std::string PlaceKey(int place)
{
    return fmt::format("volunteerInCenter_{:03}", place + 1);
}

void LogCenter(const VolunteersCenterData& center, const char* mode)
{
    LogAnalytics("LumoVolunteers_CenterLvl", {{AnalyticsParameters::Mode, mode},
                                              {AnalyticsParameters::Type, EnumName(center.Type)},
                                              {AnalyticsParameters::Level, center.Level()}});
}
} // namespace

// A player without a record gets a locked center at level 1, the lowest level that Levels works
// with.
VolunteersCenterData::Record VolunteersCenterData::Record::Read(const Value& stored)
{
    return {.isUnlocked = stored.Exists(),
            .level = stored["level"].AsInt(1),
            .xp = stored["xp"].AsInt(),
            .isNew = stored["isNew"].AsBool()};
}

int VolunteersCenterData::Levels::XpRequiredByLevel(int level, int currentLevel) const
{
    // This tests the center's own level, not the one asked about. It also covers an empty list:
    // the last level is then 1, so a center at level 1 returns before size() - 1 could wrap
    // around.
    if (currentLevel >= LastLevel())
        return 1;
    if (level < 1)
        return 0;
    // With thresholds {100, 250} and a center at level 1, level 1 gives 100, level 2 gives 250,
    // and level 5 is held to the last entry, 250.
    return thresholds[std::min<std::size_t>(level - 1, thresholds.size() - 1)];
}

int VolunteersCenterData::Levels::Capped(int xp) const
{
    // With {100, 250}, 300 xp becomes 250. Without thresholds the xp passes unchanged, since
    // back() needs an element.
    return thresholds.empty() ? xp : std::min(xp, thresholds.back());
}

bool VolunteersCenterData::Levels::Reaches(int level, int xp) const
{
    // The bounds come first and keep the index inside the list. With {100, 250}, level 1 and
    // exactly 100 xp is enough; 260 xp also answers yes, but LevelUp still adds a single level.
    return level >= 1 && level < LastLevel() && xp >= thresholds[level - 1];
}

VolunteersCenterData::VolunteersCenterData(int unlockLevel, Record record, std::string id, EcologicalType type,
                                           Levels levels,
                                           std::array<VolunteerCharacterData*, SlotCount> volunteersInCenter,
                                           std::vector<VolunteersTaskData*> tasks,
                                           std::vector<VolunteerCharacterData*> volunteers)
    : Type(type), _id(std::move(id)),
      _collectableId(fmt::format("ge_{}_{}_{}", LumoVolunteersDatabase::GetPrefixBiotopeByType(type),
                                 LumoVolunteersDatabase::GetPrefixByType(type),
                                 LumoVolunteersDatabase::DATABASE_CENTER_COLLECTABLE_ID)),
      _level(record.level), _xp(record.xp), _volunteersTasksList(tasks.begin(), tasks.end()),
      _volunteersList(volunteers.begin(), volunteers.end()), _unlockLevel(unlockLevel), _isUnlocked(record.isUnlocked),
      _isNew(record.isNew), _levels(std::move(levels))
{
    // The pointers become Refs here, and a place without a volunteer stays null.
    std::ranges::copy(volunteersInCenter, _volunteersInCenter.begin());
    UpdateTranslatedStrings();
}

std::string VolunteersCenterData::RecordPath() const
{
    return fmt::format("{}/{}/{}", LumoVolunteersDatabase::DATABASE_PATH_LUMO_VOLUNTEERS,
                       LumoVolunteersDatabase::DATABASE_PATH_CENTERS, _id);
}

void VolunteersCenterData::Start()
{
    Subscribe();
    // The subscription reports later level changes alone, so the player's present level is checked
    // by hand.
    CheckToUnlock(PlayerLevel());
    for (const Ref<VolunteerCharacterData>& volunteer : _volunteersList)
    {
        // The volunteer first takes the level as it stands, then hears of later ones through the
        // event.
        volunteer->Initialize(_level);
        OnCenterLevelUp.Add(*volunteer, &VolunteerCharacterData::CheckToUnlock);
    }
    CheckTaskIsRunningOrCompleteAndInitializeIfNot();
    _levelMax = _level >= GetLastLevel();
}

void VolunteersCenterData::CheckToUnlock(int level)
{
    // This runs at start and on player level changes, so an unlocked center checks its collectable
    // and logs again each time.
    if (_isUnlocked)
    {
        CheckAndCreateCollectableIfNull();
        LogCenter(*this, "unlocked");
    }
    else if (level >= _unlockLevel)
        Unlock();
}

void VolunteersCenterData::Unlock()
{
    // These are the same three default ids that PlacesOf falls back on, so the places read back
    // unchanged on the next start.
    Value::Map places;
    for (int place = 0; place < SlotCount; ++place)
        places.emplace(PlaceKey(place),
                       fmt::format("{}_volunteer_{:03}", LumoVolunteersDatabase::GetPrefixByType(Type), place + 1));
    // Set without waiting for the write, so another level change in the meantime does not unlock
    // the center twice.
    _isUnlocked = true;
    CloudDatabase::SetValueAsync(DatabaseNode::Player, RecordPath(),
                                 Value::Map{{"level", 1}, {"xp", 0}, {"isNew", true}, {"volunteersInCenter", places}});
    CheckAndCreateCollectableIfNull();
    LogCenter(*this, "unlocked");
}

Task<> VolunteersCenterData::CheckAndCreateCollectableIfNull()
{
    const Ref<PlayerManager> player = PlayerManager::Instance();
    if (const PlayerCollectablePtr item = player->FindCollectable(_collectableId))
    {
        // A center is a single building, so a higher count is cut back to 1 in memory and in the
        // database.
        if (item->Owned > 1)
        {
            item->Owned = 1;
            CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, PlayerCollectable::PathOf(_collectableId),
                                               {{"owned", 1}});
        }
        _remainCount = item->RemainCount;
        // Removing before adding keeps a single listener, however often this check runs.
        IslandBuilder_SceneManager::OnInitDone.Remove(*this, &VolunteersCenterData::CheckRemainCount);
        IslandBuilder_SceneManager::OnInitDone.Add(*this, &VolunteersCenterData::CheckRemainCount);
        co_return;
    }
    co_await player->CreateCollectablesInBdd(_collectableId, 1, 1);
}

void VolunteersCenterData::CheckRemainCount()
{
    const PlayerCollectablePtr item =
        PlayerManager::Exists() ? PlayerManager::Instance()->FindCollectable(_collectableId) : nullptr;
    // By the time the island is built, a standing center has called Deploy. One that neither
    // stands nor is left to place gets its count of 1 back, or the player could not place it.
    if (!_isDeployed && _remainCount <= 0 && item)
    {
        item->RemainCount = _remainCount = 1;
        CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, PlayerCollectable::PathOf(_collectableId),
                                           {{"remain_count", 1}});
    }
    // The check is made once per subscription, whatever it found.
    IslandBuilder_SceneManager::OnInitDone.Remove(*this, &VolunteersCenterData::CheckRemainCount);
}

void VolunteersCenterData::Deploy()
{
    _isDeployed = true;
    LogCenter(*this, "island");
}

void VolunteersCenterData::CheckLevelUp()
{
    if (_level >= GetLastLevel())
        _levelMax = true;
    else if (!_levelMax && _levels.Reaches(_level, _xp))
        LevelUp();
}

Task<> VolunteersCenterData::LevelUp()
{
    const int level = _level + 1;
    // The level, the flag and the event wait for this write, so listeners do not hear of a level
    // before it is sent and awaited.
    co_await CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, RecordPath(), {{"level", level}});
    HasLevelUpRecently = true;
    // Set before the event, so a listener that reads Level() sees the new value.
    _level = level;
    OnCenterLevelUp.Raise(level);
}

VolunteerCharacterData* VolunteersCenterData::IsOneVolunteerAvailable() const
{
    for (const Ref<VolunteerCharacterData>& volunteer : _volunteersInCenter)
        if (volunteer && volunteer->IsFree())
            return volunteer.Get();
    return nullptr;
}

void VolunteersCenterData::Subscribe()
{
    LevelUpController::OnLevelChanged.Add(*this, &VolunteersCenterData::CheckToUnlock);
    // The next player's island is not this one's.
    if (const Ref<AppManager> app = AppManager::Instance(); app && app->AuthManager())
        app->AuthManager()->OnInstantBeforeDeleteUser.Add(
            *this, [this] { IslandBuilder_SceneManager::OnInitDone.Remove(*this); });
}

void VolunteersCenterData::Unsubscribe()
{
    LevelUpController::OnLevelChanged.Remove(*this);
    IslandBuilder_SceneManager::OnInitDone.Remove(*this);
    // This drops the listeners of others too, such as the volunteers and the skin controller.
    OnCenterLevelUp.Clear();
    for (const TaskRef& task : _volunteersTasksList)
        UnSubscribeToTaskEvent(*task);
}

void VolunteersCenterData::UpdateTranslatedStrings()
{
    // Without a translation manager the name keeps its former value, which is empty at
    // construction.
    if (TranslationManager::Exists())
        _name = Translate(_id + "_name");
}
} // namespace tov
