/*
 * Steps through the selected orb's pool: SelectLoot takes the next loot, has the holder show its
 * model, and raises the event that the opening screen listens to.
 */
#include "game/impacts/orbs/OrbLootManager.h"

#include "engine/render/model/Models.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/impacts/orbs/OrbManager.h"

namespace tov
{
void OrbLootObjectTemplateHolder::Initialize(const OrbLoot& loot)
{
    Object& holder = GetObject();
    holder.DestroyChildren();
    const auto* item = dynamic_cast<const OrbCollectableLoot*>(&loot);
    if (!item)
        return;
    Missions_Tracker::AddTrackerToQueue("O_" + item->ID, 1);
    if (!item->LootObject)
        return;

    // Each item starts by showing its front.
    holder.SetLocalEuler({});
    Object& model = Instantiate(item->LootObject, holder).SetLayerInTree(holder.Layer());
    const Bounds bounds = ModelBounds(model);
    // The model is scaled about its own origin, so its offset from the holder shrinks with it: a
    // box diagonal of 4 gives a scale of 0.5, and a centre 1 too high is moved down by 0.5.
    const float scale = 2 / std::max(0.1f, glm::length(bounds.Size()));
    model.SetScale(scale).SetLocalPosition((holder.Position() - bounds.Center()) * scale);
}

void OrbLootManager::SelectLoot()
{
    OrbLoot& loot = *OrbManager::Instance()->SelectedOrb.LootPool.at(_indexLootList);
    _lootTemplateHolder->Initialize(loot);
    OnOrbLootSelectedUpdate.Raise(loot);
    // Moves on only after the event, whose listeners read IndexLootList as the place of the loot
    // being announced.
    ++_indexLootList;
}
} // namespace tov
