/*
 * Runs the stages of the game. While _canRoutinesRun allows it, OnUpdate keeps one wait going for
 * the next cell and one for the next swarm; taps come back through RequestScore, which moves the
 * pot's count, the pace and the music together. The pot hears of this by events and, tapped when
 * full, calls LaunchMultiTap. From there the path is OnStageTransitionEnded, GoToNextLevel and
 * InitializeStage, which builds the next board. Taps have their own gate, _clickActivated, which a
 * duel closes.
 */
#include "game/minigames/vuvaz_ediri/MiniGame_Bee.h"

#include "game/arena/duel/EnergyOffenseManager.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/TutorialHandInstruction.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeeAnimal.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeeCell.h"
#include "game/services/Audio_Manager.h"

namespace tov::bee
{
namespace
{
constexpr int SwarmSize = 3;
}

void MiniGame_Bee::OnCreate()
{
    if (_instance)
    {
        // The first instance stays the one that Instance() returns. The second leaves before it
        // listens to anything.
        GetObject().Destroy();
        return;
    }
    _instance = this;
    Arena_Progression::OnGameEnded.Add(*this, [] { minigame::PrepareGeneralFailure(); });
}

void MiniGame_Bee::Subscriptions()
{
    MiniGame::Subscriptions();
    EnergyOffenseManager::Instance()->OnGameInit.Add(*this, [this] { _clickActivated = false; });
    EnergyOffenseManager::Instance()->OnGameEnded.Add(*this, [this] { _clickActivated = true; });
    GamePaused.Add(*this, &MiniGame_Bee::PauseBeeGame);
    GameResumed.Add(*this, &MiniGame_Bee::ResumBeeGame);
}

void MiniGame_Bee::Unsubscriptions()
{
    MiniGame::Unsubscriptions();
    // The duel manager may already be gone here, so it is checked, unlike in Subscriptions.
    if (const Ref<EnergyOffenseManager> duel = EnergyOffenseManager::Instance())
    {
        duel->OnGameInit.Remove(*this);
        duel->OnGameEnded.Remove(*this);
    }
    GamePaused.Remove(*this);
    GameResumed.Remove(*this);
}

void MiniGame_Bee::OnDisable()
{
    MiniGame::OnDisable();
    StopRoutines();
}

void MiniGame_Bee::LaunchGame()
{
    MiniGame::LaunchGame();
    minigame::UseArenaCamera(*UICanvas);
    InitializeStage();
    if (_goalCard)
        _goalCard->Open();
}

void MiniGame_Bee::StopGame()
{
    MiniGame::StopGame();
    OnStopGame.Raise();
}

void MiniGame_Bee::SetRoutinesRun(bool canRun)
{
    // Ignored in the pot phase: a resume would otherwise let swarms come over the cleared board.
    // InitializeStage works the flag out afresh from GameInPause.
    if (!_isHoneyPotMultiTapGameRunning)
        _canRoutinesRun = canRun;
}

void MiniGame_Bee::InitializeStage()
{
    _isHoneyPotMultiTapGameRunning = false;
    _currentStageScore = 0;
    BuildBoard();
    ResetStageValue();
    // A stage that begins under a duel or the settings waits for them to end.
    _canRoutinesRun = !GameInPause();
    _clickActivated = !EnergyOffenseManager::Instance()->IsRunning();
    OnStageInitialize.Raise();
}

void MiniGame_Bee::BuildBoard()
{
    _spawnedCells.clear();
    _cellHolder->DestroyChildren();
    // Rows alternate between the even and the odd count: with 4 and 3 cells in three rows, the
    // board has 4 + 3 + 4 = 11 cells.
    for (int rowIndex = 0; rowIndex < Stage()._rawCount; ++rowIndex)
    {
        Object& row = Instantiate(_horizontalCellHolderTemplate, *_cellHolder, "Row");
        for (int column = 0; column < Stage().CellsInRow(rowIndex); ++column)
        {
            auto& cell = Instantiate<MiniGame_BeeCell>(_cellObjectTemplate, row, "Cell");
            cell.Initialize(*this);
            _spawnedCells.push_back(cell);
        }
    }
}

void MiniGame_Bee::ResetStageValue()
{
    Stage().ResetApparitionSpeed();
    // OnStageTransitionEnded raises both numbers together until _stageIndex stops at the last
    // stage. If they start level, _currentStage is ahead only when that stage repeats, which then
    // begins at its highest pitch.
    SetMusicPitch(_currentStage > _stageIndex ? Stage()._maxMusicStagePitch : Stage()._musicStagePitch);
}

void MiniGame_Bee::IncreaseStageDifficulty()
{
    SetMusicPitch(std::min(ActualMusicPitch() + Stage().PitchStep(), Stage()._maxMusicStagePitch));
    Stage().IncreaseApparitionSpeed();
}

void MiniGame_Bee::OnUpdate()
{
    // This only keeps new waits from starting. One already under way goes on, so both routines
    // check _canRoutinesRun again when theirs ends.
    if (GameInPause() || !_canRoutinesRun)
        return;
    if (!_activation)
        _activation = Start(ActivationRoutine());
    if (!_swarm)
        _swarm = Start(BeeSpawnRoutine());
}

Routine MiniGame_Bee::ActivationRoutine()
{
    co_await Seconds(Stage().GetRandomApparitionSpeed());
    // Copied after the wait, so the draw is from the board as it is now. The list is empty once
    // the pot phase has begun, hence the check before Pick.
    std::vector<Ref<MiniGame_BeeCell>> idleCells = _spawnedCells;
    std::erase_if(idleCells, [](const Ref<MiniGame_BeeCell>& cell) { return cell->Activable(); });
    if (_canRoutinesRun && !idleCells.empty())
        random::Pick(idleCells)->Activate(Stage().GetRandomDisplayTime());
}

Routine MiniGame_Bee::BeeSpawnRoutine()
{
    co_await Seconds(Stage().GetRandomBeeSpawningTime());
    if (_canRoutinesRun)
        CreateBee();
}

void MiniGame_Bee::CreateBee(std::optional<Vec3> position)
{
    for (int bee = 0; bee < SwarmSize; ++bee)
        Instantiate<MiniGame_BeeAnimal>(_beeAnimalTemplate, *_beeAnimalSpawnerHolder, "Bee")
            .Initialize(*this, position);
}

Routine MiniGame_Bee::CancelRedCellBonus()
{
    _redCellCancel = true;
    co_await Seconds(5);
    _redCellCancel = false;
}

bool MiniGame_Bee::MayReportMistake()
{
    const Arena_Progression& match = *Arena_Progression::Instance();
    return Arena_MatchMaker::Instance()->OfflineGame() ? match.CurrentSoloLifeCount() > 0 : match.GameTimer > 0;
}

void MiniGame_Bee::RequestScore(int points, const std::vector<Vec3>& positions, bool resetScore)
{
    // The pot counts taps, not points: a honey tap worth 7 points adds 1. Taps on honey after the
    // pot is full still earn their points, but the count stays at the target.
    if (resetScore)
    {
        _currentStageScore = 0;
        ResetStageValue();
        StageScoreReset.Raise();
    }
    else
    {
        _currentStageScore = std::min(_currentStageScore + 1, ScoreToReachToSucceed());
        IncreaseStageDifficulty();
    }
    RequestScoreUpdate(points, positions);
    StageScoreUpdate.Raise(_currentStageScore);
}

void MiniGame_Bee::LaunchMultiTap()
{
    _clickActivated = false;
    // Set directly and before the cells pop out, so that honey running out meanwhile is no miss.
    _canRoutinesRun = false;
    _isHoneyPotMultiTapGameRunning = true;
    // The list is emptied first, since the cells destroy themselves when their pop ends and must
    // not be drawn again.
    for (const Ref<MiniGame_BeeCell>& cell : std::exchange(_spawnedCells, {}))
        cell->ToggleApparition(true);
    OnPotPhaseStarted.Raise();
}

void MiniGame_Bee::FillHoneyPotFull()
{
    _currentStageScore = ScoreToReachToSucceed();
    StageScoreUpdate.Raise(_currentStageScore);
}

void MiniGame_Bee::OnStageTransitionEnded()
{
    ++_currentStage;
    // With six stages the index stops at 5. It changes before GoToNextLevel starts, because
    // InitializeStage reads the new stage through it a second later.
    _stageIndex = std::min(_stageIndex + 1, static_cast<int>(_stageList.size()) - 1);
    Start(GoToNextLevel());
    if (TutorialHandInstruction::Instance())
        TutorialHandInstruction::Instance()->Hide();
    OnLevelSucceed.Raise();
}

Routine MiniGame_Bee::GoToNextLevel()
{
    StageCompleted();
    ShowWord(WordType::COMPLIMENT);
    co_await Seconds(1);
    InitializeStage();
    PlaySound("ChangingScreen");
}
} // namespace tov::bee
