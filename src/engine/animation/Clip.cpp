/*
 * Turns key frames and sine waves into tracks that give four numbers for a time, and keeps cues
 * sorted by time. A typed method such as Move or Fade passes its keys to AddKeys, which converts
 * them to Vec4 and stores a sampling function; Bob, Sway and Breathe go through AddWave instead.
 * Set the length first, through Once or Looping, because waves, Spin and cues use it at the moment
 * they are added.
 */
#include "engine/animation/Clip.h"

namespace tov
{
namespace
{

// One number fills all four places, so a single scale factor acts on every axis and an opacity can
// be read from x. A bool arrives here too, as 0 or 1.
Vec4 Numbers(float value)
{
    return Vec4(value);
}

Vec4 Numbers(Vec3 value)
{
    return {value, 0};
}

Vec4 Numbers(Color value)
{
    return {value.r, value.g, value.b, value.a};
}

// Needs at least one key. With linear keys of 0 at 0 s and 10 at 1 s, a time of 0.25 gives 2.5.
// Where two keys share a time, the later one holds from that time on, which makes a jump.
Vec4 Sample(const Clip::Keys<Vec4>& keys, float time, bool isStepped)
{
    const auto next = std::ranges::upper_bound(keys, time, {}, &KeyFrame<Vec4>::time);
    if (next == keys.begin())
        return next->value;
    const KeyFrame<Vec4>& previous = *(next - 1);
    if (next == keys.end() || isStepped)
        return previous.value;
    return glm::mix(previous.value, next->value, Evaluate(next->ease, InverseLerp(previous.time, next->time, time)));
}

} // namespace

Clip Clip::Once(float seconds)
{
    Clip clip;
    clip._length = std::max(seconds, 0.f);
    return clip;
}

Clip Clip::Looping(float seconds)
{
    Clip clip = Once(seconds);
    clip._isLooping = seconds > 0;
    return clip;
}

template <class T>
Clip& Clip::AddKeys(std::string part, Property property, const Keys<T>& keys)
{
    // Sample reads the first key unchecked, so an empty list must not become a track.
    if (keys.empty())
        return *this;
    Keys<Vec4> numbers;
    for (const KeyFrame<T>& key : keys)
        numbers.push_back({key.time, Numbers(key.value), key.ease});
    _tracks.push_back({std::move(part), property, [numbers = std::move(numbers)](float time) {
                           // Shown is tested against 0, so a blend from false to true would count
                           // as true too early.
                           return Sample(numbers, time, std::is_same_v<T, bool>);
                       }});
    return *this;
}

Clip& Clip::AddWave(std::string part, Property property, Vec3 amplitude, int waves, float phase)
{
    // Scale tracks are multiplied together and the others are added, so the middle of a wave is 1
    // or 0 accordingly.
    const Vec3 rest(property == Property::Scale ? 1 : 0);
    _tracks.push_back({std::move(part), property, [=, length = _length](float time) {
                           const float angle = 2 * Pi * (InverseLerp(0, length, time) * waves + phase);
                           return Vec4(rest + amplitude * std::sin(angle), 0);
                       }});
    return *this;
}

Clip& Clip::AddCue(Cue cue)
{
    cue.time = std::clamp(cue.time, 0.f, _length);
    // Cues at the same time stay in the order they were added.
    _cues.insert(std::ranges::upper_bound(_cues, cue.time, {}, &Cue::time), std::move(cue));
    return *this;
}

Clip& Clip::Move(std::string part, Keys<Vec3> offsets)
{
    return AddKeys(std::move(part), Property::Position, offsets);
}

Clip& Clip::Turn(std::string part, Keys<Vec3> degrees)
{
    return AddKeys(std::move(part), Property::Rotation, degrees);
}

Clip& Clip::Scale(std::string part, Keys<float> factors)
{
    return AddKeys(std::move(part), Property::Scale, factors);
}

Clip& Clip::Stretch(std::string part, Keys<Vec3> factors)
{
    return AddKeys(std::move(part), Property::Scale, factors);
}

Clip& Clip::Fade(std::string part, Keys<float> opacities)
{
    return AddKeys(std::move(part), Property::Opacity, opacities);
}

Clip& Clip::Tint(std::string part, Keys<Color> colors)
{
    return AddKeys(std::move(part), Property::Tint, colors);
}

Clip& Clip::Show(std::string part, Keys<bool> shown)
{
    return AddKeys(std::move(part), Property::Shown, shown);
}

Clip& Clip::Bob(std::string part, Vec3 offset, int waves, float phase)
{
    return AddWave(std::move(part), Property::Position, offset, waves, phase);
}

Clip& Clip::Sway(std::string part, Vec3 degrees, int waves, float phase)
{
    return AddWave(std::move(part), Property::Rotation, degrees, waves, phase);
}

Clip& Clip::Breathe(std::string part, Vec3 growth, int waves, float phase)
{
    return AddWave(std::move(part), Property::Scale, growth, waves, phase);
}

Clip& Clip::Spin(std::string part, Vec3 degrees)
{
    return Turn(std::move(part), {{0, Vec3(0)}, {_length, degrees, Ease::Linear}});
}

Clip& Clip::Signal(float time, std::string name)
{
    return AddCue({time, std::move(name), {}});
}

} // namespace tov
