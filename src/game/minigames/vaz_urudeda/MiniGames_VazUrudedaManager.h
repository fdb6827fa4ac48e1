#pragma once

#include "core/Event.h"
#include "engine/scene/Component.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaConstants.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaLevelAsset.h"
#include "game/minigames/vaz_urudeda/hud/MiniGames_VazUrudedaBonusBar.h"
#include "game/minigames/vaz_urudeda/hud/MiniGames_VazUrudedaLifeHolder.h"
#include "game/minigames/vaz_urudeda/hud/MiniGames_VazUrudedaObjectivesUI.h"
#include "game/minigames/vaz_urudeda/scenery/MiniGames_VazUrudedaBackgroundPool.h"
#include "game/minigames/vaz_urudeda/world/MiniGames_VazUrudedaHoop.h"
#include "game/minigames/vaz_urudeda/world/MiniGames_VazUrudedaPlayer.h"
#include "game/minigames/vaz_urudeda/world/MiniGames_VazUrudedaTemplates.h"

namespace tov::flyer
{
// Runs the flying game: its levels, the flight, the lives and the outcome. It knows nothing of the arena or the
// database, and speaks to them through its events.
class MiniGames_VazUrudedaManager : public Component
{
public:
    const MiniGames_VazUrudedaLevelAsset& Level() const { return levelsToLoad.at(static_cast<size_t>(currentLevel)); }
    bool HasLevel() const { return currentLevel >= 0 && currentLevel < std::ssize(levelsToLoad); }
    // Empty while no level is built.
    Ref<MiniGames_VazUrudedaHoop> CurrentHoop() const;
    bool InGame() const { return gameStarted && !gamePaused && !gameOver; }
    bool AwaitsFirstTap() const { return !gameStarted && canStartGame && !_isHeld && CurrentHoop(); }
    bool AreObjectivesMet() const;

    // The flow of a game
    void RaiseLoadLevelEvent() { levelsLoadedEvent.Raise(); }
    void Tap();
    void PauseGame();
    // The bee stays frozen while a popup is open or the game is held.
    void ResumeGame();
    // For whatever covers the game from outside: it neither starts nor goes on until it is let go.
    void SetHeld(bool isHeld);
    // The match is over, so nothing more is offered or reported.
    void Close() { _isClosed = true; }
    void EndGame(bool forceLose);
    void GenerateForeground();
    void ResetLevelValues();
    void ResetGameValues();

    // Scoring
    void AddBuzz(int amount);
    void RecordBestStreak();
    void EndStreak();
    void AddPoints(int hoops);
    void MoveToNextHoop();
    void OpenEndHoopIfEarned();
    void ShowHoopsLeft();
    void ShowObjectiveMarks();
    void UpdateBuzzingText();

    // Lives and bonuses
    void LoseLife();
    void AddLife();
    void GameOver(bool forceLose);
    void ContinueGame(int newLives);
    void OpenBuyBonusPopup(BonusType type);
    void SlowDown(float seconds);

    void PlayAudioClip(const std::string& clip, bool loop = false);
    void ShakeCamera(float seconds, float strength);

    Event<> levelsLoadedEvent;
    Event<> levelInitializedEvent;
    Event<> loseGameEvent;
    Event<> winGameEvent;
    Event<> openBonusPopupEvent;
    // In Challenge: the points of a hoop, or 0 for a life lost.
    Event<int> updateScoreEvent;
    Event<BonusType> buyBonusEvent;
    Event<> openOutOfLivesPopupEvent;
    Event<> buyContinueEvent;
    Event<> confettisEvent;

    // Starts by itself on the levels it is given, and shows its counters.
    bool debugMode = false;
    bool debugGodMode = false;
    Ref<Object> debugHUD;
    Ref<Label> debugLivesTxt;
    Ref<Label> debugCurrentHoopTxt;
    Ref<Label> debugTotalBuzzTxt;
    Ref<Label> debugMaxBuzzTxt;
    Ref<Label> debugScore;

    GameMode currentMode = GameMode::None;
    MiniGames_VazUrudedaTemplates templates;
    std::vector<MiniGames_VazUrudedaLevelAsset> levelsToLoad;
    int currentLevel = 0;
    int scorePerHoop = 10;

