#pragma once

#include "engine/ui/Pointer.h"

namespace tov
{
// A masked window on its child "Content", which a drag, a fling or the wheel moves. The content starts at the top (or
// the left) and fits its own content along the scroll, so it only needs a layout. Disabled, it leaves the content be.
//
//     Layout::Column(object.Add<ScrollView>().Content(), 20);
class ScrollView : public Widget, public PointerHandler
{
public:
    Object& Content() const;
    Rect& ContentRect() const { return *_content; }
    // Sets the direction, and puts the content back at its start. It is vertical at first.
    ScrollView& SetDirection(Axes axes);

    // From (0, 0), which shows the content's bottom left corner, to (1, 1), its top right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetNormalizedX(float x);
    void SetNormalizedY(float y);
    void ScrollToTop() { SetNormalizedY(1); }
    // Centres the view on something inside the content, as far as the content reaches.
    void FocusOn(const Rect& item);
    void StopMoving() { _velocity = Vec2(0); }
    bool IsDragged() const { return _drag.has_value(); }
    // In units a second.
    Vec2 Velocity() const { return _velocity; }

    // The directions in which the player may move it now.
    Axes _axes = Axes::Vertical;
    bool _inertia = true;
    // Whether the content can be pulled past its ends, to spring back.
    bool _elastic = true;
    // Raised with the normalised position in each step in which the content has moved, for whatever reason.
    Event<Vec2> Scrolled;

protected:
    void OnAttach() override;
    void OnDisable() override;

    bool TakesPress() const override { return false; }
    bool TakesDrag(const PointerEvent& event) const override;
    bool TakesWheel() const override { return _axes != Axes::None; }
    void OnPressInside(const PointerEvent&) override { StopMoving(); }
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

private:
    // A drag in progress, in the view's space.
    struct Drag
    {
        int pointerId;
        Vec2 pointer;
        // The part of a pull past the end that the content has not followed.
        Vec2 slack;
    };

    void OnLateUpdate() override;
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    void MoveAlongAxes(Vec2 position);
    // The positions that the content's pivot may take.
    Box2 Limits() const;
    void SetNormalized(int axis, float fraction);
    void Coast(float seconds);

    Ref<Rect> _content;
    std::optional<Drag> _drag;
    Vec2 _velocity{0};
    Vec2 _lastPosition{0};
};
} // namespace tov
