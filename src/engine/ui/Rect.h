#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Align.h"

#include <array>
#include <optional>

namespace tov
{
class Canvas;
class Layout;
class Widget;

enum class Edge
{
    Left,
    Top,
    Right,
    Bottom
};

// The rectangle of an interface object: x runs right and y up, and the object's position is its pivot, so moving the
// object moves the rectangle. A new one fills its parent, or takes the next place in its parent's layout.
//
//     Rect::Of(close).Pin(Align::TopRight, {-20, -20}, {110, 110});
//     Rect::Of(footer).Dock(Edge::Bottom, 200, {40, 0});
//     Rect::Of(icon).SetSize(120, 120);
class Rect : public Component
{
public:
    // The object's rectangle, added if it has none.
    static Rect& Of(Object& object);

    // Placing by hand. A parent's layout leaves such a child alone, which suits backgrounds and badges.
    Rect& Stretch(Margins margins = {});
    // Fills the part of the parent between two points, given as fractions of it.
    Rect& Cover(Vec2 from, Vec2 to, Margins margins = {});
    // Runs along one edge of the parent.
    Rect& Dock(Edge edge, float thickness, Margins margins = {});
    // Puts a place of this rectangle on the same place of the parent, moved by the offset. Given no size, now or
    // before, it fits its content.
    Rect& Pin(Align place, Vec2 offset = Vec2(0));
    Rect& Pin(Align place, Vec2 offset, Vec2 size);
    // The same with the rectangle's centre on that place, so that it grows and turns about its middle.
    Rect& CenterOn(Align place, Vec2 offset, Vec2 size);
    // Hands a child back to its parent's layout, or takes it out where it stands.
    Rect& SetInLayout(bool inLayout);

    // Sizing, inside a layout or not. The last of these calls decides an axis.
    Rect& SetSize(Vec2 size);
    Rect& SetSize(float width, float height) { return SetSize({width, height}); }
    Rect& SetWidth(float width);
    Rect& SetHeight(float height);
    // Takes the size of its text, picture or layout on these axes, and stops doing so on the others.
    Rect& FitContent(Axes axes = Axes::Both);
    // Bounds for a size that comes from the content or from filling a layout across. Zero means no bound.
    Rect& SetMinSize(Vec2 size);
    Rect& SetMaxSize(Vec2 size);
    // In a row or column, takes this share of the room that the others leave.
    Rect& Flexible(float weight = 1);

    // The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const;
    Rect& SetAnchoredPosition(Vec2 position);
    // Keeps the anchored position, and the size by which the rectangle exceeds its anchors.
    Rect& SetAnchors(Vec2 min, Vec2 max);
    // Leaves the rectangle where it is.
    Rect& SetPivot(Vec2 pivot);
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }

    // Layouts settle at the end of each step; this settles them at once, hidden or not, so that sizes can be read.
    void LayOutNow() const;
    Vec2 Size() const { return _size; }
    float Width() const { return _size.x; }
    float Height() const { return _size.y; }
    // In the object's own space.
    Box2 LocalBox() const { return {-_pivot * _size, (Vec2(1) - _pivot) * _size}; }
    // Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    Box2 WorldBox() const;
    // The bounds of this rectangle in the space of another object.
    Box2 BoxIn(const Object& space) const;
    // In screen pixels, whatever the canvas's mode.
    Box2 ScreenBox() const;
    // Where a screen pixel falls in the object's own space; nothing when it is seen edge on.
    std::optional<Vec2> ScreenToLocal(Vec2 point) const;
    std::optional<Vec2> RayToLocal(const Ray& ray) const;
    bool ContainsScreenPoint(Vec2 point) const;
    // The nearest canvas at or above this object.
    Canvas* GetCanvas() const;

    // Makes a small target easier to hit, by this much on every side.
    float _touchMargin = 0;

    // For widgets with a size of their own: they name themselves once, and tell when that size may have changed.
    void SetContent(Widget& content);
    const Widget* Content() const;
    void InvalidateLayout();

protected:
    void OnAttach() override;
    void OnParentChanged(Keep kept) override;
    void OnChildrenChanged() override;

private:
    friend class Canvas;
    friend class Layout;
    friend class Ui;

    enum class Sizing
    {
        Free,
        Fixed,
        Content
    };

    // A measure of the content, kept until the layout is invalidated.
    struct Measures
    {
        std::optional<float> width;
        std::optional<float> height;
        float heightForWidth = 0;
    };

    Rect* ParentRect() const;
    Box2 ParentBox() const;
    Vec2 AnchorPointIn(const Box2& parent) const;
    void SetFrame(Vec2 anchorMin, Vec2 anchorMax, Vec2 extraSize, Vec2 position);
    void FixAxis(int axis, float length);
    void SetLength(int axis, float length);
    void FollowParent(const Box2& parent);
    void Resize(Vec2 size);

    bool IsArrangedByParent() const;
    float Bounded(int axis, float length) const;
    float FlexibleBasis(int axis) const;
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    void PlaceInParent(Vec2 corner, Vec2 size);
    void InvalidateParentLayout();
    void QueueLayout();
    void ResolveLayout();

    Vec2 _anchorMin{0};
    Vec2 _anchorMax{1};
    Vec2 _pivot{0.5f};
    // The pivot that the children were last placed for.
    Vec2 _childrenPivot{0.5f};
    // What the size adds to the distance between the anchors.
    Vec2 _extraSize{0};
    Vec2 _size{0};
    // The point of the parent's space that the anchored position is measured from.
    Vec2 _anchorPoint{0};

    std::array<Sizing, 2> _sizing{Sizing::Free, Sizing::Free};
    Vec2 _fixedSize{0};
    Vec2 _minSize{0};
    Vec2 _maxSize{0};
    float _flexible = 0;
    bool _inLayout = true;
    bool _layoutQueued = false;
    Ref<Layout> _layout;
    Ref<Widget> _content;
    mutable Measures _measures;
};
} // namespace tov
