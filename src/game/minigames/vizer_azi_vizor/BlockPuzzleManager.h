#pragma once

#include "engine/animation/effects/ParticleSettings.h"
#include "engine/scene/Template.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/vizer_azi_vizor/GridLine.h"

namespace tov
{
class Camera;
class Canvas;
} // namespace tov

namespace tov::blocks
{
// The tray's sizes on screens whose width over height is at least `MinimalRatio`.
struct BlockSizeByWidth
{
    // The last row that applies, or else the first.
    static BlockSizeByWidth Choose(const std::vector<BlockSizeByWidth>& rows, float ratio);

    float MinimalRatio = 0;
    float BlockSlotSize = 300;
    float SpawnSize = 0.4f;
};

// Vizer azi Vizor: shapes go from the tray into the grid, where full lines are cleared. Meanwhile a reservoir of waste
// fills, faster and faster, and costs points or a life each time it overflows. This keeps the score and the reservoir.
class BlockPuzzleManager : public MiniGame, public BotBursts
{
public:
    static Ref<BlockPuzzleManager> Instance() { return _instance; }

    // `count` is the number of blocks concerned.
    void UpdateScore(ScoringEvent event, const std::vector<Vec3>& positions, int count);
    // Pays for that many lines cleared together.
    void AddBonus(int lineCount);
    void UpdateReservoirValue(float amount);

    float CurrentReservoirValue() const { return _currentReservoirValue; }
    // The scale of a shape in the tray.
    float SpawnSize() const { return _spawnSize; }
    float GetAIScoreBurstDelay() const override;
    float AIBurstScoreValue() const override { return _AIBurstScoreValue; }

    // At the launch, before and after the canvas is laid out.
    Event<> OnInitGame;
    Event<> OnLaunchGame;
    Event<> OnStopGame;
    Event<> OnShapePlaced;
    Event<> OnLineBreak;
    Event<float> OnReservoirValueUpdated;
    Event<> OnReservoirFullyCompleted;

    // Set at the launch.
    Ref<Camera> camera;
    Ref<Canvas> mainCanvas;
    // The parent of the tray's slots.
    Ref<Object> _gridLayoutGroup;
    std::vector<BlockSizeByWidth> _blocksSizeByRatio;
    std::vector<Template> shapeList;
    int gridColumns = 9;
    int gridHRows = 10;
    SpritePtr GridTileAsset;
    float _dragSize = 1;

    ParticleSettings particleAtDestruction;
    ParticleSettings particleAtDrop;
    // How a cleared block goes: after a wait of its own, it spins, shrinks and falls.
    bool randomDelayBeforeDestruction = true;
    float randomMinDelay = 0.1f;
    float randomMaxDelay = 0.3f;
    float rotationSpeed = 15;
    float scaleDownSpeed = 5;
    float moveDownSpeed = 5;

    // The first two are for each block. All are reported with their own sign.
    int ScoreOnShapeDrop = 1;
    int ScoreOnLineKilled = 5;
    int ScoreOnColorLineKilled = 8;
    int ScoreLossOnResetGrid = 3;
    int ScoreReservoirCompleted = -10;
    float ScoreBonusByCombo = 3;
    float _delayLosingCombo = 0.2f;

    float _reservoirMaxValue = 15;
    // Added to the reservoir with their own sign.
    float _reservoirBlockPlacedValue = 1;
    float _reservoirLineBreakValue = 2;
    // The seconds without a change after which it gains 1, and how often and by how much that speeds up.
    float _reservoirFillSpeed = 1;
    float _reservoirTimerBetweenMultiplicator = 20;
    float _reservoirSpeedMultiplicator = 1.05f;

    float _AIBurstScoreValue = 35;
    float _minimumAIBurstScoreDelay = 15;
    float _maximumAIBurstScoreDelay = 25;

private:
    int CreationOrder() const override { return -1; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void LaunchGame() override;
    void StopGame() override;

    void SizeTray();
    void SpeedUpReservoir();
    Routine ReportSetback(int points, std::vector<Vec3> positions);

    static inline Ref<BlockPuzzleManager> _instance;

    float _spawnSize = 0.37f;
    float _currentReservoirValue = 0;
    float _reservoirTimer = 0;
    float _reservoirSpeedTimer = 0;
    float _currentReservoirSpeedMultiplicator = 1;
};
} // namespace tov::blocks
