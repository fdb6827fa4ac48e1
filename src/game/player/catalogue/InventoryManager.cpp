/*
 * Loads the item catalogue from the database into memory and answers lookups on it. Initialize
 * reads the lists one after another, with items last, because each item is given direct pointers
 * to its biotope, package, rarity and type as it is built. Items are kept twice: in a list that
 * the filters walk in order, and in a map by id for Find. Sprites have their own cache, which
 * loading the items fills.
 */
#include "game/player/catalogue/InventoryManager.h"

#include "engine/assets/Assets.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
template <class Entry>
using List = std::vector<std::shared_ptr<const Entry>>;

Task<Snapshot> ReadList(const std::string& name)
{
    DB::Init("Catalogue", name);
    return CloudDatabase::GetValueAsync(DatabaseNode::Data, "Inventory/" + name);
}

// A linear search that gives null for an unknown id, which is how entries end up with null links.
template <class Entry>
std::shared_ptr<const Entry> WithId(const List<Entry>& list, const std::string& id)
{
    const auto found = std::ranges::find(list, id, &Entry::ID);
    return found == list.end() ? nullptr : *found;
}

// The first id that is already listed ends the reading, so that a second load adds nothing.
template <class Entry, class Parse>
void AppendUntilRepeat(List<Entry>& list, const Snapshot& records, Parse parse)
{
    for (const auto& [key, record] : records.GetValue().Children())
    {
        Entry entry = parse(record);
        // Stops instead of skipping: records A, B, A, C leave only A and B in the list.
        if (WithId(list, entry.ID))
            return;
        // Shared and constant, so packages and items can hold on to an entry while the list grows
        // and moves its pointers.
        list.push_back(std::make_shared<const Entry>(std::move(entry)));
    }
}
} // namespace

Task<> InventoryManager::Initialize()
{
    // The instance can be reached from here on, while the lists are still filling across the waits
    // below.
    BecomeInstance();
    co_await LoadBiotopes();
    // Packages look up their biotope while being parsed, so the biotopes must be complete. Entries
    // are constant once made, and a link that is missed here stays null.
    co_await LoadPackages();
    co_await LoadRarities();
    co_await LoadTypes();
    co_await LoadCameraDistances();
    // Needs the biotopes, packages, rarities and types, and would leave those links null if it ran
    // before them.
    co_await LoadItems();
}

Task<> InventoryManager::LoadBiotopes()
{
    // Marks where the new entries begin, so that only those are announced as rewards. A first load
    // starts from 0 and announces all it listed; a second one adds nothing, the span is empty, and
    // no level gets the same biotope twice.
    const std::size_t known = _biotopeList.size();
    AppendUntilRepeat(_biotopeList, co_await ReadList("Biotopes"), [](const Value& record) {
        return InventoryBiotope{.ID = record["Id_biotope"].AsText(),
                                .Name = record["Name_biotope"].AsText(),
                                .UnlockLevel = record["Level_unlock"].AsInt(),
                                .Description = record["Description"].AsText()};
    });
    for (const BiotopePtr& biotope : std::span(_biotopeList).subspan(known))
        PlayerLevels().AddReward({EnumManager::RewardType::biotope, biotope->ID}, biotope->UnlockLevel);
}

Task<> InventoryManager::LoadPackages()
{
    AppendUntilRepeat(_packageList, co_await ReadList("Packages"), [this](const Value& record) {
        return InventoryPackage{.ID = record["Id_package"].AsText(),
                                .Name = record["Name_package"].AsText(),
                                .UnlockLevel = record["Level_unlock"].AsInt(),
                                .Description = record["Description"].AsText(),
                                .BiotopeID = WithId(_biotopeList, record["Id_Biotope"].AsText())};
    });
}

Task<> InventoryManager::LoadRarities()
{
    AppendUntilRepeat(_rarityList, co_await ReadList("Rarity"), [](const Value& record) {
        return InventoryRarity{record["Id_rarity"].AsText(), record["Name_rarity"].AsText()};
    });
}

Task<> InventoryManager::LoadTypes()
{
    AppendUntilRepeat(_typeList, co_await ReadList("Types"), [](const Value& record) {
        return InventoryType{record["Id_type"].AsText(), record["Name_type"].AsText(), record["Color_type"].AsText()};
    });
}

