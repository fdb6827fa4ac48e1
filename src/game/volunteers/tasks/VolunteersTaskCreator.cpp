/*
 * Turns the template's task nodes into task objects, one for each pair of key and cause.
 * CreateTasks checks a node, derives its index from the key, then joins the node's numbers with
 * the player's record for each cause. The finished tasks are handed to the roster through Add.
 */
#include "game/volunteers/tasks/VolunteersTaskCreator.h"

#include "game/volunteers/data/LumoVolunteersDatabase.h"

namespace tov
{
namespace
{
constexpr const char* RequiredFields[] = {"duration", "unlockLevel", "rewardVolunteerCenterXp", "rewardSeeds",
                                          "ticketsCost"};
} // namespace

Task<> VolunteersTaskCreator::Initialize(const LumoVolunteersDatabase& database)
{
    FollowLanguage();
    CreateTasks(database);
    return Task<>::Done();
}

void VolunteersTaskCreator::CreateTasks(const LumoVolunteersDatabase& database)
{
    using EcologicalType = EnumManager::EcologicalType;
    const std::optional<Value> tasks =
        database.TemplateDictionary(LumoVolunteersDatabase::DATABASE_PATH_TASKS, "tasks");
    if (!tasks)
        return;

    for (const auto& [key, node] : tasks->Children())
    {
        if (!node.IsMap())
        {
            log::Error("Broken Node from tasks {} is not a dictionnary", key);
            continue;
        }
        // Unlike a node that is no map, a missing field ends the whole creation: tasks of earlier
        // keys stay, and later keys get none.
        for (const char* field : RequiredFields)
            if (!node.Has(field))
                return log::Error("Broken Node from tasks {} at {}", key, field);
        const std::optional<int> index = VolunteersTaskData::IndexOfKey(key);
        if (!index)
        {
            log::Error("The task key {} does not end in three digits, and is left out", key);
            continue;
        }
        for (const EcologicalType type : EnumValues<EcologicalType>())
        {
            if (type == EcologicalType::None)
                continue;
            // The key "task_003" gives an id of the cause's prefix plus "_task_003", and index 2.
            // The record is looked up before the id is moved into the task.
            std::string id = LumoVolunteersDatabase::GetPrefixByType(type) + "_" + key;
            const Value& stored = database.PlayerRecord(LumoVolunteersDatabase::DATABASE_PATH_TASKS, id);
            Add(std::make_unique<VolunteersTaskData>(
                node["duration"].AsInt(), node["unlockLevel"].AsInt(), node["rewardVolunteerCenterXp"].AsInt(),
                node["rewardSeeds"].AsInt(), node["ticketsCost"].AsInt(), std::move(id), type, *index,
                VolunteersTaskData::Record::Read(stored)));
        }
    }
}
} // namespace tov
