/*
 * Opens and closes a popup by switching its canvas object and running tweens on the panel and the
 * close button. _isDisplayed changes at once, whereas _isFullyOpened waits for the opening tweens
 * unless they are skipped. Show and Hide return early when the popup is already in the state asked
 * for.
 */
#include "game/kit/UICustomPopup.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/controls/Button.h"

namespace tov
{
void UICustomPopup::OnCreate()
{
    // Hide does nothing to a popup that is not displayed, so the flag is raised for this first
    // call to run through.
    _isDisplayed = true;
    Hide(true);
    _closeButton->Clicked.Add(*this, &UICustomPopup::Close);
}

void UICustomPopup::Show(bool skipAnimation)
{
    if (_isDisplayed)
        return;
    _canvas->GetObject().SetActive(true);
    _isDisplayed = _canvasGroup->_interactable = _canvasGroup->_blocksRays = true;
    if (!skipAnimation)
        return OpenAnimation();
    SkipAnimation();
    _isFullyOpened = true;
}

void UICustomPopup::Hide(bool skipAnimation)
{
    if (!_isDisplayed)
        return;
    _isDisplayed = _isFullyOpened = _canvasGroup->_interactable = _canvasGroup->_blocksRays = false;
    if (!skipAnimation)
        return CloseAnimation();
    SkipAnimation();
    DisableCanvas();
}

void UICustomPopup::OpenAnimation()
{
    StopTweens();
    tween::Fade(*_canvasGroup, 1, TweenAlphaDuration).From(0.f);
    tween::Scale(_canvasGroup->GetObject(), 1, TweenScaleDuration).From(0.f).SetEase(Ease::OutBack);
    // The button waits until the panel has grown, so the popup counts as fully opened after 0.3 +
    // 0.15 = 0.45 s.
    tween::Scale(_closeButton->GetObject(), 1, TweenScaleDuration / 2)
        .From(0.f)
        .SetDelay(TweenScaleDuration)
        .SetEase(Ease::OutBack)
        .OnComplete(*this, &UICustomPopup::OpenAnimationDone);
}

void UICustomPopup::CloseAnimation()
{
    StopTweens();
    tween::Fade(*_canvasGroup, 0, TweenAlphaDuration).From(1.f);
    tween::Scale(_canvasGroup->GetObject(), 0, TweenScaleDuration).From(1.f).SetEase(Ease::InBack);
    tween::Scale(_closeButton->GetObject(), 0, TweenScaleDuration / 2)
        .From(1.f)
        .SetEase(Ease::InBack)
        .OnComplete(*this, &UICustomPopup::CloseAnimationDone);
}

void UICustomPopup::DisableCanvas()
{
    _canvas->GetObject().SetActive(false);
}

void UICustomPopup::StopTweens()
{
    tween::Kill(*_canvasGroup);
    tween::Kill(_canvasGroup->GetObject());
    tween::Kill(_closeButton->GetObject());
}

void UICustomPopup::SkipAnimation()
{
    // Hide comes here too, so a popup hidden at once rests at full size and opacity. That does no
    // harm to a later opening, whose tweens set their own start values with From.
    StopTweens();
    _canvasGroup->_opacity = 1;
    _canvasGroup->GetObject().SetScale(1);
    _closeButton->GetObject().SetScale(1);
}
} // namespace tov
