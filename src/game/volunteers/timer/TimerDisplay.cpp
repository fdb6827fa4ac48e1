/*
 * Draws a Timer's countdown from a routine that checks it, updates the text and arc, and sleeps a
 * second. The routine runs only while the owner's ShouldComputeTimer, a given timer that is
 * running and a live component all hold. Enabling, disabling and visibility changes start and stop
 * it. Once the timer is over, the routine clears the owner's flag, so both that flag and
 * Initialize are needed for the next countdown.
 */
#include "game/volunteers/timer/TimerDisplay.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldText.h"
#include "game/volunteers/timer/Timer.h"

namespace tov
{
void TimerDisplay::Initialize(Timer& timer)
{
    _timer = timer;
    // Stopping may clear _isInitialized, so the flag is set after it; a routine left in place
    // would make StartRoutine do nothing.
    StopRoutine();
    _isInitialized = true;
    StartRoutine();
}

void TimerDisplay::ShowTimer()
{
    SetPartsActive(true);
}

void TimerDisplay::HideTimer()
{
    SetPartsActive(false);
}

void TimerDisplay::SetPartsActive(bool active)
{
    // Parts are optional: those not assigned become null here and are skipped below.
    Object* parts[] = {_timerBackground.Get(), _countDownText ? &_countDownText->GetObject() : nullptr,
                       _countDownWorldText ? &_countDownWorldText->GetObject() : nullptr,
                       _timerProgressionSprite ? &_timerProgressionSprite->GetObject() : nullptr,
                       _timerProgressionImage ? &_timerProgressionImage->GetObject() : nullptr};
    for (Object* part : parts)
        if (part)
            part->SetActive(active);
}

void TimerDisplay::StartRoutineOnBecameVisible()
{
    if (!_is2DUIElement)
        StartRoutine();
}

void TimerDisplay::StopRoutineOnBecameInvisible()
{
    if (!_is2DUIElement)
        StopRoutine();
}

void TimerDisplay::StartRoutine()
{
    // A timer that stopped has nothing more to show, and a new one is to be given.
    if (_timerRoutine || !ShouldComputeTimer || !_isInitialized || !IsLive() || !_timer || !_timer->IsTimerRunning())
        return;
    _timerRoutine = Start(Refresh(), "Countdown");
}

void TimerDisplay::StopRoutine()
{
    if (!_timerRoutine || !_isInitialized)
        return;
    _timerRoutine.Stop();
    // The empty handle is what lets StartRoutine run again and IsShowing() turn false.
    _timerRoutine = {};
    if (_timer && _timer->IsTimerEnded())
        _isInitialized = false;
}

Routine TimerDisplay::Refresh()
{
    while (true)
    {
        if (!_timer || _timer->IsTimerEnded() || !_timer->IsTimerRunning())
        {
            ShouldComputeTimer = false;
            _isInitialized = false;
            // The routine ends by itself here, without StopRoutine, so it must drop its own
            // handle.
            _timerRoutine = {};
            co_return;
        }
        // This check may raise the timer's end; the final text then stays until the next pass, a
        // second later, finds the timer stopped.
        Show(_timer->GetRemaingTimeAndCheckIfEnded());
        co_await Seconds(1);
    }
}

void TimerDisplay::Show(double remainingSeconds)
{
    if (!_timer)
        return;
    const std::string text = _timer->GetTimerText(remainingSeconds);
    if (_countDownText)
        _countDownText->SetText(text);
    if (_countDownWorldText)
        _countDownWorldText->SetText(text);
    const double total = _timer->TotalTimeSpan();
    // Cut to whole degrees: 33 seconds left of 100 give 118.8, so 118, and a fill of about 0.328.
    // A zero length gives an empty arc instead of a division by zero.
    const int degrees = total > 0 ? static_cast<int>(static_cast<float>(remainingSeconds / total) * 360) : 0;
    if (_timerProgressionSprite)
        _timerProgressionSprite->_arc = SpriteRenderer::Arc{.sweep = static_cast<float>(degrees)};
    if (_timerProgressionImage)
        _timerProgressionImage->_fillAmount = static_cast<float>(degrees) / 360;
}
} // namespace tov
