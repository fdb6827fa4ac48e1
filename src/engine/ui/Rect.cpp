/*
 * Works out the size and place of interface rectangles from anchors, pivot and extra size. The
 * placing methods end in SetFrame or SetLength, and both finish in Resize, which hands the new box
 * to the child rectangles through FollowParent, so a change runs down the tree at once. The
 * object's local position holds the place, measured from the stored _anchorPoint, so that point
 * and the position have to change together. The queries at the end of the public part turn the
 * local box into world, screen or another object's space, or bring a ray back into it.
 */
#include "engine/ui/Rect.h"

#include "engine/ui/Canvas.h"

#include <cmath>

namespace tov
{
namespace
{
template <class Project>
Box2 BoundsOf(const std::array<Vec3, 4>& corners, Project project)
{
    // Starts from a real corner, because a box begun at zero would wrongly take in the origin.
    const Vec2 first = project(corners[0]);
    Box2 box{first, first};
    for (const Vec3& corner : corners)
    {
        const Vec2 point = project(corner);
        box = box.Union({point, point});
    }
    return box;
}

Mat4 LocalMatrix(const Object& object)
{
    return glm::scale(glm::translate(Mat4(1), object.LocalPosition()) * glm::mat4_cast(object.LocalRotation()),
                      object.Scale());
}

// A plain object that only groups others, inside an interface, must hand its parent's room on to them.
void CompleteChainAbove(Object& object)
{
    // The Rect must exist above before the child reads its parent's box, or the child would
    // measure itself against an empty one.
    Object* parent = object.Parent();
    if (parent && !parent->Get<Rect>() && parent->GetInParents<Rect>())
        parent->Add<Rect>();
}
} // namespace

Rect& Rect::Of(Object& object)
{
    return object.GetOrAdd<Rect>();
}

Rect& Rect::Stretch(Margins margins)
{
    return Cover(Vec2(0), Vec2(1), margins);
}

Rect& Rect::Cover(Vec2 from, Vec2 to, Margins margins)
{
    _sizing = {Sizing::Free, Sizing::Free};
    SetInLayout(false);
    // With margins of 40 left and 0 right and a centred pivot, the extra width is -40 and the
    // position 20. In a parent 200 wide the centre lands at 120 and the width is 160, so the
    // rectangle runs from 40 to 200.
    SetFrame(from, to, -margins.Total(), Vec2(margins.left, margins.bottom) - _pivot * margins.Total());
    return *this;
}

Rect& Rect::Dock(Edge edge, float thickness, Margins margins)
{
    const int axis = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    // The pivot goes to the docked edge before Stretch uses it. FixAxis then closes the anchors on
    // that edge, so the thickness grows inwards from it, while the other axis keeps following the
    // parent.
    _pivot[axis] = edge == Edge::Left || edge == Edge::Bottom ? 0 : 1;
    Stretch(margins);
    FixAxis(axis, thickness);
    return *this;
}

Rect& Rect::Pin(Align place, Vec2 offset)
{
    // The anchors are about to meet, which leaves a free axis with no size to take from the
    // parent. A fixed axis keeps its length. This comes before SetInLayout, whose QueueLayout
    // passes over a rectangle with neither a layout nor a content axis.
    for (Sizing& sizing : _sizing)
    {
        if (sizing == Sizing::Free)
            sizing = Sizing::Content;
    }
    _pivot = ToFraction(place);
    SetInLayout(false);
    SetFrame(_pivot, _pivot, _size, offset);
    return *this;
}

Rect& Rect::Pin(Align place, Vec2 offset, Vec2 size)
{
    // The size comes first, so Pin finds both axes fixed and leaves them so.
    return SetSize(size).Pin(place, offset);
}

Rect& Rect::CenterOn(Align place, Vec2 offset, Vec2 size)
{
    // Pin puts both pivot and anchors at the centre; the anchors then move to the wanted place,
    // and the offset is kept.
    return Pin(Align::Center, offset, size).SetAnchors(ToFraction(place), ToFraction(place));
}

Rect& Rect::SetSize(Vec2 size)
{
    return SetWidth(size.x).SetHeight(size.y);
}

Rect& Rect::SetWidth(float width)
{
    FixAxis(0, width);
    return *this;
}

Rect& Rect::SetHeight(float height)
{
    FixAxis(1, height);
    return *this;
}

Vec2 Rect::AnchoredPosition() const
{
    return Vec2(GetObject().LocalPosition()) - _anchorPoint;
}

Rect& Rect::SetAnchoredPosition(Vec2 position)
{
    Object& object = GetObject();
    const Vec3 local(_anchorPoint + position, object.LocalPosition().z);
    // An unchanged position is not written again. The depth is kept as it was.
    if (local != object.LocalPosition())
        object.SetLocalPosition(local);
    return *this;
}

Rect& Rect::SetAnchors(Vec2 min, Vec2 max)
{
    SetFrame(min, max, _extraSize, AnchoredPosition());
    return *this;
}

Rect& Rect::SetPivot(Vec2 pivot)
{
    // The rest of the shift comes from SetFrame, where the anchor point moves with the pivot by
    // its share of the anchors' distance. With closed anchors and an extra width of 100, going
    // from pivot 0 to 1 adds 100 to the position.
    const Vec2 position = AnchoredPosition() + (pivot - _pivot) * _extraSize;
    _pivot = pivot;
    SetFrame(_anchorMin, _anchorMax, _extraSize, position);
    return *this;
}

std::array<Vec3, 4> Rect::WorldCorners() const
{
    const Box2 box = LocalBox();
    const Mat4& toWorld = GetObject().WorldMatrix();
    const auto corner = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0, 1)); };
    return {corner(box.min.x, box.min.y), corner(box.min.x, box.max.y), corner(box.max.x, box.max.y),
            corner(box.max.x, box.min.y)};
}

