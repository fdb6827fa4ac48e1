/*
 * Runs the main play: waves bring pairs in, matches and errors reported by the matcher move
 * cleanliness, streak and level, and enough matches open the bin round. OnUpdate advances the
 * clocks just while IsMainPlayRunning holds, so a pause, a wave or a bin round freezes the drain
 * and the streak. Wave hands SpawnWaveObjects to the wave controller as a callback, and that
 * method clears the sea first when a level is new. Level changes go through
 * CheckIfNextConfigReached, whose argument decides whether they bring a wave of their own.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"

#include "core/Random.h"
#include "engine/animation/Tweens.h"
#include "engine/physics/Casts.h"
#include "engine/render/Camera.h"
#include "game/arena/duel/EnergyOffenseManager.h"
#include "game/arena/hud/Arena_UIFlashWarning.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoBinController.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoLoader.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObject.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectMatcher.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoWaveController.h"
#include "game/minigames/devov_ivavo/OceanDeck.h"

namespace tov::ocean
{
namespace
{
constexpr float WarningCleanliness = 25;

void PlaceWall(const MiniGame_DevovIvavoManager::Edge& edge, int axis)
{
    const auto hit = physics::CastRay({edge.limit->Position(), edge.limit->Forward()});
    if (!hit)
        return;
    Vec3 position = edge.wall->Position();
    // One axis is copied, so a side wall moves in x alone and the top wall in y; a ray that hits
    // nothing leaves the wall in place.
    position[axis] = hit->point[axis];
    edge.wall->SetPosition(position);
}
} // namespace

void MiniGame_DevovIvavoManager::OnCreate()
{
    BecomeInstance();
    _arenaUIFlashWarning = World::Get().Find<Arena_UIFlashWarning>();
    _oceanObjects = DealDeck(ListOceanObjects());
    if (const Ref<EnergyOffenseManager> duel = EnergyOffenseManager::Instance())
    {
        duel->OnGameInit.Add(*this, [this] { _gameplayCamera->SetEnabled(false); });
        duel->OnGameEnded.Add(*this, [this] { _gameplayCamera->SetEnabled(true); });
    }
}

void MiniGame_DevovIvavoManager::StartGame()
{
    // Must precede Wave, which returns without a wave until play has started.
    _started = true;
    PlaceWalls();
    tween::Move(*_bottomPart, Vec3(0), 1);
    Wave(false);
    OnGameStart.Raise();
    ScheduleSeagull();
}

void MiniGame_DevovIvavoManager::PlaceWalls()
{
    PlaceWall(_leftEdge, 0);
    PlaceWall(_rightEdge, 0);
    PlaceWall(_topEdge, 1);
}

void MiniGame_DevovIvavoManager::ScheduleSeagull()
{
    After(static_cast<float>(random::Range(60, 90)), [this] {
        PlaySFX(SoundsType::Seagull);
        ScheduleSeagull();
    });
}

void MiniGame_DevovIvavoManager::UpdateScore(int points)
{
    _loader->UpdateScore(points);
}

bool MiniGame_DevovIvavoManager::IsMainPlayRunning() const
{
    return _started && !_isOnBinGameplay && !MiniGame::GameInPause() && !_waveController->WaveStarted();
}

void MiniGame_DevovIvavoManager::OnUpdate()
{
    if (!IsMainPlayRunning())
        return;
    _elapsedOnMainGameplay += Time::Delta();
    _elapsedSinceLastSuccess += Time::Delta();
    _elapsedSinceLastWave += Time::Delta();
    DrainCleanliness();
    if (_elapsedSinceLastSuccess > RemainingTimeForStreak())
        _currentStreak = 0;
    if (_elapsedSinceLastWave > Config().WaveInterval(_waveCount))
        Wave(true);
    CheckIfNextConfigReached(true);
}

// An empty sea calls the next wave.
void MiniGame_DevovIvavoManager::OnFixedUpdate()
{
    // A pair that has lost one object no longer counts, so a sea holding just such leftovers is
    // empty too.
    const auto isAfloat = [](const Pair& pair) { return pair[0] && pair[1]; };
    if (IsMainPlayRunning() && std::ranges::none_of(_oceanObjectInstances, isAfloat))
        Wave(true);
}

void MiniGame_DevovIvavoManager::DrainCleanliness()
{
    if (_arenaUIFlashWarning && _cleanliness < WarningCleanliness)
        _arenaUIFlashWarning->StartFlashLoop();
    else if (_arenaUIFlashWarning)
        _arenaUIFlashWarning->StopFlashLoop();

    ChangeCleanliness(-Time::Delta() * Config().CleanlinessLossPerSecond);
    if (_cleanliness > 0)
        return;
    _cleanliness = FullCleanliness;
    UpdateScore(0);
}

void MiniGame_DevovIvavoManager::ChangeCleanliness(float amount)
{
    _cleanliness = std::clamp(_cleanliness + amount, 0.f, FullCleanliness);
}

void MiniGame_DevovIvavoManager::Wave(bool increaseWaveCount)
{
    // Checked first so that the wave uses the new level's settings. Passing false stops the level
    // change from calling Wave itself, which would start two waves.
    CheckIfNextConfigReached(false);
    if (!_started || _isOnBinGameplay)
        return;
    _waveController->StartWave(Bind<>(*this, &MiniGame_DevovIvavoManager::SpawnWaveObjects),
                               static_cast<int>(_currentConfigIndex) + 1);
    if (increaseWaveCount)
        ++_waveCount;
    _elapsedSinceLastWave = 0;
}

void MiniGame_DevovIvavoManager::SpawnWaveObjects()
{
    if (std::exchange(_firstWaveOfLevel, false))
        CleanObjects();
    ForgetBrokenPairs();
    for (int pair = 0; pair < Config().StartingPairCount; ++pair)
    {
        // Counted in objects: with a maximum of 10, five pairs stop the spawning.
        if (_oceanObjects.empty() || 2 * std::ssize(_oceanObjectInstances) >= Config().MaxObjectOnScene)
            return;
        // The index is raised before use and kept across waves: a deck of three gives 1, 2, 0, 1
        // and so on.
        const std::string& path = _oceanObjects[++_oceanObjectIndex % _oceanObjects.size()];
        _oceanObjectInstances.push_back({GenerateOceanObject(path), GenerateOceanObject(path)});
    }
}

void MiniGame_DevovIvavoManager::CleanObjects()
{
    // The matcher lets go first, so none of its routines resumes with objects destroyed below.
    MiniGame_DevovIvavoObjectMatcher::Instance()->Refresh();
    // All of them: where a kind floats twice, a match across its two pairs leaves two objects that no pair holds.
    _objectParent->DestroyChildren();
}

void MiniGame_DevovIvavoManager::ForgetBrokenPairs()
{
    std::erase_if(_oceanObjectInstances, [](const Pair& pair) { return !pair[0] || !pair[1]; });
}

MiniGame_DevovIvavoObject& MiniGame_DevovIvavoManager::GenerateOceanObject(const std::string& templatePath)
{
    // 0 at the narrow ratio, 1 at the wide one. An aspect of 0.55 gives 0.5 and, with the default
    // limits, a band from 0.18 to 0.83; the top limit falls as the bottom one rises.
    const float width = InverseLerp(_objectLimitMinRatio, _objectLimitMaxRatio, _gameplayCamera->Aspect());
    auto& floating = Instantiate<MiniGame_DevovIvavoObject>(Templates::Get().Find(templatePath), *_objectParent);
    floating.Initialize(Lerp(_objectBotLimitMinViewpoint, _objectBotLimitMaxViewpoint, width),
                        Lerp(_objectTopLimitMaxViewpoint, _objectTopLimitMinViewpoint, width), templatePath,
                        *_gameplayCamera);
    floating.GetObject()
        .SetLocalPosition({random::Range(-_spawnArea.x, _spawnArea.x), random::Range(-_spawnArea.y, _spawnArea.y), 0})
        .SetLocalEuler(Random::Shared().InSphere() * 360.f);
    return floating;
}

void MiniGame_DevovIvavoManager::MatchSuccess()
{
    // Compared before the timer is reset. A first pair raises 0, a second within the window raises
    // 1; the timer's starting value of 100 seconds keeps the first pair outside a shorter window.
    if (_elapsedSinceLastSuccess < RemainingTimeForStreak())
        ++_currentStreak;
    OnMatchSuccess.Raise(_currentStreak);
    _elapsedSinceLastSuccess = 0;
    ChangeCleanliness(Config().CleanlinessPerGoodPair);

    // Recorded before the bin round can start, since StartBinGameplay uses both figures to check
    // for a new level.
    ++_currentConfigMatches;
    _matchTimes.push_back(_elapsedOnMainGameplay);
    if (++_matchCount % 3 == 0)
        ShowWord(WordType::WIN);
    if (_matchCount >= Config().MatchesBeforeEmptyingBin)
        StartBinGameplay();
    PlaySFX(SoundsType::Good_match, 0.7f);
}

void MiniGame_DevovIvavoManager::MatchError()
{
    ChangeCleanliness(Config().CleanlinessPerWrongPair);
    PlaySFX(SoundsType::Wrong_match);
}

void MiniGame_DevovIvavoManager::CheckIfNextConfigReached(bool spawnWaveAllowed)
{
    const MiniGame_DevovIvavoSettings& level = Config();
    // Drops matches older than the period, so the rate test below works on a sliding window: with
    // a period of 20, a match made at 5 goes once the clock passes 25.
    std::erase_if(_matchTimes,
                  [&](float time) { return _elapsedOnMainGameplay - time > level.RequireDoneRateForNexLevelPeriod; });
    if (static_cast<float>(_currentConfigMatches) >= level.RequiredDoneForNextLevel ||
        static_cast<float>(_matchTimes.size()) >= level.RequireDoneRateForNexLevel)
        GoToNextConfig(spawnWaveAllowed);
}

void MiniGame_DevovIvavoManager::GoToNextConfig(bool spawnWaveAllowed)
{
    if (_currentConfigIndex + 1 >= _configs.size())
        return;
    _currentConfigMatches = 0;
    _matchTimes.clear();
    ++_currentConfigIndex;
    log::Info("DevovIvavoManager going to next config {}.", _currentConfigIndex + 1);
    _firstWaveOfLevel = true;
    if (spawnWaveAllowed)
        Wave(true);
}

void MiniGame_DevovIvavoManager::StartBinGameplay()
{
    // Must come before the flag is set, because Wave refuses to start during a bin round and the
    // new level's first wave would be put off.
    CheckIfNextConfigReached(true);
    _isOnBinGameplay = true;
    _matchCount = 0;
    MiniGame_DevovIvavoBinController::Instance()->StartBinGameplay(Bind<>(*this, [this] {
        _isOnBinGameplay = false;
        ForgetBrokenPairs();
    }));
}
} // namespace tov::ocean
