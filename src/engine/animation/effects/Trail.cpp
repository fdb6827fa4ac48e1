/*
 * Records where an object has been and draws that path as a ribbon of quads. A point is added only
 * when the object has moved, so behind a resting object the ribbon shortens until one point is
 * left and nothing is drawn. Painting only reads the points.
 */
#include "engine/animation/effects/Trail.h"

#include "engine/render/QuadBatch.h"

namespace tov
{

void Trail::OnLateUpdate()
{
    const Vec3 position = GetObject().Position();
    if (_points.empty())
        PrepareView();
    if (_points.empty() || _points.front().position != position)
        _points.push_front({position, Time::Now()});
    // One point past its time is kept, for the ribbon to taper towards.
    while (_points.size() > 1 && Time::Now() - _points[_points.size() - 2].time > _seconds)
        _points.pop_back();
}

void Trail::Paint(const EffectSurface& surface) const
{
    if (_points.size() < 2)
        return;
    const Vec3 facing = glm::cross(surface.right, surface.up);
    const auto place = [&](size_t i) { return Vec3(surface.fromWorld * Vec4(_points[i].position, 1)); };
    const auto edgesAt = [&](size_t i) {
        const float age = InverseLerp(0, _seconds, static_cast<float>(Time::Now() - _points[i].time));
        // The direction runs between the two neighbours; at either end the point itself stands in
        // for the missing one.
        const Vec3 along = place(std::min(i + 1, _points.size() - 1)) - place(i > 0 ? i - 1 : 0);
        // Half the width goes to each side: 0.3 at age 0.5 gives 0.075, before the unit scale.
        const Vec3 side = Normalized(glm::cross(along, facing)) * (_width * surface.unit * (1 - age) / 2);
        Color color = Lerp(_headColor, _tailColor, age);
        color.a *= surface.opacity;
        return std::array<QuadVertex, 2>{{{place(i) - side, {}, color}, {place(i) + side, {}, color}}};
    };

    surface.batch.SetStyle({.additive = _additive});
    auto newer = edgesAt(0);
    for (size_t i = 1; i < _points.size(); ++i)
    {
        const auto older = edgesAt(i);
        surface.batch.AddQuad({newer[0], newer[1], older[1], older[0]});
        newer = older;
    }
}

} // namespace tov
