#pragma once

#include "bake/Job.h"

namespace tov::bake
{

struct BakeOptions
{
    Path content;
    Path output;
    // The baker's own source code, when known: a change to it makes everything stale.
    Path bakerSources = {};
    // 0 uses every core.
    unsigned threads = 0;
};

struct BakeReport
{
    // The names of the jobs that ran and succeeded.
    std::vector<std::string> baked;
    std::vector<std::string> errors;
};

// Brings the output folder up to date with the content folder. A bad file does not hold back the others.
BakeReport Bake(const BakeOptions& options);

} // namespace tov::bake