Task<> InventoryManager::LoadCameraDistances()
{
    const Snapshot records = co_await ReadList("CameraDistances");
    // No ids are compared here, so records that repeat one are all kept.
    for (const auto& [key, record] : records.GetValue().Children())
    {
        const Vec3 distance(record["Distance_X"].AsFloat(), record["Distance_Y"].AsFloat(),
                            record["Distance_Z"].AsFloat());
        _lootCameraRenderList.push_back({record["ID"].AsText(), distance});
    }
}

Task<> InventoryManager::LoadItems()
{
    const Snapshot records = co_await ReadList("Collectables");
    for (const auto& [key, record] : records.GetValue().Children())
    {
        const std::string id = record["Id_collectable"].AsText();
        // An item without an id of its own goes by its record's key. Type is null when the type is
        // unknown, but CollectableType still holds the stored id, from which the translation keys
        // are made.
        const auto item = std::make_shared<const Collectable>(Collectable{
            .ID = id.empty() ? key : id,
            .Name = record["Name_collectable"].AsText(),
            .Biotope = WithId(_biotopeList, record["Id_biotope"].AsText()),
            .Description = record["Description"].AsText(),
            .Package = WithId(_packageList, record["Id_package"].AsText()),
            .Rarity = WithId(_rarityList, record["Id_rarity"].AsText()),
            .SeedCost = record["Cost_seeds"].AsInt(),
            .StarCost = record["Cost_stars"].AsInt(),
            .DistanceCamera = record["Distance_camera"].AsText(),
            .TilesNumber = record["Tiles_number"].AsInt(),
            .NumberInit = record["Number_init"].AsInt(),
            .Type = WithId(_typeList, record["Id_type"].AsText()),
            .CollectableType = record["Id_type"].AsText(),
            .CardCountToBuy = record["Number_collectable"].AsInt(),
        });
        _inventoryCollectableList.push_back(item);
        // emplace leaves an existing entry alone, so for a repeated id the map keeps the first
        // item while the list above holds both.
        _inventoryCollectableDictionnary.emplace(item->ID, item);
        // Called only to fill the sprite cache, so that later requests for this item find it
        // there.
        GetCollectableSprite(item->ID);
    }
}

CollectablePtr InventoryManager::Find(std::string_view id) const
{
    // The map compares with std::less<>, so the view is looked up without making a string of it.
    const auto found = _inventoryCollectableDictionnary.find(id);
    return found == _inventoryCollectableDictionnary.end() ? nullptr : found->second;
}

SpritePtr InventoryManager::GetCollectableSprite(const std::string& collectableId)
{
    // One lookup both finds and reserves the place. Whatever the assets give is kept, so each id
    // is asked for once.
    const auto [entry, isNew] = _inventoryCollectableSprites.try_emplace(collectableId);
    if (isNew)
        entry->second = Assets::Get().Sprite("img/" + collectableId);
    return entry->second;
}

CollectablePtr InventoryManager::FindOneWithFilter(const Filter& filter) const
{
    // Gives the first match in list order. An empty filter throws std::bad_function_call as soon
    // as there is an item to test.
    for (const CollectablePtr& item : _inventoryCollectableList)
        if (filter(*item))
            return item;
    return nullptr;
}

CollectablePtr InventoryManager::FindOneWithName(std::string_view name) const
{
    // Compares the stored name exactly, capitals included, and not the translated title.
    return FindOneWithFilter([&](const Collectable& item) { return item.Name == name; });
}

std::vector<CollectablePtr> InventoryManager::FindAllWithFilter(const Filter& filter) const
{
    std::vector<CollectablePtr> found;
    for (const CollectablePtr& item : _inventoryCollectableList)
        if (filter(*item))
            found.push_back(item);
    return found;
}

std::vector<CollectablePtr> InventoryManager::FindAllWithBiotope(std::string_view name) const
{
    // Items without a known biotope are passed over, and the null check has to come before the
    // name is read.
    return FindAllWithFilter([&](const Collectable& item) { return item.Biotope && item.Biotope->Name == name; });
}

std::vector<CollectablePtr> InventoryManager::FindAllWithPackage(std::string_view name) const
{
    return FindAllWithFilter([&](const Collectable& item) { return item.Package && item.Package->Name == name; });
}

std::vector<CollectablePtr> InventoryManager::FindAllWithRarity(const InventoryRarity& rarity) const
{
    // Matches by id and not by address, so a copy of a rarity works as well as the listed one. The
    // biotope and package searches go by name instead.
    return FindAllWithFilter([&](const Collectable& item) { return item.Rarity && item.Rarity->ID == rarity.ID; });
}
} // namespace tov
