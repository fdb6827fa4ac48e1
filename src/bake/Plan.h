#pragma once

#include "bake/Job.h"

namespace tov::bake
{

// Decides, from its folder and extension, what becomes of each file of the content.
std::vector<Job> PlanJobs(const Path& content);

} // namespace tov::bake
