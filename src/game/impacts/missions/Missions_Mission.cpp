/*
 * Converts a data record into a mission, and supplies its translated text and analytics events.
 * Read is strict about the names of types and operators, so the code that branches on them needs
 * no case for an unknown one.
 */
#include "game/impacts/missions/Missions_Mission.h"

#include "core/Log.h"
#include "game/services/Analytics.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
template <class Enum>
Enum ReadName(const Value& name)
{
    if (const std::optional<Enum> value = ParseEnum<Enum>(name.Text()))
        return *value;
    throw ValueError("Unknown name " + name.ToJson());
}
} // namespace

Missions_Mission Missions_Mission::Read(std::string id, const Value& record)
{
    return {.Id = std::move(id),
            .Level = record["level"].AsInt(),
            .Objectif = record["objectif"].AsInt(),
            .Type = ReadName<MissionType>(record["type"]),
            .Operator = ReadName<MissionOperator>(record["operator"]),
            .Increment = record["increment"].AsInt(),
            .XP = record["xp"].AsInt(),
            .OrbRare = record["orbes_rares"].AsInt(),
            .OrbCommon = record["orbes_communes"].AsInt(),
            .Pros = record["props"].Text(),
            .Seeds = record["seeds"].AsInt(),
            .Tickets = record["tickets"].AsInt(),
            .Tracker = record["tracker"].Text(),
            .MaxIteration = record["max_iteration"].AsInt()};
}

void Missions_Mission::UpdateDescription()
{
    Description = Translate("m_" + Id);
}

// Only the first two parts of the id are logged: "a_b_c" sends "a" as the type and "b" as the
// value.
void Missions_Mission::LogEvent(const std::string& event) const
{
    const std::vector<std::string> parts = text::Split(Id, '_');
    if (parts.size() >= 2)
    {
        LogAnalytics(event, {{AnalyticsParameters::Type, parts[0]}, {AnalyticsParameters::Value, parts[1]}});
        return;
    }
    // An id without "_" still sends the event, with the id in its Step parameter, so it is not
    // lost from the analytics.
    LogAnalytics(event, {{AnalyticsParameters::Step, "error" + Id}});
    log::Warning("Mission is in wrong format: {} has no \"_\"", Id);
}
} // namespace tov
