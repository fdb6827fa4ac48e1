#pragma once

// A tile and all of its parts, for the code that works with most of them.

#include "game/island/build/tile/DynTile_Decorations.h"
#include "game/island/build/tile/DynTile_Drag.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/island/build/tile/DynTile_Materials.h"
#include "game/island/build/tile/DynTile_Morpher.h"
#include "game/island/build/tile/DynTile_Persistence.h"
#include "game/island/build/tile/DynTile_Pose.h"
#include "game/island/build/tile/DynTile_Replacer.h"
#include "game/island/build/tile/DynTile_Selector.h"
