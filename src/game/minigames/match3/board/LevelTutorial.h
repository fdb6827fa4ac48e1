#pragma once

#include "game/kit/Kit.h"
#include "game/minigames/match3/rules/Match.h"

namespace tov
{
class Tuto_HandMotion;
}

namespace tov::match3
{
class BoardView;

// Teaches the first swap of levels 1 and 2, and after that of level 1 shows where the goals are.
class LevelTutorial : public Component
{
public:
    static LevelTutorial& AddTo(kit::Box area, BoardView& view, Ref<Object> goals);

    // Does nothing on a level that has no lesson.
    void Launch(int level, const Grid& grid);
    bool IsTeachingSwap() const { return _taughtSwap.has_value(); }
    bool AllowsPress(Cell cell) const { return !_taughtSwap || cell == _taughtSwap->from; }
    bool AllowsTarget(Cell cell) const { return !_taughtSwap || cell == _taughtSwap->to; }
    void OnMatchResolved();
    void OnPress();

private:
    // Dims all but that part of the screen, and puts the text below it.
    void Highlight(Box2 box, const std::string& textId);
    void ShowHand(Swap swap);
    Vec2 PlaceOf(Cell cell) const;

    Ref<BoardView> _view;
    Ref<Object> _goals;
    Ref<Rect> _mask;
    Ref<Rect> _textHolder;
    Ref<Label> _text;
    Ref<Tuto_HandMotion> _hand;
    std::optional<Swap> _taughtSwap;
    // Where the board ends, in this object's space.
    float _boardBottom = 0;
    bool _explainsGoals = false;
};
} // namespace tov::match3
