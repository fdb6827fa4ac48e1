#pragma once

// What nearly every file of the game includes and hardly ever changes, compiled once: the core's values, texts, log and
// tasks, and the standard library. Engine and game headers stay out, so that an edit to one rebuilds only the files
// that include it. Each file still names what it uses.

#include "core/Enum.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Task.h"
#include "core/Text.h"
#include "core/Value.h"

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <source_location>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>
