#pragma once

#include "engine/scene/Template.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeeStage.h"

namespace tov
{
class Canvas;
}

namespace tov::minigame
{
class GoalCard;
}

namespace tov::bee
{
class MiniGame_BeeCell;

// Vuvaz Ediri: tap the honey out of the comb before it goes, and leave the bees alone. A full pot opens the next stage.
// The game never ends by itself: the arena ends it, by the lives or the clock.
class MiniGame_Bee : public MiniGame
{
public:
    static Ref<MiniGame_Bee> Instance() { return _instance; }

    void InitializeStage();
    // With `resetScore`, a mistake: the pot empties, and the pace and the music start over.
    void RequestScore(int points, const std::vector<Vec3>& positions, bool resetScore);
    // Whether a mistake still counts: not once the lives are gone.
    static bool MayReportMistake();
    // A swarm of three, at that place of the world or, without one, anywhere.
    void CreateBee(std::optional<Vec3> position = {});

    // The pot phase: it begins by clearing the board, and the pot's sequence ends it.
    void LaunchMultiTap();
    void FillHoneyPotFull();
    void OnStageTransitionEnded();

    // Five seconds in which no new cell is red.
    Routine CancelRedCellBonus();
    bool RedCellCancel() const { return _redCellCancel; }

    void PauseBeeGame() { SetRoutinesRun(false); }
    void ResumBeeGame() { SetRoutinesRun(true); }

    int ScoreToReachToSucceed() const { return Stage()._scoreToReachToSucceed; }
    // Cells and the pot take taps.
    bool ClickActivated() const { return _clickActivated; }
    bool CanRoutinesRun() const { return _canRoutinesRun; }

    Event<> OnStageInitialize;
    // With the honey in the pot.
    Event<int> StageScoreUpdate;
    Event<> StageScoreReset;
    Event<> OnCellClicked;
    Event<> OnLevelSucceed;
    Event<> OnStopGame;
    Event<> OnBeeMalusEnded;
    // The board has been cleared for the pot's sequence.
    Event<> OnPotPhaseStarted;

    // The last one repeats.
    std::vector<MiniGame_BeeStage> _stageList;
    Ref<Canvas> UICanvas;
    Template _cellObjectTemplate;
    Template _horizontalCellHolderTemplate;
    Ref<Object> _cellHolder;
    Template _beeAnimalTemplate;
    Ref<Object> _beeAnimalSpawnerHolder;
    // Solo only: the goal, which holds the first stage until the player has read it.
    Ref<minigame::GoalCard> _goalCard;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Subscriptions() override;
    void Unsubscriptions() override;
    void LaunchGame() override;
    void StopGame() override;

    MiniGame_BeeStage& Stage() { return _stageList.at(_stageIndex); }
    const MiniGame_BeeStage& Stage() const { return _stageList.at(_stageIndex); }
    void BuildBoard();
    void ResetStageValue();
    void IncreaseStageDifficulty();
    void SetRoutinesRun(bool canRun);
    Routine ActivationRoutine();
    Routine BeeSpawnRoutine();
    Routine GoToNextLevel();

    static inline Ref<MiniGame_Bee> _instance;

    std::vector<Ref<MiniGame_BeeCell>> _spawnedCells;
    int _stageIndex = 0;
    int _currentStageScore = 0;
    RoutineHandle _activation;
    RoutineHandle _swarm;
    // Cells fill, swarms come, and honey that runs out is a miss.
    bool _canRoutinesRun = false;
    bool _isHoneyPotMultiTapGameRunning = false;
    bool _clickActivated = false;
    bool _redCellCancel = false;
};
} // namespace tov::bee
