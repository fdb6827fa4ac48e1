#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Image;
class Label;
class SpriteRenderer;
class Timer;
class WorldText;

// Shows a countdown as a text and an arc, once a second while it is shown. On the island it also pauses while its
// icon is out of sight; its check of the timer is what notices the end while it is shown.
class TimerDisplay : public Component
{
public:
    // Starts showing the timer, if the owner wants it computed.
    void Initialize(Timer& timer);
    void ShowTimer();
    void HideTimer();
    void StartRoutineOnBecameVisible();
    void StopRoutineOnBecameInvisible();
    bool IsShowing() const { return static_cast<bool>(_timerRoutine); }

    // A panel's countdown ignores the visibility of the island's icon.
    bool _is2DUIElement = false;
    Ref<Label> _countDownText;
    Ref<WorldText> _countDownWorldText;
    // The arc: a sprite's on the island, an image's fill in a panel.
    Ref<SpriteRenderer> _timerProgressionSprite;
    Ref<Image> _timerProgressionImage;
    Ref<Object> _timerBackground;
    // The owner wants the countdown to run.
    bool ShouldComputeTimer = false;

private:
    void OnEnable() override { StartRoutine(); }
    void OnDisable() override { StopRoutine(); }

    void StartRoutine();
    void StopRoutine();
    Routine Refresh();
    void Show(double remainingSeconds);
    void SetPartsActive(bool active);

    bool _isInitialized = false;
    Ref<Timer> _timer;
    RoutineHandle _timerRoutine;
};
} // namespace tov
