#pragma once

#include "engine/animation/effects/Effect.h"

#include <deque>

namespace tov
{

// A ribbon that tapers and fades along the way its object has come. Hiding it clears it.
class Trail : public Effect
{
public:
    float _seconds = 0.4f;
    float _width = 0.3f;
    Color _headColor{1, 1, 1, 1};
    Color _tailColor{1, 1, 1, 0};
    bool _additive = false;

    // For when the object jumps to another place.
    void Clear() { _points.clear(); }
    void Paint(const EffectSurface& surface) const override;

protected:
    void OnDisable() override { Clear(); }

private:
    struct Point
    {
        Vec3 position;
        double time = 0;
    };

    void OnLateUpdate() override;

    std::deque<Point> _points; // The newest first.
};

} // namespace tov