Box2 Rect::WorldBox() const
{
    return BoundsOf(WorldCorners(), [](Vec3 corner) { return Vec2(corner); });
}

Box2 Rect::BoxIn(const Object& space) const
{
    // Going up the tree, rather than through the world, still works while a popup above is scaled to nothing.
    Mat4 toSpace(1);
    const Object* step = &GetObject();
    for (; step && step != &space; step = step->Parent())
        toSpace = LocalMatrix(*step) * toSpace;
    // The climb ran past the root, so toSpace now leads to the world and the other object's
    // inverse brings it back down. This way, unlike the climb, needs a world matrix that can be
    // inverted.
    if (!step)
        toSpace = glm::inverse(space.WorldMatrix()) * toSpace;
    const Box2 box = LocalBox();
    return BoundsOf({Vec3(box.min, 0), Vec3(box.min.x, box.max.y, 0), Vec3(box.max, 0), Vec3(box.max.x, box.min.y, 0)},
                    [&](Vec3 corner) { return Vec2(toSpace * Vec4(corner, 1)); });
}

Box2 Rect::ScreenBox() const
{
    // Settles pending layouts first, so the corners belong to final sizes.
    LayOutNow();
    const Canvas* canvas = GetCanvas();
    if (!canvas)
        return WorldBox();
    return BoundsOf(WorldCorners(), [canvas](Vec3 corner) { return canvas->WorldToScreen(corner); });
}

std::optional<Vec2> Rect::ScreenToLocal(Vec2 point) const
{
    const Canvas* canvas = GetCanvas();
    return canvas ? RayToLocal(canvas->ScreenRay(point)) : std::nullopt;
}

std::optional<Vec2> Rect::RayToLocal(const Ray& ray) const
{
    // Solves origin + t * direction = position + x * right + y * up, which needs no scale along z.
    const Mat4& toWorld = GetObject().WorldMatrix();
    const glm::mat3 axes{Vec3(toWorld[0]), Vec3(toWorld[1]), -ray.direction};
    // The determinant vanishes when the ray runs along the plane or the object is scaled to
    // nothing, and the matrix then has no inverse.
    if (std::abs(glm::determinant(axes)) < 1e-20f)
        return std::nullopt;
    // x and y are the local point and z is the distance t along the ray; a negative t lies behind
    // the ray's origin and counts as a miss.
    const Vec3 hit = glm::inverse(axes) * (ray.origin - Vec3(toWorld[3]));
    return hit.z >= 0 ? std::optional(Vec2(hit)) : std::nullopt;
}

bool Rect::ContainsScreenPoint(Vec2 point) const
{
    const std::optional<Vec2> local = ScreenToLocal(point);
    return local && LocalBox().Contains(*local);
}

