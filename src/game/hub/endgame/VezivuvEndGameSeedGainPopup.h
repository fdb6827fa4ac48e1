#pragma once

#include "game/kit/UICustomPopup.h"

namespace tov
{
class Animator;
class Label;
class MatchResultCard;

// After a win or a draw: the mascot cheers as a seed springs from its safe.
class VezivuvEndGameSeedGainPopup : public UICustomPopup
{
public:
    void Show(bool skipAnimation = false) override;
    void Close() override;

    Ref<Animator> _racoonAnimator;
    // The score and the rewards of the match.
    Ref<MatchResultCard> _result;
    Ref<Animator> _safeAnimator;
    Ref<Animator> _seedAnimator;
    // The hub's note on how the match ended, or else a word on what the seeds are for.
    Ref<Label> _text;
    // Set before it shows: a draw is told as one, and not as a win.
    Ref<Label> _title;
    bool _isDraw = false;

private:
    void OpenAnimationDone() override;
};

VezivuvEndGameSeedGainPopup& AddSeedGainPopup(Object& parent);
} // namespace tov
