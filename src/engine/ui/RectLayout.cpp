// The half of Rect that measures its content and takes part in layouts.
#include "engine/ui/Rect.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Ui.h"

#include <algorithm>

namespace tov
{
// The parent hears of it either way, to close the gap or make room. The rectangle queues itself
// too, because its own content sizing applies once the parent no longer arranges it.
Rect& Rect::SetInLayout(bool inLayout)
{
    _inLayout = inLayout;
    InvalidateParentLayout();
    QueueLayout();
    return *this;
}

Rect& Rect::FitContent(Axes axes)
{
    // A fixed axis that is not named stays fixed.
    for (int axis = 0; axis < 2; ++axis)
    {
        if (HasAxis(axes, axis))
            _sizing[axis] = Sizing::Content;
        else if (_sizing[axis] == Sizing::Content)
            _sizing[axis] = Sizing::Free;
    }
    InvalidateLayout();
    return *this;
}

Rect& Rect::SetMinSize(Vec2 size)
{
    _minSize = size;
    InvalidateLayout();
    return *this;
}

Rect& Rect::SetMaxSize(Vec2 size)
{
    _maxSize = size;
    InvalidateLayout();
    return *this;
}

Rect& Rect::Flexible(float weight)
{
    _flexible = weight;
    InvalidateParentLayout();
    return *this;
}

void Rect::LayOutNow() const
{
    // The root is fitted first, so layouts work with the current screen size.
    if (Canvas* canvas = GetCanvas())
        canvas->Root().FitToScreen();
    Ui::Get().LayOut();
}

void Rect::SetContent(Widget& content)
{
    _content = content;
    InvalidateLayout();
}

void Rect::InvalidateLayout()
{
    _measures = {};
    QueueLayout();
    // Climbs through the parents' layouts and stops at a rectangle fixed on both axes, whose size
    // does not depend on its content.
    if (_inLayout && (_sizing[0] != Sizing::Fixed || _sizing[1] != Sizing::Fixed))
        InvalidateParentLayout();
}

void Rect::OnChildrenChanged()
{
    if (_layout)
        InvalidateLayout();
}

void Rect::InvalidateParentLayout()
{
    Rect* parent = ParentRect();
    if (parent && parent->_layout)
        parent->InvalidateLayout();
}

void Rect::QueueLayout()
{
    // The flag keeps a rectangle from being queued twice, and one with neither a layout nor a
    // content axis has nothing to resolve.
    if (_layoutQueued || !(_layout || _sizing[0] == Sizing::Content || _sizing[1] == Sizing::Content))
        return;
    _layoutQueued = true;
    Ui::Get().QueueLayout(*this);
}

void Rect::ResolveLayout()
{
    if (Content() && !IsArrangedByParent())
    {
        // Width goes first, because the height is measured for the width that results.
        if (_sizing[0] == Sizing::Content)
            SetLength(0, PreferredWidth());
        if (_sizing[1] == Sizing::Content)
            SetLength(1, PreferredHeight(_size.x));
    }
    // Still set during SetLength, so the resize there does not queue this rectangle again; cleared
    // before Arrange, so changes made from there on can.
    _layoutQueued = false;
    if (_layout)
        _layout->Arrange();
}

const Widget* Rect::Content() const
{
    return _layout ? _layout.Get() : _content.Get();
}

bool Rect::IsArrangedByParent() const
{
    const Rect* parent = _inLayout ? ParentRect() : nullptr;
    return parent && parent->_layout && parent->_layout->IsEnabled();
}

float Rect::Bounded(int axis, float length) const
{
    // The minimum is applied last and wins: length 90 with maximum 80 and minimum 100 gives 100.
    return std::max(_maxSize[axis] > 0 ? std::min(length, _maxSize[axis]) : length, _minSize[axis]);
}

float Rect::FlexibleBasis(int axis) const
{
    return _sizing[axis] == Sizing::Fixed ? _fixedSize[axis] : _minSize[axis];
}

float Rect::PreferredWidth() const
{
    // A fixed length skips both the bounds and the measuring.
    if (_sizing[0] == Sizing::Fixed)
        return _fixedSize.x;
    if (!_measures.width)
        _measures.width = Bounded(0, Content() ? Content()->ContentWidth() : 0);
    return *_measures.width;
}

float Rect::PreferredHeight(float width) const
{
    if (_sizing[1] == Sizing::Fixed)
        return _fixedSize.y;
    // One height is kept, for one width; asking for another width measures again.
    if (!_measures.height || _measures.heightForWidth != width)
    {
        _measures.height = Bounded(1, Content() ? Content()->ContentHeight(width) : 0);
        _measures.heightForWidth = width;
    }
    return *_measures.height;
}

void Rect::PlaceInParent(Vec2 corner, Vec2 size)
{
    const Vec2 topLeft(0, 1);
    const Box2 parent = ParentBox();
    // The corner is the bottom left in the parent's space, while the anchors sit at its top left.
    // With a parent from (-200, -100) to (200, 100), corner (-200, 50), size (80, 50) and a
    // centred pivot, the position is (40, -25). The sizing modes are left untouched.
    SetFrame(topLeft, topLeft, size, corner + _pivot * size - Vec2(parent.min.x, parent.max.y));
}
} // namespace tov
