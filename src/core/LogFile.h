#pragma once

#include "core/Log.h"

#include <filesystem>

// Where the console lines go besides the terminal.
namespace tov::log
{
// The terminal shows lines of this level and above; the default shows every line.
void ShowOnTerminal(Level least);
bool ReachesTerminal(Level level);
// Also writes every line, of any level and in the terminal's format, to this file, which starts empty; the file of
// the run before is kept beside it with ".previous" before its extension. False, with a warning, when it cannot be
// opened. An empty path closes it.
bool KeepIn(const std::filesystem::path& file);
} // namespace tov::log
