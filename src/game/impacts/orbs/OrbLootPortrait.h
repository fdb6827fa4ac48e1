#pragma once

#include "engine/scene/Component.h"
#include "game/impacts/orbs/Orb.h"

namespace tov
{
class Image;
class Label;

// A card with the picture and the count of one loot.
class OrbLootPortrait : public Component
{
public:
    // Leaves the card blank until DisplayPortrait. The rarity counts from 0.
    void Initialize(const OrbLoot& loot, int valueToDisplay, std::size_t rarity);
    Routine DisplayPortrait();
    static void PunchScaleApparition(Object& target);

    std::vector<SpritePtr> _spritesBackground;
    Ref<Image> _imageBackground;
    Ref<Image> _collectableLootImage;
    Ref<Image> _currencyLootImage;
    Ref<Image> _lootImageBorder;
    Ref<Image> _lootCountBackground;
    Ref<Label> _lootCountText;
};
} // namespace tov
