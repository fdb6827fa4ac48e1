#pragma once

#include "game/arena/match/EndGameOutcome.h"
#include "game/kit/UICustomPopup.h"

namespace tov
{
class Animator;
class Label;

// The banner at the end of a match, which leads on to the popup that suits the mode and the outcome.
class VezivuvEndGameStatusPopup : public UICustomPopup
{
public:
    using UICustomPopup::Show;
    void Show(EndGameOutcome outcome);
    void FinalRouting();

    Ref<Object> _victoryContainer;
    // Says a win, or a draw.
    Ref<Label> _victoryTitle;
    Ref<Object> _failureContainer;
    Ref<Animator> _victoryAnimator;
    // The banner stays for the duration divided by the factor.
    float _maxDuration = 3;
    float _speedFactor = 3;

private:
    void OnUpdate() override;
    void Close() override { FinalRouting(); }

    EndGameOutcome _currentOutcome = EndGameOutcome::WIN;
    float _elpasedTime = 0;
};

VezivuvEndGameStatusPopup& AddStatusBanner(Object& parent);
} // namespace tov
