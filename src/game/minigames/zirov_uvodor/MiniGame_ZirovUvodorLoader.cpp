/*
 * Runs the game stage by stage: Refresh clears the last stage, SetUpStage picks the kinds and
 * grows a tree, and a routine then raises SpawnFruit at random intervals until the goal is met.
 * Fruits report back through events and direct calls, which update the lists, the combo and the
 * counts. Enough scored stops lead to StageCompleted, which calls Refresh again. _currentStage
 * counts on, while _stageIndex stays at the last record.
 */
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorLoader.h"

#include "engine/animation/Tweens.h"
#include "game/arena/duel/EnergyOffenseManager.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorButtonFruit.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorPawnedFruit.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov::fruits
{
void MiniGame_ZirovUvodorLoader::OnCreate()
{
    Arena_Progression::OnGameEnded.Add(*this, [] { minigame::PrepareGeneralFailure(); });
    OnFruitSpawned.Add(*this, &MiniGame_ZirovUvodorLoader::OnNewFruitSpawned);
    OnFruitDespawned.Add(*this, &MiniGame_ZirovUvodorLoader::ForgetFruit);
}

void MiniGame_ZirovUvodorLoader::Subscriptions()
{
    MiniGame::Subscriptions();
    // The duel's start halts the requests for fruits, and its end begins a fresh spawning routine.
    EnergyOffenseManager::Instance()->OnGameInit.Add(*this, [this] { _spawningRoutine.Stop(); });
    EnergyOffenseManager::Instance()->OnGameEnded.Add(*this, &MiniGame_ZirovUvodorLoader::StartSpawning);
}

void MiniGame_ZirovUvodorLoader::Unsubscriptions()
{
    MiniGame::Unsubscriptions();
    if (const Ref<EnergyOffenseManager> duel = EnergyOffenseManager::Instance())
    {
        duel->OnGameInit.Remove(*this);
        duel->OnGameEnded.Remove(*this);
    }
}

void MiniGame_ZirovUvodorLoader::OnDisable()
{
    MiniGame::OnDisable();
    StopRoutines();
}

void MiniGame_ZirovUvodorLoader::LaunchGame()
{
    MiniGame::LaunchGame();
    minigame::UseArenaCamera(*_canvas);
    Refresh();
}

// The combo's speed carries over into the new stage, though its count does not.
void MiniGame_ZirovUvodorLoader::Refresh()
{
    for (const auto& button : _fruitButtonList)
    {
        button->Refresh();
        button->GetObject().SetActive(false);
    }
    // The spawner answers by destroying its fruits, even those still dropping or fading, so the
    // lists that refer to them are emptied in the same pass.
    OnLevelLaunch.Raise();
    _spawnedFruitList.clear();
    _fruitClickedList = {};
    _clickedFruit = 0;
    SetCombo(0);
    // Once the last record repeats, _currentStage is ahead of _stageIndex, and the music starts at
    // the highest pitch. With six records counted from 0, that is first the case at _currentStage
    // 6 and _stageIndex 5.
    SetMusicPitch(_currentStage > _stageIndex ? Stage()._maxMusicStagePitch : Stage()._musicStagePitch);
    Start(SetUpStage());
    if (Arena_MatchMaker::Instance()->OfflineGame())
        ShowWord(Translate(LEVEL_TEXT, _currentStage + 1));
}

Routine MiniGame_ZirovUvodorLoader::SetUpStage()
{
    co_await EndOfFrame();
    ChooseKinds();
    _treeImageTransform->SetActive(true);
    co_await Seconds(0.25);
    GrowTree();
    // Longer than the slowest fade of a tree, 1 second, so that AdoptTree has filled _targetList
    // before the first fruit is requested.
    co_await Seconds(1.5);
    StartSpawning();
}

void MiniGame_ZirovUvodorLoader::ChooseKinds()
{
    using enum FruitType;
    _selectedFruitIndexList = {Fruit01, Fruit02, Fruit03, Fruit04};
    random::Shuffle(_selectedFruitIndexList);
    // The shuffle comes first, so the cut leaves a random choice of kinds. At least one must
    // remain, as ActiveTargets divides by their number.
    _selectedFruitIndexList.resize(Stage()._colorTypeCount);
    for (const FruitType type : _selectedFruitIndexList)
        _fruitButtonList.at(GetFruitIndex(type))->GetObject().SetActive(true);
}

void MiniGame_ZirovUvodorLoader::GrowTree()
{
    _targetList.clear();
    _activatedTargets = 0;
    // A tree that was still fading in has not been adopted, so nothing else would remove it.
    if (_growingTree)
        _growingTree->DestroyNow();
    _growingTree = Instantiate(Stage()._targetsHolderTemplate, *_treeImageTransform, "Tree");
    tween::Fade(Group::Of(*_growingTree), 1, _targetsHolder ? 1 : 0.35f)
        .From(0.f)
        .OnComplete(*this, &MiniGame_ZirovUvodorLoader::AdoptTree);
    if (_targetsHolder)
        tween::Fade(Group::Of(*_targetsHolder), 0, 0.5f).OnComplete([&old = *_targetsHolder] { old.Destroy(); });
}

void MiniGame_ZirovUvodorLoader::AdoptTree()
{
    // Emptying _growingTree matters: the next GrowTree destroys whatever it holds, and would cut
    // off the fade of the tree in play.
    _targetsHolder = std::exchange(_growingTree, {});
    for (auto* target : _targetsHolder->GetAllInChildren<MiniGame_ZirovUvodorTarget>(Inactive::Include))
        _targetList.push_back(target);
    ActiveTargets(Stage()._initialTargetNumber);
}

// The kinds take turns, so that each has its targets.
void MiniGame_ZirovUvodorLoader::ActiveTargets(int count)
{
    auto hidden = _targetList;
    std::erase_if(hidden, [](const auto& target) { return !target || target->GetObject().IsActive(); });
    random::Shuffle(hidden);
    hidden.resize(std::min<size_t>(count, hidden.size()));

    const size_t kinds = _selectedFruitIndexList.size();
    for (const auto& target : hidden)
    {
        // The counter runs on between calls, so a later single target continues the turn. With 3
        // kinds, the counts 1, 2, 3, 4 give the indices 1, 0, 2, 1.
        const FruitType type = _selectedFruitIndexList[kinds - 1 - ++_activatedTargets % kinds];
        target->GetObject().SetActive(true);
        target->Initialize(type, _fruitSpriteList.at(GetFruitIndex(type)));
    }
}

void MiniGame_ZirovUvodorLoader::StartSpawning()
{
    // Stopped first, so that two loops cannot run at once and double the pace.
    _spawningRoutine.Stop();
    _spawningRoutine = Start(SpawningRoutine());
}

Routine MiniGame_ZirovUvodorLoader::SpawningRoutine()
{
    while (_clickedFruit < Stage()._fruitToCollectToWin)
    {
        co_await Seconds(Stage().GetRandomWaitingTime());
        SpawnFruit.Raise();
    }
}

FruitType MiniGame_ZirovUvodorLoader::GetUnspawnedType() const
{
    // A kind is free once its fruit has been forgotten, which happens at the stop, before that
    // fruit has dropped and gone.
    std::vector<FruitType> free = _selectedFruitIndexList;
    for (const auto& fruit : _spawnedFruitList)
        if (fruit)
            std::erase(free, fruit->Type());
    return free.empty() ? FruitType::Unassigned : random::Pick(free);
}

Ref<MiniGame_ZirovUvodorTarget> MiniGame_ZirovUvodorLoader::GetRandomTarget(FruitType type) const
{
    auto targets = _targetList;
    std::erase_if(targets, [type](const auto& target) {
        return !target || !target->GetObject().IsActive() || target->Type() != type;
    });
    return targets.empty() ? nullptr : random::Pick(targets);
}

void MiniGame_ZirovUvodorLoader::OnNewFruitSpawned(MiniGame_ZirovUvodorPawnedFruit& fruit)
{
    _fruitButtonList.at(GetFruitIndex(fruit.Type()))->AddFruit(fruit);
    _spawnedFruitList.push_back(fruit);
}

// May run twice for one fruit, at its stop or loss and again when it despawns. The second call
// finds nothing to erase.
void MiniGame_ZirovUvodorLoader::ForgetFruit(MiniGame_ZirovUvodorPawnedFruit& fruit)
{
    _fruitButtonList.at(GetFruitIndex(fruit.Type()))->RemoveFruit(fruit);
    std::erase(_spawnedFruitList, Ref(fruit));
}

std::optional<int> MiniGame_ZirovUvodorLoader::ScoreAtDistance(float distance) const
{
    if (distance <= _perfectDistance)
        return _perfectScore;
    if (distance <= _niceDistance)
        return _niceScore;
    if (distance <= _farDistance)
        return _farScore;
    return std::nullopt;
}

void MiniGame_ZirovUvodorLoader::UpdateScore(int points, const std::vector<Vec3>& positions)
{
    // The sign alone tells a loss from a gain, so catching a dropping fruit also extends the
    // combo. A loss resets the speed but leaves the music's pitch as it is.
    if (points < 0)
    {
        SetCombo(0);
        _moveSpeedMultiplicator = 1;
    }
    else
        points += RaiseCombo();
    RequestScoreUpdate(points, positions);
}

void MiniGame_ZirovUvodorLoader::SetCombo(int count)
{
    _comboCounter = count;
    ComboCountUpdate.Raise(count);
}

int MiniGame_ZirovUvodorLoader::RaiseCombo()
{
    SetCombo(_comboCounter + 1);
    if (_comboCounter > 1)
    {
        // The second success in a row is the first to add speed. SpeedFactor is read at each move,
        // so fruits already in flight speed up too.
        _moveSpeedMultiplicator =
            std::min(_moveSpeedMultiplicator + Stage()._speedComboIncrease, Stage()._maximumSpeedMultiplicator);
        ShowWord(fmt::format("x{}", _comboCounter));
    }
    SetMusicPitch(std::min(ActualMusicPitch() + Stage().MusicIncreasePitch(), Stage()._maxMusicStagePitch));

    const std::array bonuses{0, 0, _combo3Score, _combo4Score};
    // The count is at least 1 here, so rank - 1 is a valid index. Counts 1 and 2 pay no bonus, 3
    // pays the third entry, and 7 is held at rank 4 and pays the last.
    const size_t rank = std::min<size_t>(_comboCounter, bonuses.size());
    PlaySound(fmt::format("FruitSuccess{}", rank));
    return bonuses[rank - 1];
}

// Every second stop of the same kind reveals one more target, whose kind is set by the turn and
// not by this stop. The stop that reaches the goal reveals none, as the tree is about to be
// replaced.
void MiniGame_ZirovUvodorLoader::CheckFruitClickedCount(FruitType type)
{
    const int stopsOfKind = ++_fruitClickedList[GetFruitIndex(type)];
    if (++_clickedFruit >= Stage()._fruitToCollectToWin)
    {
        StageCompleted();
        PlaySound("ChangingScreen");
    }
    else if (stopsOfKind % 2 == 0)
        ActiveTargets(1);
}

// A Multi match counts its stages from 1, and so stops one record short of the last.
void MiniGame_ZirovUvodorLoader::StageCompleted()
{
    MiniGame::StageCompleted();
    // Refresh sets _clickedFruit back to 0, so a loop left running would go on requesting fruits
    // while the new tree grows.
    _spawningRoutine.Stop();
    if (_currentStage + 1 < std::ssize(_stageList))
        ++_stageIndex;
    ++_currentStage;
    ShowWord(WordType::COMPLIMENT);
    Refresh();
}
} // namespace tov::fruits
