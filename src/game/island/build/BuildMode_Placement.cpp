/*
 * Stateless rules that BuildMode_TileSpawner consults when it places an item or ends an edit.
 */
#include "game/island/build/BuildMode_Placement.h"

#include "core/Text.h"

namespace tov::placement
{
Vec3 Aim(Vec3 previous, bool isAuto, int side, std::optional<Vec3> spawnPosition)
{
    // With `previous.x` 4 and a side of 3, an automatic copy is aimed at x = 7. The height is 0
    // unless the caller's position, taken unchanged, says otherwise.
    return spawnPosition.value_or(Vec3(previous.x + (isAuto ? side : 0), 0, previous.z));
}

Ending EndOfEdit(DynTile_Manager::StateEnum state, bool occupied)
{
    using enum DynTile_Manager::StateEnum;
    // An unavailable item is discarded even on a free cell; a wipbuild one only on an occupied
    // cell.
    if (state == unavailable || (state == wipbuild && occupied))
        return Ending::Discard;
    if (state == wipmodif && occupied)
        return Ending::ReturnToStart;
    return Ending::Stay;
}

bool TakesCopy(bool holdsCopy, bool isGround)
{
    return holdsCopy && !isGround;
}

std::vector<std::string> MissionTrackers(const Collectable& item)
{
    std::vector<std::string> trackers{"P_" + item.ID, "P_" + item.Type->ID, "P_" + item.Biotope->ID,
                                      "spawn_collectable"};
    // Missions ignore case, so a type called "Deco" has made this report already.
    if (item.Type->Name == "Props" && !text::EqualsIgnoringCase(item.Type->ID, "deco"))
        trackers.emplace_back("P_deco");
    return trackers;
}
} // namespace tov::placement
