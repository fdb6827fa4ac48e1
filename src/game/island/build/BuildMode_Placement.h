#pragma once

#include "game/island/build/tile/DynTile_Manager.h"

#include <optional>
#include <string>
#include <vector>

// The rules by which the build mode places a new item and ends an edit, apart from the tiles that follow them.
namespace tov::placement
{
// Where a new item is aimed: where the caller says, or else on the previous copy or, when `isAuto`, right beside it.
// It stays there even when another item stands there, for the player to drag.
Vec3 Aim(Vec3 previous, bool isAuto, int side, std::optional<Vec3> spawnPosition);

// A new item lands here when it would stand outside the open zones.
inline constexpr Vec3 OutsideZones{0, 0, -27};

enum class Ending
{
    // It stays where it is.
    Stay,
    // A moved item goes back to where it came from.
    ReturnToStart,
    // A new item goes back to the stock.
    Discard
};
Ending EndOfEdit(DynTile_Manager::StateEnum state, bool occupied);

// Whether placing a new item takes one of the copies in stock: ground is never counted, and an item with no copy
// left takes none.
bool TakesCopy(bool holdsCopy, bool isGround);

// What a new item counts for in the missions.
std::vector<std::string> MissionTrackers(const Collectable& item);
} // namespace tov::placement
