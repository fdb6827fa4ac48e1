/*
 * Plays punches and shakes as a list of offsets from an object's place of rest. The Start
 * overloads work out the whole list beforehand, with SlowingSwings setting the times and
 * StrengthLeft the fading, and a Wobble then blends from one offset to the next. The offsets go
 * through the object's RestPose, and the last is zero, so playing to the end leaves no
 * displacement.
 */
#include "engine/animation/RestPose.h"
#include "engine/animation/Timeline.h"
#include "engine/animation/Tweener.h"
#include "engine/animation/Tweens.h"

namespace tov::tween
{
namespace
{

enum class Property
{
    Position,
    Rotation,
    Scale
};

// One of the offsets that a punch or a shake passes through.
struct Swing
{
    Vec3 offset;
    // The share of the whole time, from 0 to 1, at which the offset is reached.
    float progress = 0;
};

// Takes an object through a series of offsets from its place of rest.
class Wobble : public Timeline
{
public:
    // Needs at least one swing, in rising order of progress, with the last at progress 1. Show
    // relies on this.
    Wobble(Object& object, Property property, std::vector<Swing> swings, float seconds)
        : Timeline(object.Life(), seconds), _pose(object.GetOrAdd<RestPose>()), _property(property),
          _swings(std::move(swings))
    {
    }

private:
    void Show(double time, int) override
    {
        const float progress = Clamp01(BlendAt(time));
        // Finds the first swing not yet passed. Progress is clamped and the last swing stands at
        // exactly 1, so there always is one.
        const auto next = std::ranges::lower_bound(_swings, progress, {}, &Swing::progress);
        // Before the first swing, the motion sets out from rest at progress 0.
        const Swing previous = next == _swings.begin() ? Swing{} : *(next - 1);
        // With swings of 10 at 0.1 and -7.5 at 0.3, a progress of 0.2 is halfway; OutQuad makes
        // that 0.75, and the offset is -3.125. Each swing thus starts fast and slows towards its
        // peak.
        const float blend = Evaluate(Ease::OutQuad, InverseLerp(previous.progress, next->progress, progress));
        const Vec3 offset = glm::mix(previous.offset, next->offset, blend);
        Displace(_isSnapping ? glm::round(offset) : offset);
    }

    void OnEnded() override
    {
        // Matters when the tween is cut short in mid-swing; after a full run the offset is already
        // zero.
        if (_isDisplaced)
            Displace(Vec3(0));
    }

    void Displace(Vec3 offset)
    {
        if (!_pose)
            return;
        _isDisplaced = offset != Vec3(0);
        switch (_property)
        {
        case Property::Position: _pose->Move(offset); break;
        case Property::Rotation: _pose->Turn(offset); break;
        case Property::Scale: _pose->Scale(Vec3(1), offset); break;
        }
    }

    Ref<RestPose> _pose;
    Property _property;
    std::vector<Swing> _swings; // The last is at rest, at progress 1.
    bool _isDisplaced = false;
};

// Each swing takes a little longer than the one before, as if the object were tiring.
std::vector<Swing> SlowingSwings(int vibrato, float seconds)
{
    // At least two: one swing out, and the last one back to rest.
    const int count = std::max(2, static_cast<int>(vibrato * seconds));
    std::vector<Swing> swings(count);
    // Gaps grow in proportion to i. For a count of 4 the times are 0.1, 0.3, 0.6 and 1, so the
    // gaps are 0.1, 0.2, 0.3 and 0.4.
    for (int i = 1; i <= count; ++i)
        swings[i - 1].progress = static_cast<float>(i) * (i + 1) / (static_cast<float>(count) * (count + 1));
    return swings;
}

float StrengthLeft(size_t swing, const std::vector<Swing>& swings)
{
    return 1 - static_cast<float>(swing) / swings.size();
}

Tween Start(Object& object, Property property, Vec3 by, float seconds, Punch punch)
{
    auto swings = SlowingSwings(punch.vibrato, seconds);
    // Stops short of the last swing, whose offset stays zero. With 4 swings, a `by` of 10 and full
    // elasticity, the offsets are 10, -7.5, 5 and 0; with no elasticity they are 10, 0, 5 and 0.
    for (size_t i = 0; i + 1 < swings.size(); ++i)
        swings[i].offset = by * StrengthLeft(i, swings) * (i % 2 == 0 ? 1 : -Clamp01(punch.elasticity));
    return Tweener::Get().Add(std::make_shared<Wobble>(object, property, std::move(swings), seconds));
}

Tween Start(Object& object, Property property, Vec3 strength, float seconds, Shake shake)
{
    Random& random = Tweener::Get()._random;
    auto swings = SlowingSwings(shake.vibrato, seconds);
    float heading = random.Range(0.f, 2 * Pi);
    for (size_t i = 0; i + 1 < swings.size(); ++i)
    {
        // Half a turn sends the jolt back across the centre, and the random part bends it. A
        // randomness of 90 gives a turn of between 90 and 270 degrees.
        heading += Pi + glm::radians(random.Range(-shake.randomness, shake.randomness));
        // Changes sign at each jolt and is never below half strength, so a shake about z alone, as
        // in the shorthand for rotation, still swings both ways.
        const float depth = random.Range(0.5f, 1.f) * (i % 2 == 0 ? 1 : -1);
        const Vec3 direction(std::cos(heading), std::sin(heading), depth);
        swings[i].offset = strength * direction * (shake.fadeOut ? StrengthLeft(i, swings) : 1);
    }
    return Tweener::Get().Add(std::make_shared<Wobble>(object, property, std::move(swings), seconds));
}

} // namespace

Tween PunchScale(Object& object, Vec3 by, float seconds, Punch punch)
{
    return Start(object, Property::Scale, by, seconds, punch);
}

Tween PunchScale(Object& object, float by, float seconds, Punch punch)
{
    return PunchScale(object, Vec3(by), seconds, punch);
}

Tween PunchPosition(Object& object, Vec3 by, float seconds, Punch punch)
{
    return Start(object, Property::Position, by, seconds, punch);
}

Tween PunchRotation(Object& object, Vec3 degrees, float seconds, Punch punch)
{
    return Start(object, Property::Rotation, degrees, seconds, punch);
}

Tween ShakePosition(Object& object, Vec3 strength, float seconds, Shake shake)
{
    return Start(object, Property::Position, strength, seconds, shake);
}

Tween ShakePosition(Object& object, float strength, float seconds, Shake shake)
{
    return ShakePosition(object, Vec3(strength, strength, 0), seconds, shake);
}

Tween ShakeRotation(Object& object, Vec3 degrees, float seconds, Shake shake)
{
    return Start(object, Property::Rotation, degrees, seconds, shake);
}

Tween ShakeRotation(Object& object, float degrees, float seconds, Shake shake)
{
    return ShakeRotation(object, Vec3(0, 0, degrees), seconds, shake);
}

} // namespace tov::tween
