#pragma once

#include "core/PerRun.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

namespace tov
{
// One thing that comes out of an orb.
struct OrbLoot
{
    virtual ~OrbLoot() = default;
    std::string NameTrId() const { return ID + "_title"; }

    std::string Name;
    // The item's id, or "Seed" or "Star".
    std::string ID;
    int LootAmount = 0;
    // How much of it has been revealed.
    int OpeningCollectedCount = 0;
    bool AlreadyEndDisplay = false;
};

// An item of the catalogue.
struct OrbCollectableLoot : OrbLoot
{
    // Empty when the item has no template.
    Template LootObject;
    std::string Rarity;
};

// Seeds or tickets.
struct OrbCurrencyLoot : OrbLoot
{
    SpritePtr CurrencySprite;
};

// An orb that is being opened, with its loot in the order of its reveal.
struct Orb
{
    static constexpr const char* Common = "Commune";
    static constexpr const char* Rare = "Rare";

    void AddLootToPool(std::unique_ptr<OrbLoot> loot) { LootPool.push_back(std::move(loot)); }

    std::string Rarity;
    std::string Biotope;
    std::vector<std::unique_ptr<OrbLoot>> LootPool;

    // The orb to open next, which the popup sets before it shows the orb scene.
    static inline PerRun<std::string> OrbRarity;
    static inline PerRun<std::string> OrbBiotope;
};
} // namespace tov
