#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/impacts/objectives/Objectives_Objective.h"

namespace tov
{
class Button;
class Image;
class Label;
class ScrollView;

// A card with the current rung of one ladder: its text, its progress and its chest.
class Objectives_Display : public Component
{
public:
    virtual void Refresh(Impact::ImpactTypeEnum type);
    // Opens the chest.
    void HandlerReward();

    ObjectiveType _objectifType = ObjectiveType::solo;
    Ref<Image> _mainBackground;
    Ref<Label> _currentObjectifText;
    Ref<Image> _currentObjectifSlider;
    Ref<Label> _currentObjectifSliderText;
    Ref<Button> _rewardButton;
    Ref<Image> _chest;
    // These two may be missing.
    Ref<Image> _impactIcon;
    Ref<Label> _currentImpactLocalisationText;

protected:
    virtual void UpdateDisplay(const ObjectivePtr& rung);
    // Follows the ladder as it moves on.
    virtual void HandleLaddersChanged();

    ObjectivePtr _selectedObjectif;
};

// The card of the main interface, which folds into a button.
class Objectives_DisplayMainUI : public Objectives_Display
{
public:
    void Open();
    void Close();

    Ref<Object> _showMoreButton;

private:
    void OnEnable() override;
};

// The row of one rung in the popup.
class Objectives_PopupInstance : public Objectives_Display
{
public:
    void UpdateDisplay(const ObjectivePtr& rung) override;

    Ref<Label> _indexText;
    // Shown while the rung is still ahead.
    Ref<Object> _uncompletedObject;

private:
    void HandleLaddersChanged() override { UpdateDisplay(_selectedObjectif); }
};

// A whole ladder in the popup.
class Objectives_DisplayPopup : public Component
{
public:
    void Refresh(Impact::ImpactTypeEnum type);

    ObjectiveType _objectifType = ObjectiveType::solo;
    Ref<Image> _mainBackground;
    Ref<Image> _headerBackground;
    Ref<Image> _impactIcon;
    Ref<Label> _objectifCountText;
    Template _instanceTemplate;
    Ref<ScrollView> _scrollRect;

private:
    Routine WaitForFocus(Ref<Object> row);
};
} // namespace tov
