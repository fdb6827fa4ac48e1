#pragma once

#include "bake/BakeError.h"
#include "bake/Job.h"
#include "bake/sprites/Surface.h"

#include <array>

namespace tov::bake
{

// One sprite, drawn but not yet packed.
struct SpriteArt
{
    // Within its folder.
    std::string name;
    Place place;
    Surface pixels;
    // In design pixels, like the border (left, bottom, right, top).
    std::array<int, 2> size;
    std::array<double, 4> border;
    std::array<double, 2> pivot;
    double pixelsPerUnit;
    // Tiles, and so needs a texture to itself.
    bool repeats;
};

// Draws the sprites of some files of one folder: a file is one sprite, or one for each of its symbols.
std::vector<SpriteArt> DrawSprites(Workbench& bench, const std::vector<Path>& files);

} // namespace tov::bake
