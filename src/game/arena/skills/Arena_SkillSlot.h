#pragma once

#include "engine/render/Sprite.h"
#include "game/arena/FirstOfKind.h"

namespace tov
{
class Button;
class Image;
class Label;

// Tells the skill slots when to refresh. Initialize it before any slot is enabled.
class Arena_BMDataManager : public FirstOfKind<Arena_BMDataManager>
{
public:
    Task<> Initialize();

    bool isFirstConnexion = true;
    Event<> OnDataUpdated;
};

// A skill's picture, and how many of it the player has.
class Arena_SkillSlot : public Component
{
public:
    virtual void Initialize(SpritePtr sprite, int count, bool isBonus, int skillIndex);
    virtual void Refresh() {}

    Ref<Image> _slotImage;
    Ref<Label> _slotCountText;

private:
    void OnEnable() override;

    bool _isBonus = false;
    int _skillIndex = 0;
};

// A skill slot with a header and a price in tickets.
class Arena_BuySkillSlot : public Arena_SkillSlot
{
public:
    using Arena_SkillSlot::Initialize;
    void Initialize(SpritePtr sprite, int count, bool isBonus, int skillIndex, std::string headerText, int starsCost);

    Ref<Button> BuyButton() const { return _buyButton; }
    Ref<Button> InformationsButton() const { return _informationsButton; }

    Ref<Button> _buyButton;
    Ref<Button> _informationsButton;
    Ref<Label> _headerText;
    Ref<Label> _starsCost;
};
} // namespace tov
