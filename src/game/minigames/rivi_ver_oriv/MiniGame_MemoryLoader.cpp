/*
 * Runs the game from board to board. Refresh picks the groups, deals the cards and starts
 * DisplayCellsRoutine, which shows the pets, hides them and opens the cards to taps. The cards'
 * events lead to UpdateScore or Lose; a full board or a wrong card sets the new standing and
 * starts ChangeLevelRoutine, which clears the board and calls Refresh again.
 * _currentSelectedCellFill indexes both _selectedCellFillList and _usableCells, so the two must
 * keep the same order.
 */
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryLoader.h"

#include "core/Random.h"
#include "game/arena/duel/EnergyOffenseManager.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCell.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellFillProgressionDisplay.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellsTab.h"
#include "game/services/Audio_Manager.h"

namespace tov::memory
{
void MiniGame_MemoryLoader::OnCreate()
{
    Arena_Progression::OnGameEnded.Add(*this, [] { minigame::PrepareGeneralFailure(); });
    EnergyOffenseManager::Instance()->OnGameInit.Add(*this, [this] { _canInteract = false; });
    EnergyOffenseManager::Instance()->OnGameEnded.Add(*this, &MiniGame_MemoryLoader::OnDuelEnded);
}

void MiniGame_MemoryLoader::OnDisable()
{
    MiniGame::OnDisable();
    StopRoutines();
}

void MiniGame_MemoryLoader::LaunchGame()
{
    minigame::UseArenaCamera(*UICanvas);
    MiniGame::LaunchGame();
    // A board dealt by an earlier launch is kept.
    if (_cellList.empty())
        Refresh();
}

// Nobody remembers a board through a duel, so a fresh one is dealt, with no penalty.
void MiniGame_MemoryLoader::OnDuelEnded()
{
    // A change already under way deals a new board anyway, and a second one would run beside it on
    // the same cards.
    if (!_isLevelInitialisationRunning)
        Start(ChangeLevelRoutine(true));
    _canInteract = true;
}

void MiniGame_MemoryLoader::SetStanding(Standing standing)
{
    _currentStage = standing.stage;
    _currentStageLevel = standing.level;
    _cellsUsableCount = standing.pets;
}

void MiniGame_MemoryLoader::Refresh()
{
    // Also covers the first board, dealt before any SetStanding, when the count still has its
    // default of 4.
    if (_currentStageLevel == 0)
        _cellsUsableCount = Stage()._startedUsableCellsCount;
    UpdateCellFillList();
    InitializeCells();
    UpdateSelectedCells(0);
    _cellsTab->Initialize(Stage()._rectSize.x);

    // Stage 2 at level 1 takes 3 / 50 = 0.06 seconds off. On the last stage the level has no
    // ceiling, so the time goes on shrinking there.
    const float haste = static_cast<float>(_currentStage + _currentStageLevel) / 50;
    _display = Start(DisplayCellsRoutine(0.25f, _startingCellsDisappearanceSpeed - haste, 0.5f));
}

void MiniGame_MemoryLoader::UpdateCellFillList()
{
    _selectedCellFillList = _cellFillList;
    random::Shuffle(_selectedCellFillList);
    const size_t count = random::Range(Stage()._minCellFillAmount, Stage()._maxCellFillAmount + 1);
    // Capped, as growing the list would add groups with no pet.
    _selectedCellFillList.resize(std::min(count, _cellFillList.size()));
    _cellFillProgressionDisplayHolder->Initialize(_selectedCellFillList);
}

void MiniGame_MemoryLoader::InitializeCells()
{
    _cellList.clear();
    for (int index = 0; index < Stage()._rectSize.x * Stage()._rectSize.y; ++index)
    {
        auto& cell = Instantiate<MiniGame_MemoryCell>(_cellTemplate, *_cellsHolder, "Card");
        cell.Initialize(*this);
        cell.OnClickUsable.Add(*this, &MiniGame_MemoryLoader::UpdateScore);
        cell.OnClickNotUsable.Add(*this, &MiniGame_MemoryLoader::Lose);
        _cellList.push_back(cell);
    }

    // A shuffled copy of the references: taking cards from its end puts the pets in random places,
    // and never two on one card.
    Cells blanks = _cellList;
    random::Shuffle(blanks);
    const std::vector<int> shares = ShareAmongGroups(_cellsUsableCount, static_cast<int>(_selectedCellFillList.size()));
    _usableCells.assign(shares.size(), {});
    for (size_t group = 0; group < shares.size(); ++group)
    {
        while (std::ssize(_usableCells[group]) < shares[group] && !blanks.empty())
        {
            blanks.back()->HidePet(_selectedCellFillList[group]);
            _usableCells[group].push_back(blanks.back());
            blanks.pop_back();
        }
    }
}

void MiniGame_MemoryLoader::UpdateSelectedCells(size_t group)
{
    _currentSelectedCellFill = group;
    _levelScore = 0;
    for (const auto& cell : _usableCells[group])
        cell->Selected = true;
}

void MiniGame_MemoryLoader::ActivateMarker()
{
    _cellFillProgressionDisplayHolder->ActiveCellFillDisplay(
        _currentSelectedCellFill, _selectedCellFillList[_currentSelectedCellFill]._fillColor);
}

void MiniGame_MemoryLoader::SetCellsInteractable(bool interactable)
{
    for (const auto& cell : _cellList)
        cell->ToggleButtonInteraction(interactable);
}

Routine MiniGame_MemoryLoader::DisplayCellsRoutine(float timeBeforeShow, float timeBeforeHide,
                                                   float timeBeforeShowNextList)
{
    SetCellsInteractable(false);
    co_await Seconds(timeBeforeShow);

    BoardCreated.Raise();
    // The groups add up on the board, each followed by its own wait. With two groups, waits of 0.5
    // and a hide time of 1.7, the first stays up for 2.7 seconds and the second for 2.2.
    for (const Cells& group : _usableCells)
    {
        for (const auto& cell : group)
            cell->ToggleCellDisplay(true, true);
        co_await Seconds(timeBeforeShowNextList);
    }
    co_await Seconds(timeBeforeHide);

    for (const auto& cell : _cellList)
        if (cell->Usable)
            cell->ToggleCellDisplay(false, true);
    SetCellsInteractable(true);
    ActivateMarker();
    _isLevelInitialisationRunning = false;
}

void MiniGame_MemoryLoader::UpdateScore(const std::vector<Vec3>& positions)
{
    RequestScoreUpdate(_simpleActionScore, positions);
    // The last card of the board runs CompleteBoard inside this call, so LevelCompleted is raised
    // before ScoreUpdate.
    if (++_levelScore >= _usableCells[_currentSelectedCellFill].size())
        CheckGoToNextLevel();
    ScoreUpdate.Raise();
}

void MiniGame_MemoryLoader::CheckGoToNextLevel()
{
    // The last marker is not set to completed: it pulses on until Deactive stops it for the next
    // board.
    if (_currentSelectedCellFill + 1 == _usableCells.size())
    {
        CompleteBoard();
        return;
    }
    _cellFillProgressionDisplayHolder->CompletedCellFillDisplay(_currentSelectedCellFill);
    UpdateSelectedCells(_currentSelectedCellFill + 1);
    ActivateMarker();
}

void MiniGame_MemoryLoader::CompleteBoard()
{
    ShowWord(WordType::COMPLIMENT);
    RequestScoreUpdate(_levelSucceedScore);
    _cellsTab->Punch();
    // Refresh reads the stage, level and pet count from here once the routine reaches it.
    SetStanding(CurrentStanding().Raised(_stageList));
    Start(ChangeLevelRoutine(true));
    StageCompleted();
    LevelCompleted.Raise();
    PlaySound("ChangingScreen");
}

void MiniGame_MemoryLoader::Lose()
{
    SetStanding(CurrentStanding().Lowered(_stageList));
    Start(ChangeLevelRoutine(false));
    ShowWord(WordType::ENCOURAGEMENT);
    _cellsTab->Shake();
}

Routine MiniGame_MemoryLoader::ChangeLevelRoutine(bool win)
{
    _isLevelInitialisationRunning = true;
    // A duel can end while the first board is still being shown, and the old routine would go on
    // turning cards that are about to be destroyed.
    _display.Stop();
    SetCellsInteractable(false);
    if (!win)
    {
        co_await Seconds(0.25);
        for (const auto& cell : _cellList)
            if (cell->Usable && !cell->Clicked())
                cell->ToggleCellDisplay(true, true);
        co_await Seconds(0.15);
    }
    co_await Seconds(0.4);

    for (const auto& cell : _cellList)
        cell->ToggleApparition();
    co_await Seconds(0.35);

    // The holder must be empty before Refresh adds the next cards. The flag set above stays up
    // until DisplayCellsRoutine clears it.
    _cellsHolder->DestroyChildren();
    if (!win)
        RequestScoreUpdate(_levelFailedScore);
    co_await Seconds(0.15);
    Refresh();
}
} // namespace tov::memory
