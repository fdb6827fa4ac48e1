/*
 * Measures and places an object's children as a column, a row or a grid. ContentWidth and
 * ContentHeight report the size that the children need, and Arrange places them in the rectangle
 * less its padding. Both sides go through CollectItems and the same width and column helpers, so a
 * change to one of these moves the measured size and the placing together. Setters only mark the
 * layout as out of date through Changed.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <numeric>

namespace tov
{
namespace
{
float Sum(const std::vector<float>& lengths)
{
    return std::accumulate(lengths.begin(), lengths.end(), 0.0f);
}

// The largest width to which the widest of these must be cut for them all to fit the room.
float WidthLimit(std::vector<float> widths, float room)
{
    // Narrow items go first and leave what they do not use to the wider ones. For widths 50, 100
    // and 300 in a room of 300, the shares are 100, 125 and 150: the first two fit, and the limit
    // is 150.
    std::ranges::sort(widths);
    for (size_t i = 0; i < widths.size(); ++i)
    {
        const float share = room / static_cast<float>(widths.size() - i);
        if (widths[i] > share)
            return std::max(share, 0.0f);
        room -= widths[i];
    }
    return widths.empty() ? 0 : widths.back();
}

size_t RowsFor(size_t count, size_t columns)
{
    // Rounds up, so 7 items in 3 columns take 3 rows. `columns` must not be zero, which ColumnsIn
    // ensures.
    return (count + columns - 1) / columns;
}
} // namespace

Layout& Layout::Column(Object& object, float spacing, Margins padding)
{
    return SetUp(object, Kind::Column, Vec2(spacing), padding).SetAlign(Align::Top);
}

Layout& Layout::Row(Object& object, float spacing, Margins padding)
{
    return SetUp(object, Kind::Row, Vec2(spacing), padding).SetAlign(Align::Center);
}

Layout& Layout::Grid(Object& object, Vec2 cell, Vec2 spacing, Margins padding)
{
    Layout& layout = SetUp(object, Kind::Grid, spacing, padding);
    layout._cell = cell;
    return layout.SetAlign(Align::Top);
}

Layout& Layout::SetUp(Object& object, Kind kind, Vec2 spacing, Margins padding)
{
    // On a component that is already there, settings not passed in, such as the column count and
    // the reversed order, stay as they were.
    Layout& layout = object.GetOrAdd<Layout>();
    layout._kind = kind;
    layout._spacing = spacing;
    return layout.SetPadding(padding);
}

Layout& Layout::SetAlign(Align align)
{
    _align = align;
    return Changed();
}

Layout& Layout::SetSpacing(float spacing)
{
    _spacing = Vec2(spacing);
    return Changed();
}

Layout& Layout::SetPadding(Margins padding)
{
    _padding = padding;
    return Changed();
}

Layout& Layout::SetReversed(bool reversed)
{
    _reversed = reversed;
    return Changed();
}

Layout& Layout::SetColumns(int columns)
{
    _columns = columns;
    return Changed();
}

float Layout::ContentWidth() const
{
    const Items items = CollectItems();
    if (_kind == Kind::Grid)
    {
        // No width is known here, so without a set column count the grid asks for a single row of
        // all its items.
        const size_t columns = _columns > 0 ? _columns : items.size();
        return static_cast<float>(columns) * _cell.x + Gaps(columns, 0) + _padding.Total().x;
    }
    float width = 0;
    for (const Rect* item : items)
        width = _kind == Kind::Row ? width + item->PreferredWidth() : std::max(width, item->PreferredWidth());
    return width + (_kind == Kind::Row ? Gaps(items.size(), 0) : 0) + _padding.Total().x;
}

float Layout::ContentHeight(float width) const
{
    const Items items = CollectItems();
    const float room = width - _padding.Total().x;
    float height = 0;
    if (_kind == Kind::Column)
    {
        height = Gaps(items.size(), 1);
        for (const Rect* item : items)
            height += item->PreferredHeight(WidthInColumn(*item, room));
    }
    else if (_kind == Kind::Row)
    {
        const std::vector<float> widths = WidthsInRow(items, room);
        for (size_t i = 0; i < items.size(); ++i)
            height = std::max(height, items[i]->PreferredHeight(widths[i]));
    }
    else
    {
        const size_t rows = RowsFor(items.size(), ColumnsIn(room));
        height = static_cast<float>(rows) * _cell.y + Gaps(rows, 1);
    }
    return height + _padding.Total().y;
}

void Layout::OnAttach()
{
    Widget::OnAttach();
    GetRect()._layout = *this;
    Changed();
}

void Layout::OnEnable()
{
    // Only an arrangement that was missed calls for a new one; otherwise enabling costs no layout.
    if (_skippedWhileOff)
        Changed();
    _skippedWhileOff = false;
}

Layout& Layout::Changed()
{
    GetRect().InvalidateLayout();
    return *this;
}

Layout::Items Layout::CollectItems() const
{
    Items items;
    for (Object* child : GetObject().Children())
    {
        Rect* rect = child->IsActive() ? child->Get<Rect>() : nullptr;
        if (rect && rect->_inLayout)
            items.push_back(rect);
    }
    // Reversed here, so that measuring and placing see the same order.
    if (_reversed)
        std::ranges::reverse(items);
    return items;
}

float Layout::Gaps(size_t count, int axis) const
{
    // The test also keeps `count - 1` from wrapping round for an empty layout.
    return count > 1 ? static_cast<float>(count - 1) * _spacing[axis] : 0;
}

std::vector<float> Layout::WidthsInRow(const Items& items, float room) const
{
    room -= Gaps(items.size(), 0);
    const auto givesWay = [](const Rect* item) {
        return item->_sizing[0] != Rect::Sizing::Fixed && item->_flexible <= 0;
    };
    std::vector<float> widths;
    std::vector<float> yielding;
    for (const Rect* item : items)
    {
        widths.push_back(item->_flexible > 0 ? item->FlexibleBasis(0) : item->PreferredWidth());
        if (givesWay(item))
            yielding.push_back(widths.back());
    }
    // The room left once the items that do not yield have theirs. In a room of 500 with a fixed
    // 200 and contents of 50 and 400, it is 500 - 650 + 450 = 300, which gives a limit of 250 and
    // widths of 200, 50 and 250.
    const float limit = WidthLimit(yielding, room - Sum(widths) + Sum(yielding));
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (givesWay(items[i]))
            widths[i] = items[i]->Bounded(0, std::min(widths[i], limit));
    }
    // Comes after the narrowing, so flexible items get only what is left over.
    ShareRoom(items, room, widths);
    return widths;
}

float Layout::WidthInColumn(const Rect& item, float room)
{
    // A fixed width may stick out of the room, a content width is cut to it, and a free one fills
    // it.
    switch (item._sizing[0])
    {
    case Rect::Sizing::Fixed: return item.PreferredWidth();
    case Rect::Sizing::Content: return std::min(item.PreferredWidth(), room);
    case Rect::Sizing::Free: break;
    }
    return item.Bounded(0, room);
}

void Layout::ShareRoom(const Items& items, float room, std::vector<float>& lengths)
{
    const float spare = room - Sum(lengths);
    float weights = 0;
    for (const Rect* item : items)
        weights += item->_flexible;
    // Nothing shrinks here when the room is too small, and without weights there is nothing to
    // divide by. A spare 90 between weights 1 and 2 is shared as 30 and 60.
    if (spare <= 0 || weights <= 0)
        return;
    for (size_t i = 0; i < items.size(); ++i)
        lengths[i] += spare * items[i]->_flexible / weights;
}

size_t Layout::ColumnsIn(float room) const
{
    if (_columns > 0 || _cell.x <= 0)
        return static_cast<size_t>(std::max(_columns, 1));
    // A row of n cells has n - 1 gaps, so one more gap is added to the room before dividing: 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.01 keeps rounding from losing a
    // column that just fits.
    return static_cast<size_t>(std::max(1.0f, (room + _spacing.x + 0.01f) / (_cell.x + _spacing.x)));
}

void Layout::Arrange()
{
    // Noted before leaving, so that OnEnable knows to ask for the layout again.
    _skippedWhileOff = !IsEnabled();
    if (_skippedWhileOff)
        return;
    const Items items = CollectItems();
    const Box2 room = _padding.Inside(GetRect().LocalBox());
    switch (_kind)
    {
    case Kind::Column: return ArrangeColumn(items, room);
    case Kind::Row: return ArrangeRow(items, room);
    case Kind::Grid: return ArrangeGrid(items, room);
    }
}

void Layout::ArrangeColumn(const Items& items, const Box2& room) const
{
    const Vec2 align = ToFraction(_align);
    const Vec2 size = room.Size() - Vec2(0, Gaps(items.size(), 1));
    // A column that is as tall as its content has nothing to share, and gives each child its own height.
    const bool shares = std::abs(ContentHeight(GetRect().Width()) - GetRect().Height()) > 0.01f;
    std::vector<float> heights;
    for (const Rect* item : items)
    {
        heights.push_back(shares && item->_flexible > 0 ? item->FlexibleBasis(1)
                                                        : item->PreferredHeight(WidthInColumn(*item, size.x)));
    }
    ShareRoom(items, size.y, heights);

    // Y points up, so placing runs down from the top. With 100 to spare, a fraction of 1 starts at
    // the very top and 0.5 starts 50 lower.
    float top = room.max.y - (size.y - Sum(heights)) * (1 - align.y);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const float width = WidthInColumn(*items[i], size.x);
        items[i]->PlaceInParent({room.min.x + (size.x - width) * align.x, top - heights[i]}, {width, heights[i]});
        top -= heights[i] + _spacing.y;
    }
}

void Layout::ArrangeRow(const Items& items, const Box2& room) const
{
    const Vec2 align = ToFraction(_align);
    const Vec2 size = room.Size();
    const std::vector<float> widths = WidthsInRow(items, size.x);
    float left = room.min.x + (size.x - Sum(widths) - Gaps(items.size(), 0)) * align.x;
    for (size_t i = 0; i < items.size(); ++i)
    {
        Rect& item = *items[i];
        // A free height fills the row; any other is measured at the width just settled, since
        // wrapped content depends on it.
        const bool fills = item._sizing[1] == Rect::Sizing::Free;
        const float height = fills ? item.Bounded(1, size.y) : item.PreferredHeight(widths[i]);
        item.PlaceInParent({left, room.min.y + (size.y - height) * align.y}, {widths[i], height});
        left += widths[i] + _spacing.x;
    }
}

void Layout::ArrangeGrid(const Items& items, const Box2& room) const
{
    const size_t columns = ColumnsIn(room.Size().x);
    const size_t rows = RowsFor(items.size(), columns);
    const float sharedWidth = (room.Size().x - Gaps(columns, 0)) / static_cast<float>(columns);
    const Vec2 cell(_cell.x > 0 ? _cell.x : sharedWidth, _cell.y);
    const Vec2 used = Vec2(columns, rows) * cell + Vec2(Gaps(columns, 0), Gaps(rows, 1));
    // The lower left corner of the top left cell. In a room 300 high from 0, two rows of 100 with
    // a gap of 20 use 220; at a vertical fraction of 1 the first row starts at 80 + 120 = 200, and
    // the next at 80.
    const Vec2 first = room.min + (room.Size() - used) * ToFraction(_align) + Vec2(0, used.y - cell.y);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const size_t row = i / columns;
        // With 7 items in 3 columns the last row has 2 empty cells, so its item moves in by 1 and
        // stands under the middle column. The `min` keeps full rows at zero instead of wrapping
        // below it.
        const size_t emptyCells = columns - std::min(columns, items.size() - row * columns);
        const float indent = _centersShortRow ? static_cast<float>(emptyCells) / 2 : 0;
        items[i]->PlaceInParent(first + (Vec2(i % columns, row) + Vec2(indent, 0)) * (cell + _spacing) * Vec2(1, -1),
                                cell);
    }
}
} // namespace tov