    Ref<Object> cameraContainer;
    Ref<Camera> gameCamera;
    float cameraXoffset = 0;
    // How far a shake of strength 1 moves the camera.
    float shakeReach = 0.3f;
    Ref<MiniGames_VazUrudedaPlayer> player;

    Ref<Label> buzzingTxt;
    Ref<MiniGames_VazUrudedaOutOfLivesPopup> outOfLivesPopup;
    Ref<MiniGames_VazUrudedaObjectivesUI> objectivesPopup;
    Ref<Object> hudTopBar;
    Ref<MiniGames_VazUrudedaLifeHolder> lifeUI;
    Ref<Label> objTotalHoopsText;
    Ref<Label> objTotalBuzzUIText;
    Ref<Label> objMaxBuzzUIText;
    Ref<Object> objTotalBuzzCompleted;
    Ref<Object> objMaxBuzzCompleted;
    Ref<Object> objMaxBuzzNotCompleted;
    Ref<MiniGames_VazUrudedaBonusBar> hudBottomBar;
    Ref<MiniGames_VazUrudedaBonusUI> bonusUI;
    Ref<Object> tutorial1HUD;
    Ref<Object> tutorial2HUD;
    Ref<Object> tutorial3HUD;
    Ref<MiniGames_VazUrudedaTransitionForeground> foreground;

    // The alert that is shown when a level starts is that level's effect.
    Ref<Object> heavyGravityAlert;
    Ref<Object> lightGravityAlert;
    Ref<Object> invertedGravityAlert;
    Ref<Object> speedUpAlert;
    Ref<Object> earthquakeAlert;

    // By lane; entry 0 is no lane.
    std::vector<Ref<Object>> spawnPoints;
    std::vector<Ref<Object>> earthquakePoints;
    Ref<Object> level;
    Ref<Object> backgroundsParent;
    Ref<Object> hoopsParent;
    Ref<Object> audioParent;
    Ref<MiniGames_VazUrudedaBackgroundPool> topFloorPool;
    Ref<MiniGames_VazUrudedaBackgroundPool> bottomFloorPool;
    float endBounce = 0.9f;
    Ref<MiniGames_VazUrudedaBackgroundSelector> skyBackground;
    std::map<LevelBackgrounds, std::vector<Ref<Object>>> themeBackgrounds;

    std::string BGSLoop = "FlyerAmbience";
    std::string startingSFX = "FlyerStart";
    std::string jumpSFX = "FlyerFlap";
    std::string gameOverSFX = "FlyerCrash";

    std::vector<Ref<MiniGames_VazUrudedaHoop>> allHoopsInLevel;
    int scoreInHoops = 0;
    int score = 0;
    int currentHoopNbInLevel = 0;
    // The streak of clean passes, its best, and all the buzz gained.
    int buzzingLevel = 0;
    int maxBuzzingDuringGame = 0;
    int maxBuzzingDuringLevel = 0;
    int allBuzzingDuringGame = 0;
    int allBuzzingDuringLevel = 0;

    // Makes the next continue free.
    bool retryBonus = false;
    int bonusShieldNb = 0;
    int bonusBuzzingNb = 0;
    int bonusRetryNb = 0;
    int lives = 0;

    bool canStartGame = false;
    bool gameStarted = false;
    bool gamePaused = false;
    bool gameOver = false;
    bool endReached = false;
    int tapsRegistered = 0;

    bool isGravityInverted = false;
    bool isLightGravity = false;
    bool isHeavyGravity = false;
    bool isSpeedUp = false;
    bool isSlowedDown = false;
    bool willEarthquakeInLevel = false;
    bool isEarthquake = false;
    bool earthquakeDone = false;
    int earthquakeHoop = 0;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

    void Initialize();
    void PrepareSolo();
    void InitializeLevel();
    void ShowTheme();
    void StartGame();
    void StartLevel();
    Routine EndReached(bool forceLose);
    void ReadTouch();
    void ShowDebugHud();
    void OpenOutOfLivesPopup();

    void DrawLevelEffect();
    void StartLevelEffect();
    void ReapplyLevelEffects();
    void SpeedUp();
    void LightGravity();
    void HeavyGravity();
    void InvertGravity();
    void PlanEarthquake();
    void CheckEarthquake();
    void MoveGround(bool isQuaking, float seconds);

    bool _isHeld = false;
    bool _isClosed = false;
    RoutineHandle _slowDownEnd;
};
} // namespace tov::flyer
