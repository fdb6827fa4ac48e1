/*
 * Builds the centers at start-up by joining the template's records with the player's own, the
 * tasks and the volunteers. Both the template and the list of xp thresholds are read before the
 * first center is made, so a malformed list yields no centers at all. Then, in key order, a center
 * is added to the roster, started, given its collectable if it is unlocked, and registered as a
 * reward of its unlock level. The tasks and volunteers must exist beforehand, since a center takes
 * pointers to those of its type.
 */
#include "game/volunteers/centers/VolunteersCenterCreator.h"

#include "game/player/PlayerManager.h"
#include "game/services/App_Broadcast.h"
#include "game/volunteers/characters/VolunteerCharacterCreator.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/tasks/VolunteersTaskCreator.h"

namespace tov
{
namespace
{
using EcologicalType = EnumManager::EcologicalType;
using Places = std::array<VolunteerCharacterData*, VolunteersCenterData::SlotCount>;

// A list as the database gives it back: an array, or a tree whose keys are its positions.
std::optional<std::vector<int>> ReadThresholds(const Value& list)
{
    // No result means a list of the wrong shape; an empty result is a valid list without levels.
    if (!list.IsArray() && !list.IsMap())
        return std::nullopt;
    std::vector<int> thresholds;
    const auto add = [&](const Value& entry) {
        // Entries that are no integers are dropped and later ones move down: 100, null, 250
        // becomes {100, 250}, so 250 ends level 2.
        if (const std::optional<int> xp = entry.TryInt())
            thresholds.push_back(*xp);
    };
    for (const Value& entry : list.Items())
        add(entry);
    for (const auto& [position, entry] : list.Children())
    {
        // One key that is not a number rejects the whole tree, as it cannot be a list.
        if (!text::ParseInt(position))
            return std::nullopt;
        add(entry);
    }
    return thresholds;
}

// The stored places, or the cause's three volunteers.
Places PlacesOf(EcologicalType type, const Value& stored, const VolunteerCharacterCreator& volunteers)
{
    Places places{};
    // Place 0 of the prefix "abe" defaults to "abe_volunteer_001", since ids count from 1 and
    // places from 0.
    for (int place = 0; place < VolunteersCenterData::SlotCount; ++place)
        places[place] = volunteers.Find(
            fmt::format("{}_volunteer_{:03}", LumoVolunteersDatabase::GetPrefixByType(type), place + 1));
    const Value& storedPlaces = stored["volunteersInCenter"];
    for (int place = 0; place < VolunteersCenterData::SlotCount; ++place)
    {
        if (stored.Exists() && storedPlaces.IsMap())
        {
            const Value& id = storedPlaces[fmt::format("volunteerInCenter_{:03}", place + 1)];
            if (id.IsNull())
                continue;
            // The lookup runs again just where the stored id differs from the default. The result
            // may be null, so users of the places test for it.
            if (!places[place] || places[place]->ID() != id.AsText())
                places[place] = volunteers.Find(id.AsText());
        }
        // VolunteersCenterController picks the volunteer's resting transform by this index.
        if (places[place])
            places[place]->IndexSlot = place;
    }
    return places;
}

std::vector<VolunteersTaskData*> TasksOf(EcologicalType type, const VolunteersTaskCreator& tasks)
{
    std::vector<VolunteersTaskData*> ofType;
    std::ranges::copy_if(tasks.TasksList(), std::back_inserter(ofType),
                         [type](const VolunteersTaskData* task) { return task->Type() == type; });
    return ofType;
}

std::vector<VolunteerCharacterData*> VolunteersOf(EcologicalType type, const VolunteerCharacterCreator& volunteers)
{
    std::vector<VolunteerCharacterData*> ofType;
    std::ranges::copy_if(volunteers.VolunteersList(), std::back_inserter(ofType),
                         [type](const VolunteerCharacterData* volunteer) { return volunteer->Type() == type; });
    return ofType;
}
} // namespace

Task<> VolunteersCenterCreator::Initialize(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks,
                                           const VolunteerCharacterCreator& volunteers)
{
    FollowLanguage();
    return CreateCenters(&database, &tasks, &volunteers);
}

Task<> VolunteersCenterCreator::CreateCenters(const LumoVolunteersDatabase* database,
                                              const VolunteersTaskCreator* tasks,
                                              const VolunteerCharacterCreator* volunteers)
{
    const std::optional<Value> centers =
        database->TemplateDictionary(LumoVolunteersDatabase::DATABASE_PATH_CENTERS, "centers");
    if (!centers)
        co_return;
    Value list;
    if (!database->TryGetValueAtPath(LumoVolunteersDatabase::DATABASE_PATH_XPCENTERS, list))
        co_return log::Error("Path from Centers Xp is in wrong format");
    const std::optional<std::vector<int>> thresholds = ReadThresholds(list);
    if (!thresholds)
        co_return log::Error("Dictionnary from Centers xp is in wrong format");
    // Building goes on without thresholds: the last level is then 1, and Start marks the centers
    // as full.
    if (thresholds->empty())
        log::Warning("The volunteer centers have no levels");

    for (const auto& [key, node] : centers->Children())
    {
        const auto record = LumoVolunteersDatabase::ReadCauseRecord("center", key, node);
        // Stop ends the build and keeps the centers already added; Skip, below, passes over this
        // one record.
        if (record.verdict == LumoVolunteersDatabase::CauseRecord::Verdict::Stop)
            co_return;
        if (record.verdict == LumoVolunteersDatabase::CauseRecord::Verdict::Skip)
            continue;
        const EcologicalType type = record.type;
        const Value& stored = database->PlayerRecord(LumoVolunteersDatabase::DATABASE_PATH_CENTERS, key);
        // The roster owns the center from here on, and the reference stays in use below. Each
        // center receives its own copy of the thresholds.
        auto& center = Add(std::make_unique<VolunteersCenterData>(
            node["unlockLevel"].AsInt(), VolunteersCenterData::Record::Read(stored), key, type,
            VolunteersCenterData::Levels{*thresholds}, PlacesOf(type, stored, *volunteers), TasksOf(type, *tasks),
            VolunteersOf(type, *volunteers)));
        // Watches the center across the wait below; if it is gone by then, the reference must not
        // be used any more.
        const Ref<VolunteersCenterData> alive = center;
        center.Start();
        // Start launches this same check without waiting for it. Waiting here holds back the
        // reward and the next center until the call has finished.
        if (center.IsUnlocked())
            co_await center.CheckAndCreateCollectableIfNull();
        if (!alive)
            co_return;
        PlayerLevels().AddReward({EnumManager::RewardType::fakeProps, center.CollectableId()}, center.UnlockLevel());
    }
}
} // namespace tov
