#pragma once

#include "game/player/catalogue/Collectable.h"

namespace tov
{
// What the player has of one item of the catalogue.
struct PlayerCollectable
{
    // Looks the item up, so the catalogue must be loaded.
    PlayerCollectable(std::string id, int collectedCount, int boughtCount, int remainCount, int owned);

    // Where an item's record lies below the player's node.
    static std::string PathOf(const std::string& id) { return "inventory/collectables/" + id; }

    std::string ID;
    // Cards collected so far.
    int CollectedCount;
    // Copies standing on the island, which the build mode counts. It is not stored.
    int NumberInMap = 0;
    int BoughtCount;
    // Copies still to place.
    int RemainCount;
    int Owned;
    // Null for a stored record whose item has left the catalogue.
    CollectablePtr CollectableRef;
};
using PlayerCollectablePtr = std::shared_ptr<PlayerCollectable>;
} // namespace tov
