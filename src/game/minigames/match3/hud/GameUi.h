#pragma once

#include "game/kit/Kit.h"
#include "game/minigames/match3/rules/Level.h"

namespace tov::match3
{
class BuyBoosterButton;
class GameScene;
class GoalUiElement;

// The two bars around the board: the limit, the goals and the score above it, the boosters and the pause button below.
class GameUi : public Component
{
public:
    // The room that the bars take.
    static constexpr float TopHeight = 230;
    static constexpr float BottomHeight = 240;

    static GameUi& AddTo(kit::Box area, GameScene& scene);

    void SetLevel(const Level& level);
    void SetLimit(LimitType type, int amount);
    // The score too.
    void UpdateGoals(const GameState& state);
    // For the lose popup: all goals but the score.
    Value DescribeGoals() const;
    // Puts the pause button above the popups, or back in its bar.
    void LiftPauseButton(bool isLifted);

    Ref<Object> goalGroup;

private:
    void AddTopBar(kit::Box bar);
    void AddBottomBar(kit::Box bar, GameScene& scene);
    void SetGoals(const std::vector<Goal>& goals);

    Ref<Label> _limitText;
    Ref<Label> _scoreText;
    // The score to reach: under the score when there are other goals, and otherwise in their place.
    Ref<Label> _scoreGoalText;
    Ref<Object> _scoreGoalOnlyItem;
    Ref<Label> _scoreGoalOnlyText;
    Ref<Canvas> _pauseButton;
    std::vector<Ref<GoalUiElement>> _goals;
    std::vector<Ref<BuyBoosterButton>> _boosterButtons;
    int _score = 0;
};
} // namespace tov::match3
