#pragma once

#include "game/island/world/Button3D.h"

namespace tov
{
class WorldText;

// Makes an item of the island the way into a screen: a bubble floats over it, and a tap on either answers. In build
// mode the bubble goes, and presses pass on to the tile.
struct Landmark
{
    Landmark(Object& item, std::string_view icon, std::string registryId);

    // A red disc on the bubble's corner. The disc is the parent of the text.
    WorldText& AddBadge() const;

    Object& bubble;
    Button3D& button;
};
} // namespace tov
