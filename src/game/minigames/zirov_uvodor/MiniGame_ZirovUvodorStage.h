#pragma once

#include "core/Random.h"
#include "engine/scene/Template.h"

namespace tov::fruits
{
// One stage: its tree, its kinds of fruit, its goal and its pace.
struct MiniGame_ZirovUvodorStage
{
    float GetRandomWaitingTime() const { return random::Range(_minWaitingTimeToRespawn, _maxWaitingTimeToRespawn); }
    // The step that takes the music from the stage's first pitch to its highest by its last stop.
    float MusicIncreasePitch() const
    {
        return (_maxMusicStagePitch - _musicStagePitch) / static_cast<float>(std::max(_fruitToCollectToWin, 1));
    }

    // From 1 to 4 kinds, and at least as many targets.
    int _colorTypeCount = 0;
    int _initialTargetNumber = 0;
    int _fruitToCollectToWin = 0;
    // A tree whose children are hidden targets.
    Template _targetsHolderTemplate;
    // The seconds between two attempts to send a fruit.
    float _minWaitingTimeToRespawn = 0;
    float _maxWaitingTimeToRespawn = 0;
    // Factors of a fruit's speed: the stage's own, and the step and the cap of the combo's.
    float _initialFruitSpeed = 1;
    float _speedComboIncrease = 0.05f;
    float _maximumSpeedMultiplicator = 1.5f;
    float _musicStagePitch = 1;
    float _maxMusicStagePitch = 1;
};
} // namespace tov::fruits
