/*
 * Drives two image effects: a looping run of sprites, advanced by a routine, and a fill bar, moved
 * by a tween that each new amount or sprite replaces.
 */
#include "game/player/effects/ImageAnimations.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"

namespace tov
{
void ImageSequenceAnimator::OnEnable()
{
    if (_shouldStartWhenEnabled)
        StartAnimation();
}

void ImageSequenceAnimator::StartAnimation(std::function<void()> callBack)
{
    Start(Animate(std::move(callBack)));
}

Routine ImageSequenceAnimator::Animate(std::function<void()> callBack)
{
    while (true)
    {
        // Runs over a copy, because the array may be changed during the waits; a change shows from
        // the next round. At 6 frames a second, 12 sprites take 2 seconds before the rest.
        for (const SpritePtr& frame : std::vector(_spriteArray))
        {
            _myImage->SetSprite(frame);
            co_await Seconds(1 / _framesPerSecond);
        }
        co_await Seconds(_interval);
        if (callBack)
            callBack();
    }
}

void ImageSliderItem::SetNewFillAmount(float amount, bool shouldTweening)
{
    // Repeated calls with the same goal let the running tween finish instead of restarting it.
    if (shouldTweening && amount == _actualFillAmount)
        return;
    _animationFillAmount.Kill();
    if (!shouldTweening)
    {
        _sliderImage->_fillAmount = amount;
        return;
    }
    _actualFillAmount = amount;
    // Going from 0.8 to 0.3, the bar drops to 0 and grows to 0.3.
    if (amount < _sliderImage->_fillAmount)
        _sliderImage->_fillAmount = 0;
    _animationFillAmount = tween::FillTo(*_sliderImage, amount, _transitionDuration).SetEase(_easeAnimation);
}

void ImageSliderItem::SetNewSprite(SpritePtr sprite)
{
    _animationFillAmount.Kill();
    _sliderImage->SetSprite(std::move(sprite));
}
} // namespace tov
