#pragma once

#include "bake/Job.h"

namespace tov::bake
{

inline constexpr std::string_view StoryboardExtension = ".storyboard.svg";

// Films <name>.storyboard.svg as <name>.mp4, or as <name>_<language>.mp4 for each language if any shape has one.
void BakeStoryboard(Workbench& bench, const std::vector<Path>& sources);

} // namespace tov::bake
