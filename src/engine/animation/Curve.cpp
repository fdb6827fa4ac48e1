/*
 * Evaluates a cubic through keys that each have a value and a slope. The constructor sorts the
 * keys and then fills in missing slopes from their neighbours, so Evaluate can search by time and
 * read any slope unchecked.
 */
#include "engine/animation/Curve.h"

#include <algorithm>

namespace tov
{
namespace
{

float SlopeBetween(const Curve::Key& from, const Curve::Key& to)
{
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

// The harmonic mean of the neighbouring slopes is what keeps the line between its keys.
float FlowingSlope(const Curve::Key& before, const Curve::Key& key, const Curve::Key& after)
{
    const float in = SlopeBetween(before, key);
    const float out = SlopeBetween(key, after);
    // Slopes of 1 and 3 give 6 / 4 = 1.5. Where the signs differ the key is a peak or a dip, and
    // gets a slope of 0.
    return in * out > 0 ? 2 * in * out / (in + out) : 0;
}

} // namespace

Curve::Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys))
{
    std::ranges::stable_sort(_keys, {}, &Key::time);
    for (size_t i = 0; i < _keys.size(); ++i)
    {
        const bool isEnd = i == 0 || i + 1 == _keys.size();
        if (!_keys[i].slope)
            _keys[i].slope = isEnd ? 0 : FlowingSlope(_keys[i - 1], _keys[i], _keys[i + 1]);
    }
}

Curve Curve::Constant(float value)
{
    return Curve{Key{0, value}};
}

Curve Curve::Line(float from, float to)
{
    return {{0, from, to - from}, {1, to, to - from}};
}

float Curve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0;
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin())
        return next->value;
    const Key& from = *(next - 1);
    if (next == _keys.end())
        return from.value;

    // Above 0, because upper_bound puts the time at or after one key and before the next.
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    const float levelPart = from.value + (next->value - from.value) * t * t * (3 - 2 * t);
    // Slopes are per unit of time, hence the span. This part vanishes at both keys, so their
    // values are met exactly.
    const float slopePart = span * t * rest * (*from.slope * rest - *next->slope * t);
    return levelPart + slopePart;
}

} // namespace tov
