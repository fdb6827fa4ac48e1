#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Template.h"
#include "game/player/rewards/RewardScreen.h"

namespace tov
{
class Animator;
class Button;
class Label;
class LockedIcon;

// The page of a new level: its resources first, then, a tap at a time, each feature and each item behind a padlock.
class LevelUpPage : public RewardScreen
{
public:
    static constexpr const char* LEVEL_REACHED = "p_level_reached";

    void Open(RewardContents contents) override;
    void CloseScreen() override;
    // The opening animation calls this.
    void DisplayFirstIcons();
    void Btn_OnClick();

    Ref<Label> _levelTxt;
    Ref<Label> _playerLevelReachedTxt;
    Ref<Button> _button;
    Ref<Animator> _animator;
    Template _resourceIconTemplate;
    Template _featureIconTemplate;
    Template _propsIconTemplate;
    Ref<Object> _iconContainer;
    Ref<Object> _nonResourceRewardContainer;
    std::vector<Ref<Object>> _toMakeDisappearAfterResources;
    // Shown only while a tap does something.
    Ref<Object> _tapHint;
    Ease _iconScaleEase = Ease::OutBack;
    float _delayBtwIconScale = 0.2f;
    float _iconScaleDuration = 0.3f;
    float _iconPunchScaleDuration = 0.3f;
    float _iconPunchForce = 0.1f;
    // Where each feature's picture flies to.
    std::map<FeatureType, Ref<Object>> _allFeatureDisposePositions;

private:
    void OnDisable() override;
    void AcceptTaps(bool accept);
    void ToggleTopPart(bool active);
    void PopIn(Object& icon, float delay);
    Routine NextIcon();
    Routine WaitIconAnimEnd();
    Routine ClearDisplayedIcons();
    void DisplayQueuedIcon();
    LockedIcon& CreateFeatureIcon(const FeatureIconData& feature);
    LockedIcon& CreatePropsIcon(const std::string& id);
    Routine CloseAfterLastIcon();

    RewardContents _contents;
    // How many features and items have had their turn; the features come first.
    std::size_t _lockedIconsShown = 0;
    std::vector<Ref<Object>> _currentlyDisplayedIcons;
    Ref<LockedIcon> _currentIconWaitingForDispose;
};
} // namespace tov
