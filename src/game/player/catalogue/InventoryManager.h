#pragma once

#include "engine/render/Sprite.h"
#include "game/player/catalogue/Collectable.h"
#include "game/services/Singleton.h"

namespace tov
{
// The catalogue of all that a player can own and place. It is loaded once at start-up, and only read afterwards.
class InventoryManager : public Current<InventoryManager>
{
public:
    using Filter = std::function<bool(const Collectable&)>;

    // Also announces each biotope among the rewards of its level, so the level table comes first.
    Task<> Initialize();

    // In the database's order. Items that repeat an id are all listed, and the first one is found.
    const std::vector<CollectablePtr>& CollectableList() const { return _inventoryCollectableList; }
    const std::vector<PackagePtr>& PackageList() const { return _packageList; }
    const std::vector<BiotopePtr>& BiotopeList() const { return _biotopeList; }
    const std::vector<OrbLootCameraRender>& LootCameraRenderList() const { return _lootCameraRenderList; }
    const auto& InventoryCollectableDictionnary() const { return _inventoryCollectableDictionnary; }

    // These yield null when there is none.
    CollectablePtr Find(std::string_view id) const;
    CollectablePtr FindOneWithFilter(const Filter& filter) const;
    CollectablePtr FindOneWithName(std::string_view name) const;
    SpritePtr GetCollectableSprite(const std::string& collectableId);

    std::vector<CollectablePtr> FindAllWithFilter(const Filter& filter) const;
    std::vector<CollectablePtr> FindAllWithBiotope(std::string_view name) const;
    std::vector<CollectablePtr> FindAllWithPackage(std::string_view name) const;
    std::vector<CollectablePtr> FindAllWithRarity(const InventoryRarity& rarity) const;

private:
    Task<> LoadBiotopes();
    Task<> LoadPackages();
    Task<> LoadRarities();
    Task<> LoadTypes();
    Task<> LoadCameraDistances();
    Task<> LoadItems();

    std::vector<BiotopePtr> _biotopeList;
    std::vector<PackagePtr> _packageList;
    std::vector<std::shared_ptr<const InventoryRarity>> _rarityList;
    std::vector<std::shared_ptr<const InventoryType>> _typeList;
    std::vector<CollectablePtr> _inventoryCollectableList;
    std::map<std::string, CollectablePtr, std::less<>> _inventoryCollectableDictionnary;
    std::map<std::string, SpritePtr> _inventoryCollectableSprites;
    std::vector<OrbLootCameraRender> _lootCameraRenderList;
};
} // namespace tov
