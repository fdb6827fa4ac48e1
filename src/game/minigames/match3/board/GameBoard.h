#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/match3/rules/Board.h"

namespace tov::match3
{
class BoardView;
class BuyBoosterButton;
class GameScene;
class LevelTutorial;

// Plays a Board in time: it turns touches into moves, paces the cascades, and keeps the limit and the hint.
class GameBoard : public Component
{
public:
    static constexpr float TimeBetweenRandomMatchSuggestions = 5;
    static constexpr float RegenerationDelay = 2;

    void LoadLevel(Level level);
    const Level& GetLevel() const { return _level; }
    const Board& Rules() const { return *_board; }
    // The moves or seconds left.
    int CurrentLimit() const { return _currentLimit; }
    bool IsAtRest() const;
    std::optional<Cell> SelectedTile() const { return _selectedTile; }

    void StartGame();
    void LaunchGameTuto(int soloLevel);
    void EndGame() { _countdown.Stop(); }
    void Continue();

    // The scene calls one of these every frame. A swap waits until the board is at rest; a booster does not, and
    // plays its own fall beside the cascade that runs.
    void HandleInput();
    void HandleBoosterInput(BuyBoosterButton& button);
    void HandleSwitchBoosterInput(BuyBoosterButton& button);
    void OnBoosterModeEnabled() { StopHint(); }
    void OnBoosterModeDisabled();

    Ref<GameScene> gameScene;
    Ref<BoardView> view;
    Ref<LevelTutorial> tutorial;
    // In seconds: before the candies that a combo has made explode, before the fall after those and after a special
    // candy, and from the start of a fall to the next matches.
    float waitForExplodedGeneratedTiles = 0.5f;
    float waitForGravity = 0.2f;
    float waitForSpecialCandy = 0.25f;
    float waitForExplodedTiles = 0.45f;

private:
    std::optional<Cell> TileUnderPointer() const;
    std::optional<Cell> BoosterTarget() const;
    void Select(std::optional<Cell> cell);
    // The selected tile and the neighbour that the pointer has been dragged onto.
    std::optional<Swap> FollowDrag();

    Routine RefuseSwap(Swap swap);
    Routine PlaySwap(Swap swap);
    Routine PlayCombo(ComboType combo);
    Routine PlaySwitch(Swap swap, Ref<BuyBoosterButton> button);
    // Yields the wait before the tiles fall, or nothing if there was no match.
    std::optional<float> HandleMatches(bool isPlayerMatch);
    // Falls and cascades until the board is at rest.
    Routine ApplyGravity(float delay);
    void ShowChanges();
    void Resolve(Routine routine);
    // Runs a move or a booster to its end; the last one to end checks whether the level is over.
    Routine Settle(Routine routine);

    void SetLimit(int limit);
    void StartCountdown();
    Routine CountDown();

    void RestartHint();
    void StopHint();
    Routine SuggestMatch();

    Level _level;
    std::optional<Board> _board;
    int _currentLimit = 0;
    // The tile that is held, or the one that the last booster touched.
    std::optional<Cell> _selectedTile;
    // Held since a press on the board in ordinary play: only such a hold drags a swap.
    bool _drag = false;
    Cells _suggestedMatch;
    // Each runs from a swap or a booster until its cascade is over; a booster's may overlap another.
    std::vector<RoutineHandle> _resolutions;
    RoutineHandle _hintTimer;
    RoutineHandle _countdown;
};
} // namespace tov::match3
