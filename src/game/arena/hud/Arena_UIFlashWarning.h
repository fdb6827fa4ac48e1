#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Image;

// Flashes the image on its object: once for each of the last seconds, and on and on when lives run low.
class Arena_UIFlashWarning : public Component
{
public:
    void Flash();
    // Neither form restarts a flash that is running.
    void StartFlashLoop();
    void StartFlashLoop(float secondsForOneFlash, float minAlpha, float maxAlpha);
    void StopFlashLoop();
    bool IsFlashing() const { return _flashRoutine.IsRunning(); }

    float SecondsForOneFlash() const { return _secondsForOneFlash; }
    float MinAlpha() const { return _minAlpha; }
    float MaxAlpha() const { return _maxAlpha; }
    void SetFlash(float secondsForOneFlash, float minAlpha, float maxAlpha);

    // The opacity at rest.
    float _startingAlpha = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    void SelectFlashType(bool loop);
    Routine FlashOnce(float seconds, float minAlpha, float maxAlpha);
    Routine FlashForever(float seconds, float minAlpha, float maxAlpha);

    float _secondsForOneFlash = 2;
    float _minAlpha = 0;
    float _maxAlpha = 1;
    Ref<Image> _flashImage;
    RoutineHandle _flashRoutine;
};
} // namespace tov
