#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace tov
{
class Image;

// Runs through a row of pictures, rests on the last, and begins again.
class ImageSequenceAnimator : public Component
{
public:
    // The callback runs at the end of every rest. Each start adds a loop, and stopping ends them all.
    void StartAnimation(std::function<void()> callBack = {});
    void StopAnimation() { StopRoutines(); }

    std::vector<SpritePtr> _spriteArray;
    Ref<Image> _myImage;
    float _framesPerSecond = 6;
    float _interval = 5;
    bool _shouldStartWhenEnabled = true;

private:
    void OnEnable() override;
    void OnDisable() override { StopAnimation(); }
    Routine Animate(std::function<void()> callBack);
};

// A bar that fills smoothly, and starts again from empty rather than shrink.
class ImageSliderItem : public Component
{
public:
    Ref<Image> SliderImage() const { return _sliderImage; }
    void SetNewFillAmount(float amount, bool shouldTweening);
    void SetNewSprite(SpritePtr sprite);

    Ref<Image> _sliderImage;
    float _transitionDuration = 0.3f;
    Ease _easeAnimation = Ease::OutQuad;

private:
    // The amount last tweened to.
    float _actualFillAmount = -1;
    Tween _animationFillAmount;
};
} // namespace tov
