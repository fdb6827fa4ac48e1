/*
 * Flashes an image by moving its alpha in a routine, once or in a loop. Events of the match choose
 * between the two and stop the flash at the end. All flashes share one routine handle and one
 * stored set of length and alpha limits.
 */
#include "game/arena/hud/Arena_UIFlashWarning.h"

#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/arena/match/Arena_Progression.h"

namespace tov
{
void Arena_UIFlashWarning::OnCreate()
{
    _flashImage = GetObject().Require<Image>();
    _flashImage->_color.a = _startingAlpha;
}

void Arena_UIFlashWarning::OnEnable()
{
    // FlashWarning belongs to the progression's instance, so it is bound when the match starts;
    // the other two events are static and can be bound at once.
    ListenWhileEnabled(Arena_Progression::OnGameStart, [this] {
        ListenWhileEnabled(Arena_Progression::Instance()->FlashWarning, &Arena_UIFlashWarning::SelectFlashType);
    });
    ListenWhileEnabled(Arena_Progression::OnGameEnded, &Arena_UIFlashWarning::StopFlashLoop);
}

void Arena_UIFlashWarning::SetFlash(float secondsForOneFlash, float minAlpha, float maxAlpha)
{
    _secondsForOneFlash = std::max(secondsForOneFlash, 0.f);
    _minAlpha = Clamp01(minAlpha);
    _maxAlpha = Clamp01(maxAlpha);
}

void Arena_UIFlashWarning::SelectFlashType(bool loop)
{
    if (loop)
        StartFlashLoop(1.2f, _minAlpha, _maxAlpha);
    else
        Flash();
}

void Arena_UIFlashWarning::Flash()
{
    if (_secondsForOneFlash <= 0)
        return;
    // A running flash, loop included, gives way here, so that two routines do not fight over the
    // alpha.
    _flashRoutine.Stop();
    _flashRoutine = Start(FlashOnce(_secondsForOneFlash, _minAlpha, _maxAlpha));
}

void Arena_UIFlashWarning::StartFlashLoop()
{
    // The length must be above 0: FlashOnce would otherwise never wait for a frame, and
    // FlashForever would spin without end.
    if (_secondsForOneFlash > 0 && !IsFlashing())
        _flashRoutine = Start(FlashForever(_secondsForOneFlash, _minAlpha, _maxAlpha));
}

void Arena_UIFlashWarning::StartFlashLoop(float secondsForOneFlash, float minAlpha, float maxAlpha)
{
    if (_secondsForOneFlash <= 0)
        return;
    // The new values are stored even if a flash is running, but that routine keeps the ones it was
    // started with.
    SetFlash(secondsForOneFlash, minAlpha, maxAlpha);
    StartFlashLoop();
}

void Arena_UIFlashWarning::StopFlashLoop()
{
    _flashRoutine.Stop();
    // Stopping can catch the image in mid-flash, so its resting opacity is put back.
    _flashImage->_color.a = _startingAlpha;
}

Routine Arena_UIFlashWarning::FlashOnce(float seconds, float minAlpha, float maxAlpha)
{
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta())
    {
        // A triangle wave: over 0.6 seconds with alphas 0 and 0.7, it gives 0 at the start, 0.35
        // at 0.15 seconds and 0.7 at 0.3 seconds, then falls again.
        _flashImage->_color.a = Lerp(maxAlpha, minAlpha, std::abs(2 * elapsed / seconds - 1));
        co_await NextFrame();
    }
    // Frames seldom land exactly on the end, so the last alpha is set outright.
    _flashImage->_color.a = minAlpha;
}

Routine Arena_UIFlashWarning::FlashForever(float seconds, float minAlpha, float maxAlpha)
{
    while (true)
        co_await FlashOnce(seconds, minAlpha, maxAlpha);
}
} // namespace tov
