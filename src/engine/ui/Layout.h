#pragma once

#include "engine/ui/Widget.h"

#include <vector>

namespace tov
{
// Arranges an object's active children in a column, a row or a grid.
// Along a column or row a child has the size it was given, else that of its content; Flexible ones share the rest.
// Across, it fills the room unless it was given a size or fits its content. A full row narrows its widest contents.
//
//     Layout::Column(card, 20, {40, 30}).GetRect().FitContent(Axes::Vertical);
class Layout : public Widget
{
public:
    // Each adds the component, or changes the one that is there. A column and a grid start at the top, a row is
    // centred.
    static Layout& Column(Object& object, float spacing = 0, Margins padding = {});
    static Layout& Row(Object& object, float spacing = 0, Margins padding = {});
    // As many columns as fit, unless SetColumns says otherwise. A cell width of zero shares the width between them.
    static Layout& Grid(Object& object, Vec2 cell, Vec2 spacing = Vec2(0), Margins padding = {});

    // Where the children go when they do not fill the room.
    Layout& SetAlign(Align align);
    Layout& SetSpacing(float spacing);
    Layout& SetPadding(Margins padding);
    // Puts the last child first.
    Layout& SetReversed(bool reversed = true);
    Layout& SetColumns(int columns);

    float Spacing() const { return _kind == Kind::Row ? _spacing.x : _spacing.y; }
    Margins Padding() const { return _padding; }
    float ContentWidth() const override;
    float ContentHeight(float width) const override;

    // A grid whose last row is not full centres it under the others.
    bool _centersShortRow = false;

protected:
    void OnAttach() override;
    void OnEnable() override;

private:
    friend class Rect;

    enum class Kind
    {
        Column,
        Row,
        Grid
    };
    using Items = std::vector<Rect*>;

    static Layout& SetUp(Object& object, Kind kind, Vec2 spacing, Margins padding);
    Layout& Changed();
    Items CollectItems() const;
    float Gaps(size_t count, int axis) const;
    std::vector<float> WidthsInRow(const Items& items, float room) const;
    static float WidthInColumn(const Rect& item, float room);
    static void ShareRoom(const Items& items, float room, std::vector<float>& lengths);
    size_t ColumnsIn(float room) const;

    void Arrange();
    void ArrangeColumn(const Items& items, const Box2& room) const;
    void ArrangeRow(const Items& items, const Box2& room) const;
    void ArrangeGrid(const Items& items, const Box2& room) const;

    Kind _kind = Kind::Column;
    Align _align = Align::Top;
    Vec2 _spacing{0};
    Margins _padding;
    Vec2 _cell{100};
    int _columns = 0;
    bool _reversed = false;
    // Something changed while the component was disabled.
    bool _skippedWhileOff = false;
};
} // namespace tov
