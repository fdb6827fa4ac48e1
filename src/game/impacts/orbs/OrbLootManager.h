#pragma once

#include "engine/scene/Component.h"
#include "game/impacts/orbs/Orb.h"

namespace tov
{
// Shows the model of the item that was revealed last, scaled to fit a ball of radius 1 about its object.
class OrbLootObjectTemplateHolder : public Component
{
public:
    void Initialize(const OrbLoot& loot);
};

// Steps through the loot of the orb that is being opened.
class OrbLootManager : public Component
{
public:
    void Initialize() { _indexLootList = 0; }
    void SelectLoot();
    // The place in the pool of the next loot, or of the one that is being announced.
    std::size_t IndexLootList() const { return _indexLootList; }

    Event<OrbLoot&> OnOrbLootSelectedUpdate;

    Ref<OrbLootObjectTemplateHolder> _lootTemplateHolder;
    SpritePtr _seedSprite;
    SpritePtr _starSprite;

private:
    std::size_t _indexLootList = 0;
};
} // namespace tov
