/*
 * Builds each kind of tween from a getter, a setter, an end value and a length, and registers it
 * with the Tweener. Values of every shape travel as a Vec4: positions and sizes leave the spare
 * parts at 0, and single numbers use x. Most functions go through Start, while jumps and turns set
 * extra fields on the timeline before adding it. The functions that kill, complete or query first
 * gather matching handles with Find, then act on those.
 */
#include "engine/animation/Tweens.h"

#include "engine/animation/Timeline.h"
#include "engine/animation/Tweener.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldText.h"

namespace tov::tween
{
namespace
{

// These hold plain references: a timeline stops using them when its target's life ends.
using Access = ValueTimeline::Access;

Access AccessTo(Object& object, Vec3 (Object::*get)() const, Object& (Object::*set)(Vec3))
{
    return {[&object, get] { return Vec4((object.*get)(), 0); },
            [&object, set](Vec4 value) { (object.*set)(Vec3(value)); }};
}

Access WorldPosition(Object& object)
{
    return AccessTo(object, &Object::Position, &Object::SetPosition);
}

Access LocalPosition(Object& object)
{
    return AccessTo(object, &Object::LocalPosition, &Object::SetLocalPosition);
}

Access ScaleOf(Object& object)
{
    return AccessTo(object, &Object::Scale, &Object::SetScale);
}

// The closures hold a Ref to the rectangle, found once when the tween is made, and not the object
// itself.
Access AnchoredPosition(Object& object)
{
    const Ref<Rect> rect = Rect::Of(object);
    return {[rect] { return Vec4(rect->AnchoredPosition(), 0, 0); },
            [rect](Vec4 value) { rect->SetAnchoredPosition(Vec2(value)); }};
}

// Narrows an access to one part of its value. Each write reads the whole value afresh, so tweens
// on different axes can run together, and other code may move the remaining axes. With a position
// of (1, 2, 3), axis Y and a value of 5, it writes (1, 5, 3).
Access OneAxis(Access whole, Axis axis)
{
    const int index = static_cast<int>(axis);
    return {[get = whole.get, index] { return Vec4(get()[index]); },
            [whole, index](Vec4 value) {
                Vec4 changed = whole.get();
                changed[index] = value.x;
                whole.set(changed);
            }};
}

Vec4 Numbers(Color color)
{
    return {color.r, color.g, color.b, color.a};
}

Color ColorOf(Vec4 numbers)
{
    return {numbers.r, numbers.g, numbers.b, numbers.a};
}

// Leaves the timeline unregistered, so that a caller can still set its fields directly.
std::shared_ptr<ValueTimeline> Make(const Tracked& target, Access access, Vec4 to, float seconds)
{
    return std::make_shared<ValueTimeline>(target.Life(), std::move(access), to, seconds);
}

Tween Start(const Tracked& target, Access access, Vec4 to, float seconds)
{
    return Tweener::Get().Add(Make(target, std::move(access), to, seconds));
}

Tween StartJump(Object& object, Access access, Vec3 to, float height, int count, float seconds)
{
    auto timeline = Make(object, std::move(access), Vec4(to, 0), seconds);
    timeline->_easing = Ease::Linear;
    timeline->_arcHeight = height;
    // A count of 0 or less still gives one arc.
    timeline->_arcCount = std::max(count, 1);
    return Tweener::Get().Add(std::move(timeline));
}

Tween StartTurn(Object& object, Access access, Vec3 to, float seconds)
{
    auto timeline = Make(object, std::move(access), Vec4(to, 0), seconds);
    // Marks the three numbers as angles, so that they are not blended as plain distances: a turn
    // from 350 to 10 degrees should cover 20, not 340.
    timeline->_isAngles = true;
    return Tweener::Get().Add(std::move(timeline));
}

// Runs from 0 to 1, and hands `apply` that blend with the rotation that `read` gave when the tween began to move.
Tween StartFromRotation(Object& object, Quat (Object::*read)() const, float seconds,
                        std::function<void(Quat, float)> apply)
{
    // Shared by both closures: the getter stores the rotation here and the setter reads it. It is
    // filled at once so that the setter has a true rotation even if it runs before the getter has.
    auto first = std::make_shared<Quat>((object.*read)());
    Access access{[&object, read, first] {
                      *first = (object.*read)();
                      // The blend itself starts from 0 whatever the rotation is; the getter's real
                      // work is the line above.
                      return Vec4(0);
                  },
                  [first, apply = std::move(apply)](Vec4 blend) { apply(*first, blend.x); }};
    return Start(object, std::move(access), Vec4(1), seconds);
}

// Keeps a reference to the field, so the field must live as long as the target, as a member of the
// target does.
Tween StartTint(const Tracked& target, Color& field, Color to, float seconds)
{
    Access access{[&field] { return Numbers(field); }, [&field](Vec4 value) { field = ColorOf(value); }};
    return Start(target, std::move(access), Numbers(to), seconds);
}

// Matches the target alone: a tween that merely has this object as its SetOwner owner is not
// found. With no Tweener there is nothing to find, and the check avoids asking for one.
std::vector<Tween> Find(const Tracked& target)
{
    if (!Tweener::Exists())
        return {};
    return Tweener::Get().Find([&](const Timeline& timeline) { return timeline._target == target.Life(); });
}

std::vector<Tween> Find(std::string_view id)
{
    // An empty id matches nothing, so it cannot sweep up tweens that were never named.
    return Tweener::Get().Find([&](const Timeline& timeline) { return !id.empty() && timeline._id == id; });
}

} // namespace

Tween Move(Object& object, Vec3 to, float seconds)
{
    return Start(object, WorldPosition(object), Vec4(to, 0), seconds);
}

Tween MoveLocal(Object& object, Vec3 to, float seconds)
{
    return Start(object, LocalPosition(object), Vec4(to, 0), seconds);
}

Tween MoveAnchored(Object& object, Vec2 to, float seconds)
{
    return Start(object, AnchoredPosition(object), Vec4(to, 0, 0), seconds);
}

Tween Move(Object& object, Axis axis, float to, float seconds)
{
    // Vec4(to) repeats the number in all four parts, and OneAxis reads only x.
    return Start(object, OneAxis(WorldPosition(object), axis), Vec4(to), seconds);
}

Tween MoveLocal(Object& object, Axis axis, float to, float seconds)
{
    return Start(object, OneAxis(LocalPosition(object), axis), Vec4(to), seconds);
}

Tween MoveAnchored(Object& object, Axis axis, float to, float seconds)
{
    return Start(object, OneAxis(AnchoredPosition(object), axis), Vec4(to), seconds);
}

Tween Jump(Object& object, Vec3 to, float height, int count, float seconds)
{
    return StartJump(object, WorldPosition(object), to, height, count, seconds);
}

Tween JumpLocal(Object& object, Vec3 to, float height, int count, float seconds)
{
    return StartJump(object, LocalPosition(object), to, height, count, seconds);
}

Tween JumpAnchored(Object& object, Vec2 to, float height, int count, float seconds)
{
    return StartJump(object, AnchoredPosition(object), Vec3(to, 0), height, count, seconds);
}

Tween Scale(Object& object, Vec3 to, float seconds)
{
    return Start(object, ScaleOf(object), Vec4(to, 0), seconds);
}

Tween Scale(Object& object, float to, float seconds)
{
    return Scale(object, Vec3(to), seconds);
}

Tween Scale(Object& object, Axis axis, float to, float seconds)
{
    return Start(object, OneAxis(ScaleOf(object), axis), Vec4(to), seconds);
}

// Like AnchoredPosition, works through a Ref to the object's rectangle, with width and height in x
// and y.
Tween Resize(Object& object, Vec2 to, float seconds)
{
    const Ref<Rect> rect = Rect::Of(object);
    Access access{[rect] { return Vec4(rect->Size(), 0, 0); }, [rect](Vec4 size) { rect->SetSize(Vec2(size)); }};
    return Start(object, std::move(access), Vec4(to, 0, 0), seconds);
}

Tween Rotate(Object& object, Vec3 to, float seconds)
{
    return StartTurn(object, AccessTo(object, &Object::Euler, &Object::SetEuler), to, seconds);
}

Tween RotateLocal(Object& object, Vec3 to, float seconds)
{
    return StartTurn(object, AccessTo(object, &Object::LocalEuler, &Object::SetLocalEuler), to, seconds);
}

// Blends along the arc between two rotations, where the Vec3 overload blends three separate
// angles. The starting rotation stays fixed during the tween, so each frame is worked out from it
// and rounding does not build up.
Tween Rotate(Object& object, Quat to, float seconds)
{
    return StartFromRotation(object, &Object::Rotation, seconds, [&object, to](Quat first, float blend) {
        object.SetRotation(glm::slerp(first, to, blend));
    });
}

Tween Spin(Object& object, Vec3 degrees, float seconds)
{
    return StartFromRotation(object, &Object::LocalRotation, seconds, [&object, degrees](Quat first, float blend) {
        // Scaling the angles before making the rotation is what keeps whole turns. For 720 degrees
        // about one axis, a blend of 0.25 gives 180 and the object goes round twice; blending
        // towards the finished rotation would not move it, as 720 degrees ends where it began.
        // Multiplying on the right turns it about its own axes.
        object.SetLocalRotation(first * FromEuler(degrees * blend));
    });
}

// Writes all four parts of the colour, opacity included, so it competes with a Fade running on the
// same graphic.
Tween Tint(Graphic& graphic, Color to, float seconds)
{
    return StartTint(graphic, graphic._color, to, seconds);
}

Tween Tint(SpriteRenderer& sprite, Color to, float seconds)
{
    return StartTint(sprite, sprite._color, to, seconds);
}

Tween Fade(Graphic& graphic, float to, float seconds)
{
    // Refers to the alpha alone, so the other parts of the colour can change meanwhile.
    return Field(graphic, graphic._color.a, to, seconds);
}

Tween Fade(SpriteRenderer& sprite, float to, float seconds)
{
    return Field(sprite, sprite._color.a, to, seconds);
}

Tween Fade(WorldText& text, float to, float seconds)
{
    return Field(text, text._color.a, to, seconds);
}

Tween Fade(Group& group, float to, float seconds)
{
    return Field(group, group._opacity, to, seconds);
}

Tween FillTo(Image& image, float to, float seconds)
{
    return Field(image, image._fillAmount, to, seconds);
}

// The getter returns the fixed `from`, so the start is the same whenever it is read, and `apply`
// is the only output.
Tween Number(const Tracked& target, float from, float to, float seconds, std::function<void(float)> apply)
{
    Access access{[from] { return Vec4(from); }, [apply = std::move(apply)](Vec4 value) { apply(value.x); }};
    return Start(target, std::move(access), Vec4(to), seconds);
}

Tween Blend(const Tracked& target, Color from, Color to, float seconds, std::function<void(Color)> apply)
{
    Access access{[from] { return Numbers(from); }, [apply = std::move(apply)](Vec4 value) { apply(ColorOf(value)); }};
    return Start(target, std::move(access), Numbers(to), seconds);
}

// The field is held by reference. It must belong to the target or outlive it, because the target's
// life is what stops the writes.
Tween Field(const Tracked& target, float& field, float to, float seconds)
{
    Access access{[&field] { return Vec4(field); }, [&field](Vec4 value) { field = value.x; }};
    return Start(target, std::move(access), Vec4(to), seconds);
}

// A plain Timeline changes no value: its length is the wait, and its completion is the call.
// Killing it therefore cancels the call.
Tween After(const Tracked& target, float seconds, Tween::Callback callback)
{
    return Tweener::Get().Add(std::make_shared<Timeline>(target.Life(), seconds)).OnComplete(std::move(callback));
}

TweenSequence Sequence(const Tracked& target)
{
    const auto timeline = std::make_shared<SequenceTimeline>(target.Life());
    // The Tweener takes a share of the ownership here; the handle returned below is weak and would
    // otherwise expire at once.
    Tweener::Get().Add(timeline);
    return TweenSequence(timeline);
}

void Kill(const Tracked& target)
{
    // Find returns a separate list, so callbacks may add or end tweens while this runs. A handle
    // whose tween has ended by its turn does nothing.
    std::ranges::for_each(Find(target), &Tween::Kill);
}

void Kill(std::string_view id)
{
    std::ranges::for_each(Find(id), &Tween::Kill);
}

void Complete(const Tracked& target)
{
    // Tweens that the callbacks start are not in the list, so they are left running.
    std::ranges::for_each(Find(target), &Tween::Complete);
}

void Complete(std::string_view id)
{
    std::ranges::for_each(Find(id), &Tween::Complete);
}

// Paused tweens and those still in their delay count as running, but steps inside a sequence do
// not.
bool IsRunning(const Tracked& target)
{
    return !Find(target).empty();
}

} // namespace tov::tween
