#pragma once

#include "bake/Job.h"
#include "bake/sprites/Surface.h"

namespace tov::bake
{

// One picture of all the sprites in some SVG files or folders, each with its name and size, to judge them by eye.
Surface DrawContactSheet(const Path& content, const std::vector<Path>& filesOrFolders, int cellSide);

} // namespace tov::bake
