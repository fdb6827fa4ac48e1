#pragma once

#include "engine/scene/Template.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellFill.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryStage.h"

namespace tov
{
class Canvas;
}

namespace tov::memory
{
class MiniGame_MemoryCell;
class MiniGame_MemoryCellFillProgressionDisplayHolder;
class MiniGame_MemoryCellsTab;

// Rivi ver Oriv: pets show on the cards for a moment, and must be found again group by group. A full board climbs a
// level, and a wrong card falls back a stage. It plays on through a pause.
class MiniGame_MemoryLoader : public MiniGame
{
public:
    // False during an energy duel.
    bool CanInteract() const { return _canInteract; }

    // After each right card, as the first group is about to show, and for a full board.
    Event<> ScoreUpdate;
    Event<> BoardCreated;
    Event<> LevelCompleted;

    // At least two, since a Multi match starts on the second.
    std::vector<MiniGame_MemoryStage> _stageList;
    std::vector<MiniGame_MemoryCellFill> _cellFillList;
    // The seconds for which the whole board stays shown, less a fiftieth for each stage and level.
    float _startingCellsDisappearanceSpeed = 1;
    Ref<Canvas> UICanvas;
    Template _cellTemplate;
    Ref<Object> _cellsHolder;
    Ref<MiniGame_MemoryCellsTab> _cellsTab;
    Ref<MiniGame_MemoryCellFillProgressionDisplayHolder> _cellFillProgressionDisplayHolder;

private:
    using Cells = std::vector<Ref<MiniGame_MemoryCell>>;

    void OnCreate() override;
    void OnDisable() override;
    void LaunchGame() override;
    void OnDuelEnded();

    const MiniGame_MemoryStage& Stage() const { return _stageList.at(_currentStage); }
    Standing CurrentStanding() const { return {_currentStage, _currentStageLevel, _cellsUsableCount}; }
    void SetStanding(Standing standing);

    void Refresh();
    void UpdateCellFillList();
    void InitializeCells();
    void UpdateSelectedCells(size_t group);
    void ActivateMarker();
    void SetCellsInteractable(bool interactable);
    Routine DisplayCellsRoutine(float timeBeforeShow, float timeBeforeHide, float timeBeforeShowNextList);

    void UpdateScore(const std::vector<Vec3>& positions);
    void CheckGoToNextLevel();
    void CompleteBoard();
    void Lose();
    Routine ChangeLevelRoutine(bool win);

    int _currentStageLevel = 0;
    int _cellsUsableCount = 4;
    Cells _cellList;
    // The groups of this board in their order, and the cards of each.
    std::vector<MiniGame_MemoryCellFill> _selectedCellFillList;
    std::vector<Cells> _usableCells;
    size_t _currentSelectedCellFill = 0;
    // The cards found of the current group.
    size_t _levelScore = 0;
    RoutineHandle _display;
    // From the end of one board until the next can be played.
    bool _isLevelInitialisationRunning = false;
    bool _canInteract = true;
};
} // namespace tov::memory
