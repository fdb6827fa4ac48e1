/*
 * Turns the "Objectives" node of the game's data into rungs, one list for each kind, and cuts
 * single ladders out of those lists. Initialize has to finish before Ladder is asked, or the lists
 * are still empty. The rungs are shared and const, so ladders handed out at different times point
 * to the same objects and can be compared by pointer.
 */
#include "game/impacts/objectives/Objectives_Creator.h"

#include "game/services/CloudDatabase.h"
#include "game/services/StringUtils.h"

namespace tov
{
namespace
{
// Null for a broken one.
ObjectivePtr ReadRung(ObjectiveType kind, const std::string& typeKey, const std::string& indexKey, const Value& record)
{
    const auto type = ParseEnum<Impact::ImpactTypeEnum>(typeKey);
    const std::optional<int> index = text::ParseInt(indexKey);
    if (!type || !index || !record["props"].IsText())
        return nullptr;
    // Kind solo, type reforestation and index 3 give the Id "Objectif_solo_reforestation_3".
    return std::make_shared<Objectives_Objective>(
        Objectives_Objective{.Id = fmt::format("Objectif_{}_{}_{}", EnumName(kind), typeKey, indexKey),
                             .Index = *index,
                             .Type = kind,
                             .ImpactType = *type,
                             .ObjectifTotal = record["objective_total"].AsInt(),
                             .XP = record["xp"].AsInt(),
                             .OrbRare = record["orbes_rares"].AsInt(),
                             .OrbCommon = record["orbes_communes"].AsInt(),
                             .Seeds = record["seeds"].AsInt(),
                             .Tickets = record["tickets"].AsInt(),
                             .Props = record["props"].Text()});
}

std::vector<ObjectivePtr> ReadRungs(ObjectiveType kind, const Value& data)
{
    const std::string kindKey = Objectives_Creator::KeyOf(kind);
    std::vector<ObjectivePtr> rungs;
    for (const auto& [type, ladder] : data[kindKey].Children())
    {
        for (const auto& [index, record] : ladder.Children())
        {
            // A broken record costs only its own rung: it is logged, and the rest of the ladder
            // still loads.
            if (ObjectivePtr rung = ReadRung(kind, type, index, record))
                rungs.push_back(std::move(rung));
            else
                log::Error("Skipping the broken objective {}/{}/{}", kindKey, type, index);
        }
    }
    return rungs;
}
} // namespace

std::string Objectives_Creator::KeyOf(ObjectiveType kind)
{
    // "solo" becomes "Solo". The manager builds the path of the opened chests with this too, so a
    // change here moves both reads.
    return StringUtils::ToUpperFirst(EnumName(kind));
}

Task<> Objectives_Creator::Initialize()
{
    const Snapshot data = co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Objectives");
    CommuObjectives = ReadRungs(ObjectiveType::community, data.GetValue());
    SoloObjectives = ReadRungs(ObjectiveType::solo, data.GetValue());
}

std::vector<ObjectivePtr> Objectives_Creator::Ladder(ObjectiveType kind, Impact::ImpactTypeEnum type) const
{
    // A copy of the pointers, so that the filter and the sort below leave the loaded lists as they
    // are.
    std::vector<ObjectivePtr> ladder = kind == ObjectiveType::solo ? SoloObjectives : CommuObjectives;
    std::erase_if(ladder, [type](const ObjectivePtr& rung) { return rung->ImpactType != type; });
    std::ranges::stable_sort(ladder, {}, &Objectives_Objective::Index);
    return ladder;
}
} // namespace tov