Canvas* Rect::GetCanvas() const
{
    return GetObject().GetInParents<Canvas>();
}

void Rect::OnAttach()
{
    CompleteChainAbove(GetObject());
    // Sets the same values again to work out size and anchor point from the parent. On a new Rect
    // _anchorPoint is zero, so the object's local position becomes its anchored position.
    SetFrame(_anchorMin, _anchorMax, _extraSize, AnchoredPosition());
    InvalidateParentLayout();
}

void Rect::OnParentChanged(Keep kept)
{
    // Must come before ParentBox, as it may add the very Rect that is read there.
    CompleteChainAbove(GetObject());
    const Box2 parent = ParentBox();
    // To stay in place, the rectangle keeps its size and position and adjusts the numbers behind
    // them. One 100 wide, stretched over a new parent 300 wide, gets an extra width of -200, and
    // FollowParent then finds nothing to change.
    if (kept == Keep::World)
    {
        _anchorPoint = AnchorPointIn(parent);
        _extraSize = _size - (_anchorMax - _anchorMin) * parent.Size();
    }
    FollowParent(parent);
    InvalidateLayout();
}

Rect* Rect::ParentRect() const
{
    Object* parent = GetObject().Parent();
    return parent ? parent->Get<Rect>() : nullptr;
}

// Without a parent Rect the box is empty at the origin, so the size comes down to _extraSize.
Box2 Rect::ParentBox() const
{
    const Rect* parent = ParentRect();
    return parent ? parent->LocalBox() : Box2{Vec2(0), Vec2(0)};
}

Vec2 Rect::AnchorPointIn(const Box2& parent) const
{
    // In a parent from -200 to 200, anchors at 0.25 and 0.75 with pivot 0 give -200 + 0.25 * 400 =
    // -100.
    return parent.min + (_anchorMin + (_anchorMax - _anchorMin) * _pivot) * parent.Size();
}

void Rect::SetFrame(Vec2 anchorMin, Vec2 anchorMax, Vec2 extraSize, Vec2 position)
{
    const Box2 parent = ParentBox();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _extraSize = extraSize;
    // Must precede SetAnchoredPosition, which adds the position to this point.
    _anchorPoint = AnchorPointIn(parent);
    SetAnchoredPosition(position);
    Resize((_anchorMax - _anchorMin) * parent.Size() + _extraSize);
}

void Rect::FixAxis(int axis, float length)
{
    _sizing[axis] = Sizing::Fixed;
    _fixedSize[axis] = length;
    SetLength(axis, length);
    InvalidateParentLayout();
}

void Rect::SetLength(int axis, float length)
{
    // The anchors close up on the anchor point, so the parent's size no longer counts on this axis.
    _anchorMin[axis] += (_anchorMax[axis] - _anchorMin[axis]) * _pivot[axis];
    // Anchors 0 and 1 with pivot 0.5 both become 0.5. The anchor point itself does not move, so it
    // needs no update and the object stays put.
    _anchorMax[axis] = _anchorMin[axis];
    _extraSize[axis] = length;
    Vec2 size = _size;
    size[axis] = length;
    Resize(size);
}

void Rect::FollowParent(const Box2& parent)
{
    const Vec2 anchorPoint = AnchorPointIn(parent);
    if (anchorPoint != _anchorPoint)
    {
        // Read before _anchorPoint changes, since it is the difference from the old point.
        const Vec2 position = AnchoredPosition();
        _anchorPoint = anchorPoint;
        SetAnchoredPosition(position);
    }
    Resize((_anchorMax - _anchorMin) * parent.Size() + _extraSize);
}

void Rect::Resize(Vec2 size)
{
    // The clamp leaves _extraSize alone, so the size recovers: with -80 extra, a parent 50 wide
    // gives 0, and one 120 wide gives 40.
    size = glm::max(size, 0.0f);
    // A new pivot shifts the local box even at the same size, so the children must still follow.
    // Stopping here when neither changed also ends the walk down the tree.
    if (size == _size && _pivot == _childrenPivot)
        return;
    _size = size;
    _childrenPivot = _pivot;
    QueueLayout();
    const Box2 box = LocalBox();
    for (Object* child : GetObject().Children())
    {
        if (Rect* rect = child->Get<Rect>())
            rect->FollowParent(box);
    }
}
} // namespace tov
