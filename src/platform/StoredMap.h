#pragma once

#include "core/Value.h"

#include <filesystem>

namespace tov::platform
{

// The JSON object in a file; empty when there is none. A damaged file is set aside under another name, not lost.
Value LoadMap(const std::filesystem::path& file);
// False, with an error line, when the file could not be replaced.
bool StoreMap(const std::filesystem::path& file, const Value& map);

} // namespace tov::platform
