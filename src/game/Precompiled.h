#pragma once

// What nearly every file of the game includes, compiled once. Each file still names what it uses.

#include "backend/client/Reference.h"
#include "core/Enum.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Value.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <array>
#include <deque>
#include <filesystem>
#include <set>
#include <source_location>
#include <unordered_set>
