#pragma once

#include "bake/Job.h"

namespace tov::bake
{

// Packs the sprites of one folder into pages (0.png, 1.png...) and says in atlas.json where each one is.
void BakeAtlas(Workbench& bench, const std::vector<Path>& sources);

} // namespace tov::bake
