#pragma once

#include "core/Math.h"

#include <memory>
#include <string>

namespace tov
{
// A kind of landscape, which opens at a level.
struct InventoryBiotope
{
    std::string NameTrId() const { return ID; }
    std::string DescriptionTrId() const { return ID + "_description"; }

    std::string ID;
    std::string Name;
    int UnlockLevel = 0;
    std::string Description;
};
using BiotopePtr = std::shared_ptr<const InventoryBiotope>;

// A themed pack of items.
struct InventoryPackage
{
    std::string NameTrId() const { return ID; }
    std::string DescriptionTrId() const { return ID + "_description"; }

    std::string ID;
    std::string Name;
    int UnlockLevel = 0;
    std::string Description;
    // The biotope itself, if the data names a known one.
    BiotopePtr BiotopeID;
};
using PackagePtr = std::shared_ptr<const InventoryPackage>;

// How seldom an item is found.
struct InventoryRarity
{
    std::string ID;
    std::string Name;
};

// What an item is for: ground, decoration, impact building...
struct InventoryType
{
    std::string ID;
    std::string Name;
    std::string ColorType;
};

// One item of the catalogue. Its biotope, package, rarity and type are null when the data names none that is known.
struct Collectable
{
    std::string NameTrId() const { return ID + "_title"; }
    std::string DescriptionTrId() const { return ID + "_description"; }
    std::string IdTraductionCollectableType() const { return "Type_" + CollectableType; }
    std::string RealImpactDescription() const { return CollectableType + "_real_impact_description"; }
    std::string RealImpactDescriptionMax() const { return CollectableType + "_real_impact_max_desc"; }

    std::string ID;
    std::string Name;
    BiotopePtr Biotope;
    std::string Description;
    PackagePtr Package;
    std::shared_ptr<const InventoryRarity> Rarity;
    int SeedCost = 0;
    // In tickets.
    int StarCost = 0;
    std::string DistanceCamera;
    // The side of its square footprint, in cells.
    int TilesNumber = 0;
    int NumberInit = 0;
    std::shared_ptr<const InventoryType> Type;
    // The type's id as stored, known or not.
    std::string CollectableType;
    int CardCountToBuy = 0;
};
using CollectablePtr = std::shared_ptr<const Collectable>;

// From how far an item's picture is taken.
struct OrbLootCameraRender
{
    std::string ID;
    Vec3 Distance;
};
} // namespace tov
