#pragma once

#include "bake/Job.h"

namespace tov::bake
{

// Renders each effect and tune of a .sound file to <its folder>/<id>.wav.
void BakeSounds(Workbench& bench, const std::vector<Path>& sources);

} // namespace tov::bake
