#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

namespace tov
{

// A smooth line through key frames, level before the first and after the last: `Curve{{0, 0}, {0.8f, 1.2f}, {1, 1}}`.
class Curve
{
public:
    struct Key
    {
        float time = 0;
        float value = 0;
        // Left out, the line is level at the ends and at peaks, and flows through the other keys without overshooting.
        std::optional<float> slope = std::nullopt;
    };

    // An empty curve is 0 everywhere.
    Curve() = default;
    Curve(std::initializer_list<Key> keys);
    explicit Curve(std::vector<Key> keys);

    static Curve Constant(float value);
    // A straight line between the times 0 and 1.
    static Curve Line(float from, float to);

    float Evaluate(float time) const;
    bool IsEmpty() const { return _keys.empty(); }
    float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    std::vector<Key> _keys;
};

} // namespace tov
