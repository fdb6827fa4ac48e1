/*
 * Drives the flight from loading to outcome. The load event leads to Initialize, which prepares
 * the display and builds the row of hoops; the first tap then runs StartGame and StartLevel. At
 * the end, Challenge builds the next level and flies on without a new start, while Solo goes to
 * GameOver. The flags gameStarted, gamePaused and gameOver together decide whether taps reach the
 * bee.
 */
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

#include "core/Log.h"
#include "engine/animation/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/minigames/vaz_urudeda/world/HoopRow.h"
#include "game/services/Audio_Manager.h"
#include "platform/Platform.h"

namespace tov::flyer
{
namespace
{
constexpr float SuperShieldSeconds = 20;

// Must be started after Play, since it destroys the object as soon as it finds the source silent.
// A looping sound keeps its object until something stops it.
Routine DestroyWhenSilent(Ref<AudioSource> source)
{
    while (source->IsPlaying())
        co_await NextFrame();
    source->GetObject().Destroy();
}
} // namespace

void MiniGames_VazUrudedaManager::OnEnable()
{
    // The bee hangs still until StartGame releases it.
    player->SetFrozen(true);
    ListenWhileEnabled(levelsLoadedEvent, &MiniGames_VazUrudedaManager::Initialize);
}

void MiniGames_VazUrudedaManager::OnStart()
{
    if (!debugMode)
        return;
    // One level or none means Solo, two or more mean Challenge. The mode is set before the event
    // because Initialize reads it.
    currentMode = levelsToLoad.size() < 2 ? GameMode::Solo : GameMode::Challenge;
    levelsLoadedEvent.Raise();
    canStartGame = true;
}

void MiniGames_VazUrudedaManager::OnUpdate()
{
    if (debugMode)
        ShowDebugHud();

    Vec3 view = cameraContainer->Position();
    // Only x follows the bee, so its rises and falls do not move the view.
    view.x = player->GetObject().Position().x + cameraXoffset;
    cameraContainer->SetPosition(view);

    if (InGame())
        CheckEarthquake();
    ReadTouch();
}

void MiniGames_VazUrudedaManager::ShowDebugHud()
{
    debugHUD->SetActive(true);
    debugLivesTxt->SetText(fmt::format("Lives : {}", lives));
    debugCurrentHoopTxt->SetText(fmt::format("Current Hoop : {}", currentHoopNbInLevel));
    debugTotalBuzzTxt->SetText(fmt::format("Total Bzz : {}", allBuzzingDuringLevel));
    debugMaxBuzzTxt->SetText(fmt::format("Max Bzz : {}", maxBuzzingDuringLevel));
    debugScore->SetText(fmt::format("Score : {}", score)).GetObject().SetActive(currentMode == GameMode::Challenge);
}

// Follows the first touch only. A quick second tap may show up as a higher tapCount on a touch
// already under way, without a new Began, so the taps answered so far are counted in
// tapsRegistered.
void MiniGames_VazUrudedaManager::ReadTouch()
{
    if (Input::Get().Touches().empty())
        return;

    const Touch& touch = Input::Get().Touches().front();
    if (touch.phase == TouchPhase::Began)
    {
        log::Info("Begin Tap");
        // The quick taps before this one have had their flaps.
        tapsRegistered = touch.tapCount;
        Tap();
    }
    else if (touch.IsOver())
        tapsRegistered = 0;
    else if (tapsRegistered > 0 && touch.tapCount > tapsRegistered)
    {
        // After a Began with tapCount 1, a later tapCount of 2 gives one more flap. The count goes
        // up by one per frame, so a jump from 1 to 3 is answered over two frames if the touch
        // lasts.
        log::Warning("Double tap ");
        ++tapsRegistered;
        Tap();
    }
}

void MiniGames_VazUrudedaManager::Initialize()
{
    log::Info("Initialize()");
    hudBottomBar->GetObject().SetActive(false);
    hudTopBar->SetActive(false);
    // Only PrepareSolo hands out bonuses, so Challenge keeps these at zero.
    bonusShieldNb = bonusBuzzingNb = bonusRetryNb = 0;

    if (currentMode != GameMode::Solo && currentMode != GameMode::Challenge)
        log::Error("Can't find current game mode");
    if (HasLevel())
    {
        if (currentMode == GameMode::Solo)
            PrepareSolo();
        InitializeLevel();
    }
    else
        log::Error("Vaz Urudeda has no level to play");
    // Raised even without a level, because the loading screen waits for it.
    levelInitializedEvent.Raise();
}

void MiniGames_VazUrudedaManager::PrepareSolo()
{
    hudTopBar->SetActive(true);
    lifeUI->InitializeLife(static_cast<float>(Level().startLives));
    ShowHoopsLeft();
    objTotalBuzzUIText->SetText(std::to_string(Level().objectiveTotalBuzz));
    objMaxBuzzUIText->SetText(std::to_string(Level().objectiveMaxBuzz));
    // Without a streak goal there is nothing to mark as unfinished.
    objMaxBuzzNotCompleted->SetActive(Level().objectiveMaxBuzz > 0);

    bonusShieldNb = Level().bonusShieldNb;
    bonusBuzzingNb = Level().bonusBuzzingNb;
    bonusRetryNb = Level().bonusRetryNb;

    objectivesPopup->GetObject().SetActive(true);
    objectivesPopup->Initialize();
    hudBottomBar->GetObject().SetActive(!debugMode);
    hudBottomBar->Initialize();
}

void MiniGames_VazUrudedaManager::InitializeLevel()
{
    log::Info("InitializeLevel()");
    DrawLevelEffect();
    willEarthquakeInLevel = Roll(Level().earthquakeChance);
    ShowTheme();
    hoopsParent->DestroyChildren();

    // A faulty level gets no hoops. CurrentHoop then stays empty, AwaitsFirstTap stays false and
    // the first tap starts nothing.
    if (const auto fault = Level().Fault())
    {
        log::Error("Vaz Urudeda level {} cannot be built: {}", Level().levelNumber, *fault);
        return;
    }
    GenerateLevelHoops(*this);
    // Fault has ruled out fewer than 2 hoops, so there is a first one.
    allHoopsInLevel.front()->isCurrent = true;
}

void MiniGames_VazUrudedaManager::ShowTheme()
{
    // Every row is hidden first, so the rows of the previous level's theme do not linger. An
    // unknown background leaves them all hidden.
    for (Object* row : backgroundsParent->Children())
        row->SetActive(false);
    if (const auto theme = themeBackgrounds.find(Level().background); theme != themeBackgrounds.end())
    {
        for (const Ref<Object>& row : theme->second)
            row->SetActive(true);
    }
    else
        log::Error("Unkown background selected");

    for (auto* selector : level->GetAllInChildren<MiniGames_VazUrudedaBackgroundSelector>())
        selector->Initialize();
    skyBackground->Initialize();
    for (auto* pool : level->GetAllInChildren<MiniGames_VazUrudedaBackgroundPool>())
        pool->ResetWidth();
}

// The tap that starts the game also flaps: StartGame sets gameStarted, so InGame can already be
// true on the next test.
void MiniGames_VazUrudedaManager::Tap()
{
    if (AwaitsFirstTap())
        StartGame();
    if (InGame())
        player->Push();
}

void MiniGames_VazUrudedaManager::StartGame()
{
    log::Info("StartGame()");
    gameStarted = true;
    PlayAudioClip(startingSFX);
    PlayAudioClip(BGSLoop, true);
    player->SetFrozen(false);
    // Lives are filled here and not in StartLevel, so in Challenge they carry over from one level
    // to the next.
    lives = Level().startLives;
    lifeUI->InitializeLife(static_cast<float>(lives));
    StartLevel();
}

void MiniGames_VazUrudedaManager::StartLevel()
{
    log::Info("StartLevel()");
    if (Roll(Level().superShieldChance))
        player->StartSuperShield(SuperShieldSeconds);
    PlanEarthquake();
    StartLevelEffect();
    OpenEndHoopIfEarned();
}

void MiniGames_VazUrudedaManager::SetHeld(bool isHeld)
{
    // Set before the calls below because ResumeGame tests it. Before the first tap both calls do
    // nothing, and the flag alone keeps the game from starting.
    _isHeld = isHeld;
    if (isHeld)
        PauseGame();
    else
        ResumeGame();
}

void MiniGames_VazUrudedaManager::PauseGame()
{
    if (!gameStarted)
        return;
    log::Info("PauseGame()");
    player->SetFrozen(true);
    gamePaused = true;
}

void MiniGames_VazUrudedaManager::ResumeGame()
{
    // Each reason to stay frozen is tested again, so letting go of the hold while a popup is open
    // changes nothing; ResumeGame has to be called again once the popup has closed.
    if (!gameStarted || _isHeld || bonusUI->GetObject().IsActive() || outOfLivesPopup->GetObject().IsActive())
        return;
    log::Info("ResumeGame()");
    player->SetFrozen(false);
    gamePaused = false;
    // Gives the bee the same push as a tap, so that it does not resume with a plain fall.
    player->Push();
}

void MiniGames_VazUrudedaManager::GenerateForeground()
{
    foreground->GetObject().SetActive(true);
    foreground->StartTransition();
}

void MiniGames_VazUrudedaManager::EndGame(bool forceLose)
{
    endReached = true;
    if (currentMode == GameMode::Challenge)
    {
        log::Info("Stage end");
        Start(EndReached(forceLose));
    }
    else
        GameOver(forceLose);
}

Routine MiniGames_VazUrudedaManager::EndReached(bool forceLose)
{
    if (currentMode == GameMode::Solo)
        player->HalfPush();
    co_await Seconds(0.5);
    log::Info("currentHoopNbInLevel: {} / maxBuzz: {} / totalBuzz: {}", currentHoopNbInLevel, maxBuzzingDuringGame,
              allBuzzingDuringGame);

    // Unmet objectives lose the game even when the end was reached without forceLose, and in
    // Challenge too.
    if (forceLose || !AreObjectivesMet())
        loseGameEvent.Raise();
    else if (currentMode == GameMode::Challenge)
    {
        // The index stops at the last level, which then repeats: with 3 levels it goes 0, 1, 2, 2.
        currentLevel = std::min(currentLevel + 1, static_cast<int>(levelsToLoad.size()) - 1);
        // The reset must come first, as it clears the hoop list and the effect flags that
        // InitializeLevel fills anew. StartLevel is used instead of StartGame, so the lives and
        // the opening sounds are not started over.
        ResetLevelValues();
        InitializeLevel();
        StartLevel();
    }
    else
    {
        player->Push();
        // With the half second above, the win is raised 1.05 seconds after this routine begins.
        co_await Seconds(0.55);
        winGameEvent.Raise();
    }
}

// Leaves the running streak, the game totals, the score and the lives alone, so they survive a
// change of level in Challenge.
void MiniGames_VazUrudedaManager::ResetLevelValues()
{
    allHoopsInLevel.clear();
    currentHoopNbInLevel = 0;
    willEarthquakeInLevel = isEarthquake = earthquakeDone = endReached = false;
    isGravityInverted = isLightGravity = isHeavyGravity = isSpeedUp = isSlowedDown = false;
    player->RestoreStartValues();
    earthquakeHoop = 0;
    earthquakeAlert->SetActive(false);
    maxBuzzingDuringLevel = allBuzzingDuringLevel = 0;
}

void MiniGames_VazUrudedaManager::ResetGameValues()
{
    canStartGame = gameStarted = gameOver = retryBonus = false;
    scoreInHoops = score = lives = 0;
    lifeUI->InitializeLife(0);
    buzzingLevel = maxBuzzingDuringGame = allBuzzingDuringGame = 0;
    ResetLevelValues();
}

void MiniGames_VazUrudedaManager::PlayAudioClip(const std::string& clip, bool loop)
{
    // Each call gets an object of its own, so sounds can overlap.
    auto& source = audioParent->AddChild("SFX : " + clip).Add<AudioSource>();
    source._loop = loop;
    // Loops follow the master volume setting and single sounds the effects setting; either is 1 if
    // nothing is stored.
    source._volume =
        platform::Prefs().GetFloat(loop ? Audio_Manager::MasterVolumeKey : Audio_Manager::SoundsVolumeKey, 1);
    source.Play(Audio_Manager::Effect(clip));
    Start(DestroyWhenSilent(source));
}

void MiniGames_VazUrudedaManager::ShakeCamera(float seconds, float strength)
{
    // With a shakeReach of 0.3, a strength of 2 gives a reach of 0.6. It acts on the camera's
    // object because OnUpdate rewrites the container's position every frame.
    tween::ShakePosition(gameCamera->GetObject(), strength * shakeReach, seconds);
}
} // namespace tov::flyer
