#pragma once

#include "game/kit/UICustomPopup.h"

namespace tov
{
class Animator;
class MatchResultCard;
class GameLogo;
class Label;
class Rect;
class UIButtonWithTicketCost;

// After a loss: what the minigame has to say about it and, in Solo, another try for a ticket.
class VezivuvEndGamesFailurePopup : public UICustomPopup
{
public:
    void Show(bool skipAnimation = false) override;
    void Close() override;
    void RetryButtonClick();

    // In Solo the retry section adds this much to the popup, and the body what it says it needs.
    static constexpr float RetrySectionHeight = 450;

    Ref<Rect> _contentContainer;
    Ref<Object> _retrySection;
    // Its words of encouragement, or what a lost match brought all the same.
    Ref<Label> _retryText;
    Ref<Rect> _popupRectTransform;
    // The popup's size with neither of them, and its card's height, taken when it is made.
    Vec2 _startSizeDelta{};
    float _resultStartHeight = 0;
    Ref<GameLogo> _gameLogo;
    Ref<UIButtonWithTicketCost> _retryButton;
    Ref<Animator> _racoonAnimator;
    // The score and the rewards of the match.
    Ref<MatchResultCard> _result;
    Ref<Animator> _safeAnimator;

protected:
    void OnCreate() override;

private:
    float FillContent();
};

VezivuvEndGamesFailurePopup& AddFailurePopup(Object& parent);
} // namespace tov
