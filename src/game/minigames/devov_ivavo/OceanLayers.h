#pragma once

// The layers of the ocean, from the far end of the range so that they stay clear of the game's own.
namespace tov::ocean::layer
{
enum : int
{
    // The floor, the walls, the matcher and the water.
    Scenery = 28,
    DragPlane,
    Objects,
    Bin,
};
} // namespace tov::ocean::layer
