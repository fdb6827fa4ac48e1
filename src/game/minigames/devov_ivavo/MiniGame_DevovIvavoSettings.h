#pragma once

#include <algorithm>

namespace tov::ocean
{
// One level. Times are in seconds, and cleanliness runs from 0 to 100.
struct MiniGame_DevovIvavoSettings
{
    float WaveInterval(int waveCount) const
    {
        return std::max(MinWaveRate, WaveRate - WaveRateDecreaseStep * static_cast<float>(waveCount));
    }
    // How long the next pair may take without ending the streak.
    float StreakWindow(int streak) const
    {
        return std::max(MinStreakRate, MaxStreakRate - StreakRateDecrease * static_cast<float>(streak));
    }

    // The pairs that each wave brings, while there is room for them.
    int StartingPairCount = 2;
    int MaxObjectOnScene = 90;
    float CleanlinessPerGoodPair = 0.1f;
    float CleanlinessPerWrongPair = -0.1f;
    float CleanlinessLossPerSecond = 1;
    float WaveRate = 10;
    float WaveRateDecreaseStep = 5;
    float MinWaveRate = 15;
    float BinGamePlayDuration = 5;
    int MatchesBeforeEmptyingBin = 10;
    int ThunderPerTrashEmptiedFromBin = 2;
    int PointForCompletelyEmptiedBin = 100;
    float MinStreakRate = 5;
    float StreakRateDecrease = 1;
    float MaxStreakRate = 10;
    // The level ends after this many pairs, or after the second number of them within the period.
    float RequiredDoneForNextLevel = 20;
    float RequireDoneRateForNexLevel = 20;
    float RequireDoneRateForNexLevelPeriod = 15;
};
} // namespace tov::ocean
