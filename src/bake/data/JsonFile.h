#pragma once

#include "bake/Job.h"
#include "core/Value.h"

namespace tov::bake
{

// Reads JSON that may hold comments. A key given twice in one object is an error, as is bad syntax.
Value ReadJson(Workbench& bench, const Path& file);

} // namespace tov::bake
