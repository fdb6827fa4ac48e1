/*
 * Turns the volunteers' template into character objects, one for each accepted entry, joined with
 * what the player's record holds under the same key. The tasks must be loaded first, since a
 * volunteer looks up its running task while it is being constructed.
 */
#include "game/volunteers/characters/VolunteerCharacterCreator.h"

#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/tasks/VolunteersTaskCreator.h"

namespace tov
{
Task<> VolunteerCharacterCreator::Initialize(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks)
{
    FollowLanguage();
    CreateVolunteers(database, tasks);
    return Task<>::Done();
}

void VolunteerCharacterCreator::CreateVolunteers(const LumoVolunteersDatabase& database,
                                                 const VolunteersTaskCreator& tasks)
{
    using EcologicalType = EnumManager::EcologicalType;
    const std::optional<Value> volunteers =
        database.TemplateDictionary(LumoVolunteersDatabase::DATABASE_PATH_VOLUNTEERS, "tasks");
    if (!volunteers)
        return;
    // Holds tasks by reference, which is enough because the volunteer's constructor calls it and
    // does not keep it.
    const auto findTask = [&tasks](std::string_view id) { return tasks.Find(id); };

    for (const auto& [key, node] : volunteers->Children())
    {
        const auto record = LumoVolunteersDatabase::ReadCauseRecord("volunteer", key, node);
        // Stop ends the loading but keeps the volunteers added so far, while Skip passes over this
        // entry alone.
        if (record.verdict == LumoVolunteersDatabase::CauseRecord::Verdict::Stop)
            return;
        if (record.verdict == LumoVolunteersDatabase::CauseRecord::Verdict::Skip)
            continue;
        const EcologicalType type = record.type;
        const Value& stored = database.PlayerRecord(LumoVolunteersDatabase::DATABASE_PATH_VOLUNTEERS, key);
        // The mere presence of a player record means unlocked, as Unlock is what first writes one.
        Add(std::make_unique<VolunteerCharacterData>(
            key, node["unlockLevel"].AsInt(), type, stored.Exists(), stored["isNew"].AsBool(),
            stored["runningTask"].AsText(VolunteerCharacterData::NoTask), stored["completedTaskCount"].AsInt(),
            stored["gainedSeedCount"].AsInt(), findTask));
    }
}
} // namespace tov
