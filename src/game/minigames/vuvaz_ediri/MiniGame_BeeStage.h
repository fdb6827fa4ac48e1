#pragma once

#include "core/Random.h"

namespace tov::bee
{
// One stage: its board, its honey target and its pace. Times are in seconds.
struct MiniGame_BeeStage
{
    float GetRandomApparitionSpeed() const
    {
        return random::Range(_maxApparitionSpeed, _initialApparitionSpeed) - _currentApparitionSpeed;
    }
    float GetRandomDisplayTime() const { return random::Range(_minDisplayTime, _maxDisplayTime); }
    float GetRandomBeeSpawningTime() const { return random::Range(_minBeeSpawningTime, _maxBeeSpawningTime); }
    int CellsInRow(int row) const { return row % 2 == 0 ? _evenCellsCount : _oddCellsCount; }

    // The last step may pass the cap, for one tap.
    void IncreaseApparitionSpeed()
    {
        const bool isBelowCap = _currentApparitionSpeed < _maxIncreaseSpeed;
        _currentApparitionSpeed = isBelowCap ? _currentApparitionSpeed + _speedIncrease : _maxIncreaseSpeed;
    }
    void ResetApparitionSpeed() { _currentApparitionSpeed = 0; }

    // The step that takes the music from the stage's first pitch to its highest as the pot fills.
    float PitchStep() const
    {
        return (_maxMusicStagePitch - _musicStagePitch) / static_cast<float>(std::max(_scoreToReachToSucceed, 1));
    }

    // The honey taps that fill the pot.
    int _scoreToReachToSucceed = 0;
    int _evenCellsCount = 5;
    int _oddCellsCount = 4;
    int _rawCount = 4;
    // The longest and the shortest wait between two cells.
    float _initialApparitionSpeed = 4;
    float _maxApparitionSpeed = 2;
    // What each honey tap takes off that wait, and the most that they take off together.
    float _speedIncrease = 0;
    float _maxIncreaseSpeed = 0;
    float _minDisplayTime = 1;
    float _maxDisplayTime = 2;
    float _minBeeSpawningTime = 5;
    float _maxBeeSpawningTime = 10;
    float _musicStagePitch = 1;
    float _maxMusicStagePitch = 1;
    // What the taps so far have taken off the wait.
    float _currentApparitionSpeed = 0;
};
} // namespace tov::bee
