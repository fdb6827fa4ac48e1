#pragma once

#include "engine/animation/Tween.h"

#include <string_view>

namespace tov
{

class Graphic;
class Group;
class Image;
class Object;
class SpriteRenderer;
class WorldText;

enum class Axis
{
    X,
    Y,
    Z
};

// A swing away from the present value and back to it.
struct Punch
{
    int vibrato = 10;     // Swings a second, with two at the least.
    float elasticity = 1; // How far it swings to the other side: 0 not at all, 1 as far.
};

// A tremble about the present value.
struct Shake
{
    int vibrato = 10;      // Jolts a second.
    float randomness = 90; // Degrees by which a jolt may stray from going straight back.
    bool fadeOut = true;
};

} // namespace tov

// Each function starts a tween that stops when its target is destroyed, and runs on while the target is hidden.
// The target of a move, turn, scale or resize is the object; that of a colour, fade or fill is the component.
namespace tov::tween
{

Tween Move(Object& object, Vec3 to, float seconds);
Tween MoveLocal(Object& object, Vec3 to, float seconds);
Tween MoveAnchored(Object& object, Vec2 to, float seconds);
Tween Move(Object& object, Axis axis, float to, float seconds);
Tween MoveLocal(Object& object, Axis axis, float to, float seconds);
Tween MoveAnchored(Object& object, Axis axis, float to, float seconds);
// Moves along `count` arcs of the given height.
Tween Jump(Object& object, Vec3 to, float height, int count, float seconds);
Tween JumpLocal(Object& object, Vec3 to, float height, int count, float seconds);
Tween JumpAnchored(Object& object, Vec2 to, float height, int count, float seconds);

Tween Scale(Object& object, Vec3 to, float seconds);
Tween Scale(Object& object, float to, float seconds);
Tween Scale(Object& object, Axis axis, float to, float seconds);
// Changes the size of the object's rectangle.
Tween Resize(Object& object, Vec2 to, float seconds);

// To Euler angles in degrees, each by the shorter way round.
Tween Rotate(Object& object, Vec3 to, float seconds);
Tween RotateLocal(Object& object, Vec3 to, float seconds);
// To a rotation in the world, by the shortest arc.
Tween Rotate(Object& object, Quat to, float seconds);
// By these angles about the object's own axes, whole turns included.
Tween Spin(Object& object, Vec3 degrees, float seconds);

// These play about the object's place of rest and end on it, even when they overlap or something else moves the
// object meanwhile. A position or a strength is in the parent's units.
Tween PunchScale(Object& object, Vec3 by, float seconds, Punch punch = {});
Tween PunchPosition(Object& object, Vec3 by, float seconds, Punch punch = {});
Tween PunchRotation(Object& object, Vec3 degrees, float seconds, Punch punch = {});
Tween ShakePosition(Object& object, Vec3 strength, float seconds, Shake shake = {});
Tween ShakeRotation(Object& object, Vec3 degrees, float seconds, Shake shake = {});
// Shorthands: the scale on every axis; a shake in the plane of the screen, or about its normal.
Tween PunchScale(Object& object, float by, float seconds, Punch punch = {});
Tween ShakePosition(Object& object, float strength, float seconds, Shake shake = {});
Tween ShakeRotation(Object& object, float degrees, float seconds, Shake shake = {});

Tween Tint(Graphic& graphic, Color to, float seconds);
Tween Tint(SpriteRenderer& sprite, Color to, float seconds);
// Changes only the opacity.
Tween Fade(Graphic& graphic, float to, float seconds);
Tween Fade(SpriteRenderer& sprite, float to, float seconds);
Tween Fade(WorldText& text, float to, float seconds);
Tween Fade(Group& group, float to, float seconds);
Tween FillTo(Image& image, float to, float seconds);

// Any other value. `apply` is never called once `target` is gone.
Tween Number(const Tracked& target, float from, float to, float seconds, std::function<void(float)> apply);
Tween Blend(const Tracked& target, Color from, Color to, float seconds, std::function<void(Color)> apply);
// A field of the target: `tween::Field(camera, camera._fieldOfView, 40, 1)`.
Tween Field(const Tracked& target, float& field, float to, float seconds);
// A call after a delay, which can be killed like any tween.
Tween After(const Tracked& target, float seconds, Tween::Callback callback);
TweenSequence Sequence(const Tracked& target);

// These leave alone the steps of a sequence: it is killed as a whole, by its own target.
void Kill(const Tracked& target);
void Kill(std::string_view id);
// Jumps to the end and runs the callbacks.
void Complete(const Tracked& target);
void Complete(std::string_view id);
bool IsRunning(const Tracked& target);

} // namespace tov::tween
