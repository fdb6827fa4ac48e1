#pragma once

#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorStage.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorTarget.h"

namespace tov
{
class Canvas;
}

namespace tov::fruits
{
class MiniGame_ZirovUvodorButtonFruit;
class MiniGame_ZirovUvodorPawnedFruit;

// Zirov Uvodor: fruits fly across a tree, and each kind's button stops its fruit, the nearer its target the better.
// Stops in a row build a combo that pays more and speeds everything up.
class MiniGame_ZirovUvodorLoader : public MiniGame
{
public:
    static constexpr const char* LEVEL_TEXT = "p_minigame_fruits_level";

    // A kind of the stage with no fruit in flight, or Unassigned.
    FruitType GetUnspawnedType() const;
    // Empty when the tree shows none of that kind.
    Ref<MiniGame_ZirovUvodorTarget> GetRandomTarget(FruitType type) const;
    float SpeedFactor() const { return _moveSpeedMultiplicator * Stage()._initialFruitSpeed; }

    // Nothing for a stop that is too far.
    std::optional<int> ScoreAtDistance(float distance) const;
    // A loss breaks the combo; a gain carries it on and takes its bonus.
    void UpdateScore(int points, const std::vector<Vec3>& positions);
    // Counts a scored stop towards the stage.
    void CheckFruitClickedCount(FruitType type);
    // The fruit can no longer be stopped, and its kind may fly again.
    void ForgetFruit(MiniGame_ZirovUvodorPawnedFruit& fruit);

    Event<> OnLevelLaunch;
    Event<> SpawnFruit;
    Event<MiniGame_ZirovUvodorPawnedFruit&> OnFruitSpawned;
    Event<MiniGame_ZirovUvodorPawnedFruit&> OnFruitDespawned;

    // The last one repeats.
    std::vector<MiniGame_ZirovUvodorStage> _stageList;
    // By kind.
    std::vector<Ref<MiniGame_ZirovUvodorButtonFruit>> _fruitButtonList;
    std::vector<FruitSprites> _fruitSpriteList;
    // The parent of the trees.
    Ref<Object> _treeImageTransform;
    Ref<Canvas> _canvas;
    // In units of the world.
    float _perfectDistance = 25;
    float _niceDistance = 50;
    float _farDistance = 75;
    int _perfectScore = 3;
    int _niceScore = 2;
    int _farScore = 1;
    int _loseScore = -5;
    // The bonus of the third success in a row, and of those after it.
    int _combo3Score = 1;
    int _combo4Score = 2;

private:
    void OnCreate() override;
    void OnDisable() override;
    void Subscriptions() override;
    void Unsubscriptions() override;
    void LaunchGame() override;
    void StageCompleted() override;

    const MiniGame_ZirovUvodorStage& Stage() const { return _stageList.at(_stageIndex); }
    void Refresh();
    Routine SetUpStage();
    void ChooseKinds();
    void GrowTree();
    void AdoptTree();
    void ActiveTargets(int count);
    void StartSpawning();
    Routine SpawningRoutine();
    void OnNewFruitSpawned(MiniGame_ZirovUvodorPawnedFruit& fruit);
    void SetCombo(int count);
    // Yields the bonus.
    int RaiseCombo();

    int _stageIndex = 0;
    std::vector<FruitType> _selectedFruitIndexList;
    // The tree in play, and the one that is fading in.
    Ref<Object> _targetsHolder;
    Ref<Object> _growingTree;
    std::vector<Ref<MiniGame_ZirovUvodorTarget>> _targetList;
    size_t _activatedTargets = 0;
    // Those that can still be stopped.
    std::vector<Ref<MiniGame_ZirovUvodorPawnedFruit>> _spawnedFruitList;
    // The scored stops of this stage: by kind, and in all.
    std::array<int, KindCount> _fruitClickedList{};
    int _clickedFruit = 0;
    float _moveSpeedMultiplicator = 1;
    RoutineHandle _spawningRoutine;
};
} // namespace tov::fruits
