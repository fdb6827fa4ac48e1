/*
 * Turns reported match values into moving bars and a clock text. In a Multi match a new share goes
 * at once to the burst fill, while the main fill and the slider wait in a delayed call that each
 * further report restarts. The clock is not pushed but read from Arena_Progression on update.
 */
#include "game/arena/hud/MiniGame_ProgressionDisplay.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Slider.h"
#include "game/arena/match/Arena_Progression.h"

namespace tov
{
void MiniGame_MultiProgressionDisplay::OnCreate()
{
    _slider->SetValue(0.5f);
    _multiProgressionFillImage->_fillAmount = 0.5f;
    _multiProgressionBurstScoreFillImage->_fillAmount = 0.5f;
}

void MiniGame_MultiProgressionDisplay::ValueUpdated(float value)
{
    value = Clamp01(value);
    tween::Kill(*_multiProgressionBurstScoreFillImage);
    tween::FillTo(*_multiProgressionBurstScoreFillImage, value, 0.2f);
    // Dropping the earlier wait lets a burst move the bar once: 0.6 and then 0.7 half a second
    // later end in a single move to 0.7.
    _delayedFill.Stop();
    _delayedFill = After(1, [this, value] { MoveBar(value); });
}

void MiniGame_MultiProgressionDisplay::MoveBar(float value)
{
    tween::FillTo(*_multiProgressionFillImage, value, 0.1f);
    tween::Number(*_slider, _slider->Value(), value, 0.1f, [&slider = *_slider](float now) { slider.SetValue(now); });
}

void MiniGame_MultiProgressionDisplay::OnUpdate()
{
    if (!_multitimerText)
        return;
    // Holds the clock at 00:00 once the timer runs below zero; 125.9 shows as 02:05.
    const int seconds = std::max(static_cast<int>(Arena_Progression::Instance()->CurrentTimer()), 0);
    _multitimerText->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void MiniGame_EnergyProgressionDisplay::OnCreate()
{
    _fillImage->_fillAmount = 0;
}

void MiniGame_EnergyProgressionDisplay::ValueUpdated(float newValue, float maxValue, bool forcedValue)
{
    const float share = Clamp01(newValue / maxValue);
    // With 0.4 shown, an unforced 0.3 leaves the gauge at 0.4, and a forced one lowers it.
    _shownShare = forcedValue ? share : std::max(share, _shownShare);
    tween::Kill(*_fillImage);
    tween::FillTo(*_fillImage, _shownShare, 0.2f);
}
} // namespace tov
