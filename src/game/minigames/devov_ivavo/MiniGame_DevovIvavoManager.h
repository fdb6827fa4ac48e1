#pragma once

#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoSettings.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoSoundManager.h"
#include "game/services/Singleton.h"

namespace tov
{
class Arena_UIFlashWarning;
class Camera;
} // namespace tov

namespace tov::ocean
{
class MiniGame_DevovIvavoLoader;
class MiniGame_DevovIvavoObject;
class MiniGame_DevovIvavoWaveController;

// Devov Ivavo: waves wash pairs of waste in, and matching them keeps the sea clean and a streak alive. Every few pairs
// the bin is emptied against the clock. This keeps the levels, the waves, the cleanliness and the streak.
class MiniGame_DevovIvavoManager : public Current<MiniGame_DevovIvavoManager>
{
public:
    static constexpr float FullCleanliness = 100;

    // A wall goes to where a line cast ahead from its limit meets the sea floor.
    struct Edge
    {
        Ref<Object> limit;
        Ref<Object> wall;
    };

    void StartGame();
    void MatchSuccess();
    void MatchError();
    void UpdateScore(int points);
    void PlaySFX(SoundsType type, float volume = 1) const { _soundManager.PlaySound(type, volume); }

    const MiniGame_DevovIvavoSettings& Config() const { return _configs.at(_currentConfigIndex); }
    float Cleanliness() const { return _cleanliness; }
    bool Started() const { return _started; }
    bool IsOnBinGameplay() const { return _isOnBinGameplay; }
    float RemainingTimeForStreak() const { return Config().StreakWindow(_currentStreak); }
    // How much of that window is left.
    float TimeRatioForStreak() const { return 1 - Clamp01(_elapsedSinceLastSuccess / RemainingTimeForStreak()); }

    Event<> OnGameStart;
    // With the streak, which is 0 for its first pair.
    Event<int> OnMatchSuccess;

    // The levels; play stays on the last.
    std::vector<MiniGame_DevovIvavoSettings> _configs;
    MiniGame_DevovIvavoSoundManager _soundManager;
    int _scorePerThunder = 1;
    Ref<MiniGame_DevovIvavoLoader> _loader;
    Ref<MiniGame_DevovIvavoWaveController> _waveController;
    Ref<Camera> _gameplayCamera;
    // Slides to the origin when play starts.
    Ref<Object> _bottomPart;
    Ref<Object> _objectParent;
    // Half the size of the rectangle about the objects' parent in which they appear.
    Vec2 _spawnArea;
    Edge _leftEdge;
    Edge _rightEdge;
    Edge _topEdge;
    // The band of the viewport in which objects float: narrower on wider screens, between these two ratios.
    float _objectTopLimitMinViewpoint = 0.78f;
    float _objectTopLimitMaxViewpoint = 0.88f;
    float _objectBotLimitMinViewpoint = 0.16f;
    float _objectBotLimitMaxViewpoint = 0.2f;
    float _objectLimitMinRatio = 0.35f;
    float _objectLimitMaxRatio = 0.75f;

private:
    // Its handles empty as the objects are destroyed or go into the bin.
    using Pair = std::array<Ref<MiniGame_DevovIvavoObject>, 2>;

    int CreationOrder() const override { return -1; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    bool IsMainPlayRunning() const;
    void PlaceWalls();
    void ScheduleSeagull();
    void DrainCleanliness();
    void ChangeCleanliness(float amount);
    void Wave(bool increaseWaveCount);
    void SpawnWaveObjects();
    void CleanObjects();
    void ForgetBrokenPairs();
    MiniGame_DevovIvavoObject& GenerateOceanObject(const std::string& templatePath);
    void CheckIfNextConfigReached(bool spawnWaveAllowed);
    void GoToNextConfig(bool spawnWaveAllowed);
    void StartBinGameplay();

    Ref<Arena_UIFlashWarning> _arenaUIFlashWarning;
    // The deck: the paths of the templates, in the order in which they come.
    std::vector<std::string> _oceanObjects;
    size_t _oceanObjectIndex = 0;
    std::vector<Pair> _oceanObjectInstances;
    size_t _currentConfigIndex = 0;
    int _currentStreak = 0;
    // The pairs since the bin was last emptied, and those of this level.
    int _matchCount = 0;
    int _currentConfigMatches = 0;
    // When this level's recent pairs were made, on the clock of the main play.
    std::vector<float> _matchTimes;
    float _elapsedOnMainGameplay = 0;
    float _elapsedSinceLastSuccess = 100;
    float _elapsedSinceLastWave = 0;
    int _waveCount = 0;
    float _cleanliness = FullCleanliness;
    bool _started = false;
    bool _isOnBinGameplay = false;
    // The next wave clears the sea first.
    bool _firstWaveOfLevel = true;
};
} // namespace tov::ocean
