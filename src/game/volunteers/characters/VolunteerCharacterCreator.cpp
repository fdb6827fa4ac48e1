#include "game/volunteers/characters/VolunteerCharacterCreator.h"

#include "game/app/events/App_Broadcast.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/tasks/VolunteersTaskCreator.h"

namespace tov
{
Task<> VolunteerCharacterCreator::Initialize(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks)
{
    App_Broadcast::OnLanguageUpdate.Add(*this, &VolunteerCharacterCreator::UpdateTranslatedStringsInTasks);
    CreateVolunteers(database, tasks);
    return Task<>::Done();
}

void VolunteerCharacterCreator::CreateVolunteers(const LumoVolunteersDatabase& database,
                                                 const VolunteersTaskCreator& tasks)
{
    using EcologicalType = EnumManager::EcologicalType;
    Value volunteers;
    if (!database.TryGetValueAtPath(LumoVolunteersDatabase::DATABASE_PATH_VOLUNTEERS, volunteers))
        return log::Error("Path from tasks is in wrong format");
    if (!volunteers.IsMap())
        return log::Error("Dictionnary from tasks is in wrong format");
    const Snapshot& player = *database.PlayerVolunteerDataSnapshot();
    const auto findTask = [&tasks](std::string_view id) { return tasks.Find(id); };

    for (const auto& [key, node] : volunteers.Children())
    {
        const auto record = LumoVolunteersDatabase::ReadCauseRecord("volunteer", key, node);
        if (record.verdict == LumoVolunteersDatabase::CauseRecord::Verdict::Stop)
            return;
        if (record.verdict == LumoVolunteersDatabase::CauseRecord::Verdict::Skip)
            continue;
        const EcologicalType type = record.type;
        const Value& stored =
            player.Child(std::string(LumoVolunteersDatabase::DATABASE_PATH_VOLUNTEERS) + "/" + key).GetValue();
        _volunteersList.Add(std::make_unique<VolunteerCharacterData>(
            key, node["unlockLevel"].AsInt(), type, stored.Exists(), stored["isNew"].AsBool(),
            stored["runningTask"].AsText(VolunteerCharacterData::NoTask), stored["completedTaskCount"].AsInt(),
            stored["gainedSeedCount"].AsInt(), findTask));
    }
}

void VolunteerCharacterCreator::UpdateTranslatedStringsInTasks()
{
    _volunteersList.UpdateTranslatedStrings();
}

void VolunteerCharacterCreator::OnDestroy()
{
    App_Broadcast::OnLanguageUpdate.Remove(*this);
}
} // namespace tov
