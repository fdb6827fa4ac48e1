#pragma once

#include "core/Value.h"
#include "game/kit/Kit.h"
#include "game/minigames/match3/rules/Goal.h"

namespace tov::match3
{
// The picture of a goal with what is still missing, and in the end a tick or a cross.
class GoalUiElement : public Component
{
public:
    // Takes the next place in a row, with a picture of that size.
    static GoalUiElement& AddTo(kit::Box row, const std::string& pictureName, float size);
    static GoalUiElement& AddTo(kit::Box row, const Goal& goal, float size);

    void UpdateGoal(const GameState& state);
    void SetCompletedTick(bool completed);
    // Its "picture", and whether it is "completed".
    Value Describe() const;

private:
    void ShowMissing(int missing);

    Ref<Image> _image;
    Ref<Label> _amountText;
    Ref<Object> _tick;
    Ref<Object> _cross;
    Goal _goal;
    int _missing = 0;
    bool _isCompleted = false;
};
} // namespace tov::match3
