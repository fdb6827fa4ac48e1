#pragma once

#include "bake/Job.h"

#include <nlohmann/json.hpp>

namespace tov::bake
{

using Json = nlohmann::ordered_json;

// Reads JSON that may hold comments. A key given twice in one object is an error, as is bad syntax.
Json ReadJson(Workbench& bench, const Path& file);

} // namespace tov::bake
