#pragma once

#include "bake/Job.h"

#include <array>

namespace tov::bake
{

// The order in which a text gives its wordings.
inline constexpr std::array<std::string_view, 2> Languages{"EN_US", "FR_FR"};

// Merges the files of data/ and text/ into data.json, the tree that the backend installs.
void BakeGameData(Workbench& bench, const std::vector<Path>& sources);

} // namespace tov::bake
