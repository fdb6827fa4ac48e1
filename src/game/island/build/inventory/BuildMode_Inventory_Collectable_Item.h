#pragma once

#include "engine/scene/Component.h"
#include "game/player/PlayerCollectable.h"

namespace tov
{
class Button;
class Image;
class Label;
class Rect;

// One item's card in the build inventory.
class BuildMode_Inventory_Collectable_Item : public Component
{
public:
    // How the cards of one type of item look.
    struct ItemType
    {
        std::string TypeItem;
        Color TypeColor;
        // None for the last entry, which serves all other types.
        std::string TypeSprite;
    };

    void Populate(PlayerCollectablePtr record);
    void RequestAutoScroll();
    const PlayerCollectablePtr& PlayerCollectableRef() const { return _playerCollectableRef; }

    Ref<Object> _typeIcon;
    Ref<Label> _title;
    Ref<Label> _count;
    Ref<Image> _visuel;
    Ref<Image> _border;
    Ref<Button> _button;
    // What darkens a card with no copy left.
    Ref<Object> _blackOverlay;
    Ref<Image> _iconeType;
    Ref<Image> _colorType;
    Ref<Object> _foil;
    // Twice as wide as the foil's window, with its pattern twice.
    Ref<Rect> _foilImage;
    // In patterns a second.
    float _speedFoil = 0.1f;
    std::vector<ItemType> ItemTypes;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void ShowType(const Collectable& item);

    PlayerCollectablePtr _playerCollectableRef;
    float _foilPhase = 0;
};
} // namespace tov
