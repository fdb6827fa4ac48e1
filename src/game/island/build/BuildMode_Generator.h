#pragma once

#include "backend/client/Snapshot.h"
#include "engine/scene/Component.h"

namespace tov
{
// Rebuilds the island from its map records, and keeps the player's "owned" counts at least as high as the map's.
class BuildMode_Generator : public Component
{
public:
    Task<> Initialize();
    Task<> BuildIsland();
    // With the flag, the records are also copied into the player's map and their tiles rise from the sea.
    static Task<> BuildFromMapSnapshot(backend::Snapshot mapDataSnapshot, bool shouldWriteOnPlayerMapNode);
};
} // namespace tov
