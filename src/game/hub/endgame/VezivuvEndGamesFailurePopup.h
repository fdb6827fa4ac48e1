#pragma once

#include "game/kit/UICustomPopup.h"

namespace tov
{
class Animator;
class MatchResultCard;
class GameLogo;
class Rect;
class UIButtonWithTicketCost;

// After a loss: what the minigame has to say about it and, in Solo, another try for a ticket.
class VezivuvEndGamesFailurePopup : public UICustomPopup
{
public:
    void Show(bool skipAnimation = false) override;
    void Close() override;
    void RetryButtonClick();

    // The popup grows by what these two need.
    Ref<Rect> _contentContainer;
    Ref<Object> _retrySection;
    Ref<GameLogo> _gameLogo;
    Ref<UIButtonWithTicketCost> _retryButton;
    Ref<Animator> _racoonAnimator;
    // The score and the rewards of the match.
    Ref<MatchResultCard> _result;
    Ref<Animator> _safeAnimator;

private:
    float FillContent();
};

VezivuvEndGamesFailurePopup& AddFailurePopup(Object& parent);
} // namespace tov
