#pragma once

#include "core/LogFile.h"

#include <filesystem>

namespace tov
{
// A player's terminal shows what went wrong; the whole story goes to tovaria.log in the data folder. False when the
// folder cannot hold the file, which the terminal is told.
inline bool KeepTheGameLog(const std::filesystem::path& dataFolder)
{
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    const bool kept = log::KeepIn(dataFolder / "tovaria.log");
    log::ShowOnTerminal(log::Level::Warning);
    return kept;
}
} // namespace tov
