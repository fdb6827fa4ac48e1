/*
 * Runs the block puzzle: it sizes the tray, launches and stops the round through events, and turns
 * scoring events into points and words. While a round runs, one timer adds a unit to the reservoir
 * and a slower or faster second one shortens the time between units and raises or lowers the
 * music's pitch. A full reservoir is emptied and reported through UpdateScore as a setback, like a
 * reset of the grid.
 */
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"

#include "core/Random.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/services/DB.h"

namespace tov::blocks
{
// The last row that fits wins, so rows belong in rising order: with minimal ratios 0, 0.6 and 1, a
// ratio of 0.7 takes the second. If none fits the first is used, and an empty list gives the
// defaults.
BlockSizeByWidth BlockSizeByWidth::Choose(const std::vector<BlockSizeByWidth>& rows, float ratio)
{
    BlockSizeByWidth chosen = rows.empty() ? BlockSizeByWidth() : rows.front();
    for (const BlockSizeByWidth& row : rows)
        if (row.MinimalRatio <= ratio)
            chosen = row;
    return chosen;
}

void BlockPuzzleManager::OnCreate()
{
    if (_instance)
    {
        // A second manager leaves before it sizes the tray or subscribes to OnGameEnded.
        GetObject().Destroy();
        return;
    }
    _instance = this;
    SizeTray();
    mainCanvas->SetEnabled(false);
    Arena_Progression::OnGameEnded.Add(*this, [] { minigame::PrepareGeneralFailure(); });
}

void BlockPuzzleManager::SizeTray()
{
    const float ratio = Screen::Width() / Screen::Height();
    log::Info("ratio : {}", ratio);
    const BlockSizeByWidth sizes = BlockSizeByWidth::Choose(_blocksSizeByRatio, ratio);
    Layout::Grid(*_gridLayoutGroup, Vec2(sizes.BlockSlotSize), Vec2(20)).SetAlign(Align::Center);
    _spawnSize = sizes.SpawnSize;
}

void BlockPuzzleManager::OnDisable()
{
    MiniGame::OnDisable();
    StopRoutines();
}

void BlockPuzzleManager::LaunchGame()
{
    MiniGame::LaunchGame();
    camera = Arena_Customizer::Instance()->MiniGameCamera();
    minigame::UseArenaCamera(*mainCanvas);
    OnInitGame.Raise();
    mainCanvas->SetEnabled(true);
    // Laid out at once, so that listeners of OnLaunchGame find the canvas enabled and its layout
    // done.
    Ui::Get().LayOut();
    OnLaunchGame.Raise();
    _currentReservoirValue = 0;
    OnReservoirValueUpdated.Raise(0);
}

void BlockPuzzleManager::StopGame()
{
    MiniGame::StopGame();
    OnStopGame.Raise();
}

void BlockPuzzleManager::OnUpdate()
{
    if (!Arena_MatchMaker::Exists() || GameInPause())
        return;
    _reservoirTimer += Time::Delta();
    if (_reservoirTimer >= _reservoirFillSpeed)
        UpdateReservoirValue(1);
    _reservoirSpeedTimer += Time::Delta();
    if (_reservoirSpeedTimer >= _reservoirTimerBetweenMultiplicator)
        SpeedUpReservoir();
}

void BlockPuzzleManager::SpeedUpReservoir()
{
    _reservoirSpeedTimer = 0;
    // The fill speed is the number of seconds between two units, so smaller is faster. A
    // multiplier of 1.1 turns 2 seconds into 1.8 and then 1.62, and 0.9 would do the same, as only
    // the distance from 1 counts.
    _reservoirFillSpeed *= 1 - std::abs(_reservoirSpeedMultiplicator - 1);
    _currentReservoirSpeedMultiplicator *= _reservoirSpeedMultiplicator;
    SetMusicPitch(_currentReservoirSpeedMultiplicator);
}

void BlockPuzzleManager::UpdateReservoirValue(float amount)
{
    // A change from elsewhere also restarts the wait for the next unit.
    _reservoirTimer = 0;
    _currentReservoirValue = std::max(_currentReservoirValue + amount, 0.f);
    if (_currentReservoirValue >= _reservoirMaxValue)
    {
        OnReservoirFullyCompleted.Raise();
        _currentReservoirValue = 0;
        UpdateScore(ScoringEvent::RESERVOIR_COMPLETED, {}, 1);
    }
    OnReservoirValueUpdated.Raise(_currentReservoirValue);
}

void BlockPuzzleManager::UpdateScore(ScoringEvent event, const std::vector<Vec3>& positions, int count)
{
    DB::Log("UPDATE SCORE");
    switch (event)
    {
    case ScoringEvent::SHAPE_PLACED:
        OnShapePlaced.Raise();
        RequestScoreUpdate(ScoreOnShapeDrop * count, positions);
        break;
    case ScoringEvent::LINE_BREAK:
    case ScoringEvent::LINE_BREAK_COLOR:
        OnLineBreak.Raise();
        // The colour bonus is added once per call, not per line: two lines give twice
        // ScoreOnLineKilled plus one ScoreOnColorLineKilled.
        RequestScoreUpdate(ScoreOnLineKilled * count +
                           (event == ScoringEvent::LINE_BREAK ? 0 : ScoreOnColorLineKilled));
        ShowWord(WordType::COMPLIMENT);
        break;
    case ScoringEvent::RESET_GRID: Start(ReportSetback(ScoreLossOnResetGrid, positions)); break;
    case ScoringEvent::RESERVOIR_COMPLETED:
        // An offline game changes no points here, but the word of advice still appears.
        Start(ReportSetback(Arena_MatchMaker::Instance()->OfflineGame() ? 0 : ScoreReservoirCompleted, positions));
        break;
    }
}

// The positions are taken by value, since the routine outlives the call that started it and a
// reference could dangle after the wait.
Routine BlockPuzzleManager::ReportSetback(int points, std::vector<Vec3> positions)
{
    co_await RealSeconds(0.15);
    ShowWord(WordType::ADVICE);
    RequestScoreUpdate(points, positions);
}

void BlockPuzzleManager::AddBonus(int lineCount)
{
    // A single line earns no bonus. The product is rounded down: 12.5 for 3 lines would give 37.
    if (lineCount >= 2)
        RequestScoreUpdate(static_cast<int>(std::floor(ScoreBonusByCombo * static_cast<float>(lineCount))));
}

float BlockPuzzleManager::GetAIScoreBurstDelay() const
{
    return random::Range(_minimumAIBurstScoreDelay, _maximumAIBurstScoreDelay);
}
} // namespace tov::blocks
