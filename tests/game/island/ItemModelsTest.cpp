/*
 * Walks through the whole catalogue of a started game and checks each item's model and each
 * biotope's loot. The models are loaded one by one into the island's scene, measured and searched
 * for the named parts their type calls for. Failures do not stop the walk, so one run lists every
 * item at fault.
 */
#include "engine/render/model/Models.h"
#include "game/island/dealers/Dealer.h"
#include "game/island/world/ItemTemplates.h"
#include "game/player/catalogue/InventoryManager.h"
#include "play/Playthrough.h"

#include <set>

namespace tov
{
namespace
{
// Both ends are included, and each missing part is reported under its own name.
void ExpectParts(const Object& item, std::string_view stem, int first, int last)
{
    for (int number = first; number <= last; ++number)
        EXPECT_TRUE(item.Find(fmt::format("{}{}", stem, number))) << stem << number;
}
} // namespace

TEST_F(Playthrough, EveryItemFitsItsCellsAndHasThePartsOfItsType)
{
    // Crowns and sails may overhang.
    constexpr float Overhang = 0.65f;
    StartOnIsland();
    for (const CollectablePtr& item : InventoryManager::Instance()->CollectableList())
    {
        SCOPED_TRACE(item->ID);
        Object& model = LoadModel(Scene(), item_templates::ModelOf(item->ID));
        const Vec3 size = ModelBounds(model).Size();
        // The longer side of the footprint counts and the height is free: an item of 2 tiles must
        // stay under 2.65.
        EXPECT_LT(std::max(size.x, size.z), static_cast<float>(item->TilesNumber) + Overhang);
        if (item->CollectableType.starts_with("Impact"))
        {
            ExpectParts(model, "Stage", 1, 8);
            EXPECT_TRUE(model.Find("Final"));
        }
        if (item->CollectableType.starts_with("VolunteersCenter"))
        {
            ExpectParts(model, "Level", 1, 5);
            // These anchors count from 0, the levels above from 1.
            for (const char* anchor : {"Zone", "Work", "Rest"})
                ExpectParts(model, anchor, 0, 2);
        }
        // Away from a tile, as loot, it has no behaviour.
        EXPECT_FALSE(Instantiate(Templates::Get().Find("collectables/" + item->ID), model).Get<Dealer>());
        // The loot copy hangs below the model and goes with it, so nothing piles up in the scene
        // over the catalogue.
        model.DestroyNow();
    }
}

TEST_F(Playthrough, EveryBiotopeHasLootForEachSlotOfAnOrb)
{
    StartOnIsland();
    std::map<std::string, std::set<std::string>> loot;
    for (const CollectablePtr& item : InventoryManager::Instance()->CollectableList())
    {
        // An Impact fills its own slot and is not counted under its rarity.
        if (item->CollectableType.starts_with("Impact"))
            loot[item->Biotope->ID].insert("Impact");
        else if (item->Type->Name == "Props")
            loot[item->Biotope->ID].insert(item->Rarity->ID);
    }
    for (const BiotopePtr& biotope : InventoryManager::Instance()->BiotopeList())
        EXPECT_THAT(loot[biotope->ID], testing::ElementsAre("1", "2", "3", "Impact")) << biotope->ID;
}
} // namespace tov
