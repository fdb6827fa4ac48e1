/*
 * Builds the primitives as rings of points that Loft joins into a skin and closes at the ends.
 * Each primitive lays out its rings, and Loft merges points that coincide, drops the polygons that
 * collapse through this and turns the whole body so that it faces outwards. Rings of one body need
 * the same length and the same order of points, because Loft pairs them by index. Ends that may be
 * concave are passed in as triangles, from Triangulate or as wedges. The functions share no state,
 * and Roughen works on a finished shape.
 */
#include "engine/render/model/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace tov::shapes
{
namespace
{

using Ring = std::vector<Vec3>;
using Corners = std::vector<uint32_t>;

// Points in one place become one, so that a ring shrunk to a tip gives triangles.
uint32_t AddPoint(Shape& shape, Vec3 point)
{
    // A linear search through the shape's points, so the cost grows with the square of their
    // number.
    const auto isSame = [&](Vec3 other) { return glm::distance(point, other) < 1e-6f; };
    const size_t index = std::ranges::find_if(shape.points, isSame) - shape.points.begin();
    if (index == shape.points.size())
        shape.points.push_back(point);
    return static_cast<uint32_t>(index);
}

void AddPolygon(Shape& shape, Corners corners, int band, int side)
{
    // Merged points appear as equal neighbours. A quad a, b, t, t below a tip becomes the triangle
    // a, b, t, and one between two equal rings, a, b, b, a, shrinks to two corners and is left
    // out.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    if (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    if (corners.size() >= 3)
        shape.polygons.push_back({std::move(corners), band, side});
}

// Lets profiles and outlines be written in either direction.
void FaceOutwards(Shape& shape)
{
    // Sums six times the signed volume of the tetrahedra between the origin and the faces. It is
    // negative when the faces look inwards. All polygons are reversed or none, so they must
    // already agree with each other.
    float volume = 0;
    for (const Shape::Polygon& polygon : shape.polygons)
    {
        const auto at = [&](size_t i) { return shape.points[polygon.corners[i]]; };
        for (size_t i = 2; i < polygon.corners.size(); ++i)
            volume += glm::dot(at(0), glm::cross(at(i - 1), at(i)));
    }
    if (volume >= 0)
        return;
    for (Shape::Polygon& polygon : shape.polygons)
        std::ranges::reverse(polygon.corners);
}

// Stretches a skin over rings of equal length and closes both ends with the given pieces (indices into a ring).
Shape Loft(const std::vector<Ring>& rings, const std::vector<Corners>& endPieces)
{
    Shape shape;
    std::vector<Corners> indices;
    for (const Ring& ring : rings)
    {
        Corners& row = indices.emplace_back();
        for (Vec3 point : ring)
            row.push_back(AddPoint(shape, point));
    }
    const int bands = static_cast<int>(rings.size()) - 1;
    const int sides = static_cast<int>(rings[0].size());
    for (int band = 0; band < bands; ++band)
    {
        const Corners& low = indices[band];
        const Corners& high = indices[band + 1];
        for (int side = 0; side < sides; ++side)
        {
            const int next = (side + 1) % sides;
            AddPolygon(shape, {low[side], low[next], high[next], high[side]}, band, side);
        }
    }
    for (const Corners& piece : endPieces)
    {
        Corners start;
        Corners end;
        for (uint32_t corner : piece)
        {
            // The two ends look in opposite directions, so the first one takes its corners in
            // reverse. This also makes both agree with the winding of the sides, as FaceOutwards
            // needs.
            start.insert(start.begin(), indices.front()[corner]);
            end.push_back(indices.back()[corner]);
        }
        AddPolygon(shape, start, 0, 0);
        AddPolygon(shape, end, bands - 1, 0);
    }
    FaceOutwards(shape);
    return shape;
}

Corners Sequence(size_t count)
{
    Corners corners(count);
    std::iota(corners.begin(), corners.end(), 0);
    return corners;
}

// Closes each end with one polygon, so the first and last ring have to be convex.
Shape LoftConvex(const std::vector<Ring>& rings)
{
    return Loft(rings, {Sequence(rings[0].size())});
}

float Turn(Vec2 a, Vec2 b, Vec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Cuts an outline into triangles by clipping one ear after another.
std::vector<Corners> Triangulate(std::span<const Vec2> outline)
{
    float area = 0;
    for (size_t i = 2; i < outline.size(); ++i)
        area += Turn(outline[0], outline[i - 1], outline[i]);
    // Makes a turn towards the inside positive whichever way the outline runs.
    const float direction = area < 0 ? -1.0f : 1.0f;

    Corners left = Sequence(outline.size());
    // Keeps the outline's own order of corners, so the end pieces wind like the sides that Loft
    // makes from the same outline.
    const auto triangleAt = [&](size_t i) {
        return Corners{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](const Corners& triangle) {
        const Vec2 a = outline[triangle[0]];
        const Vec2 b = outline[triangle[1]];
        const Vec2 c = outline[triangle[2]];
        const auto liesInside = [&](uint32_t other) {
            const Vec2 p = outline[other];
            const float least =
                std::min({Turn(a, b, p) * direction, Turn(b, c, p) * direction, Turn(c, a, p) * direction});
            // Points in the same place as a corner of the triangle do not block it, so an outline
            // may touch itself at a point.
            return p != a && p != b && p != c && least >= 0;
        };
        const float turn = Turn(a, b, c) * direction;
        // A corner on a straight line, or a doubled point, is clipped at once. Its triangle has no
        // area, so the rest of the outline keeps its form.
        return std::abs(turn) < 1e-8f || (turn > 0 && std::ranges::none_of(left, liesInside));
    };

    std::vector<Corners> triangles;
    while (left.size() >= 3)
    {
        size_t ear = 0;
        while (ear < left.size() && !isEar(triangleAt(ear)))
            ++ear;
        // Each round removes one corner, so 5 points give 3 triangles. Without this check the
        // erase below would be given the end of the list.
        if (ear == left.size())
            throw std::invalid_argument("the outline crosses itself");
        triangles.push_back(triangleAt(ear));
        left.erase(left.begin() + static_cast<ptrdiff_t>(ear));
    }
    return triangles;
}

Shape RoundBody(Vec3 radii, int sides, float lowestAngle, int bands)
{
    std::vector<Vec2> profile;
    // Spreads the rows evenly by angle. A ball of 8 sides has 5 bands, with rows at -90, -54, -18,
    // 18 and 54 degrees below the tip.
    for (int i = 0; i < bands; ++i)
    {
        const float angle = glm::mix(lowestAngle, Pi / 2, float(i) / bands);
        // The cosine of a rounded quarter turn can come out just below 0, which would be a
        // negative radius.
        profile.emplace_back(std::max(std::cos(angle), 0.0f), std::sin(angle));
    }
    // The tip is given exactly, so that its ring merges into one point.
    profile.emplace_back(0, 1);
    Shape shape = Lathe(profile, sides);
    // Stretching comes last, so points are merged at unit size whatever the radii are. The radii
    // must be positive, since FaceOutwards has already run.
    for (Vec3& point : shape.points)
        point *= radii;
    return shape;
}

} // namespace

Shape Box(Vec3 size, Vec2 taper, float bevel)
{
    // Makes eight points, two for each upright edge. Without a bevel the two coincide and merge,
    // which leaves four corners. For a width of 2 and a bevel of 0.1, outer is 1 and inner 0.9 at
    // the bottom; at the top the inset makes them 0.9 and 0.86.
    const auto ringAt = [&](float y, float inset) {
        const Vec2 scale = glm::mix(Vec2(1), taper, y / size.y);
        const Vec2 outer = glm::max(Vec2(size.x, size.z) * 0.5f * scale - inset, 0.0f);
        const Vec2 inner = glm::max(outer - (bevel - inset * 0.6f), 0.0f);
        return Ring{{-inner.x, y, outer.y}, {inner.x, y, outer.y},   {outer.x, y, inner.y},   {outer.x, y, -inner.y},
                    {inner.x, y, -outer.y}, {-inner.x, y, -outer.y}, {-outer.x, y, -inner.y}, {-outer.x, y, inner.y}};
    };
    if (bevel <= 0)
        return LoftConvex({ringAt(0, 0), ringAt(size.y, 0)});
    // A bevel higher than the box puts the middle ring on the bottom one, and the band between
    // them vanishes.
    return LoftConvex({ringAt(0, 0), ringAt(std::max(size.y - bevel, 0.0f), 0), ringAt(size.y, bevel)});
}

Shape Plane(Vec2 size)
{
    const Vec2 half = size * 0.5f;
    return {{{-half.x, 0, -half.y}, {-half.x, 0, half.y}, {half.x, 0, half.y}, {half.x, 0, -half.y}}, {{{0, 1, 2, 3}}}};
}

Shape Lathe(std::span<const Vec2> profile, int sides, float arcDegrees)
{
    const bool isWhole = arcDegrees >= 360;
    const float step = glm::radians(std::min(arcDegrees, 360.0f)) / sides;
    // Angle 0 points to +z. With 4 sides the corners of a whole turn lie at -45, 45, 135 and 225
    // degrees, so a flat side faces +z; a slice of 180 degrees runs from -90 to 90.
    const float first = isWhole ? -step / 2 : -step * sides / 2;
    std::vector<Ring> rings;
    for (Vec2 point : profile)
    {
        Ring& ring = rings.emplace_back();
        for (int i = 0; i < (isWhole ? sides : sides + 1); ++i)
            ring.emplace_back(std::sin(first + step * i) * point.x, point.y, std::cos(first + step * i) * point.x);
        // A slice is closed through the axis.
        if (!isWhole)
            ring.insert(ring.begin(), Vec3(0, point.y, 0));
    }
    // A profile that returns to its start closes its own skin, so there are no ends to cover.
    if (profile.front() == profile.back())
        return Loft(rings, {});
    if (isWhole)
        return LoftConvex(rings);
    // Point 0 of each ring is the one on the axis. A slice of more than 180 degrees is concave, so
    // its ends are cut into triangles from there.
    std::vector<Corners> wedges;
    for (uint32_t i = 1; i <= uint32_t(sides); ++i)
        wedges.push_back({0, i, i + 1});
    return Loft(rings, wedges);
}

Shape Ball(Vec3 radii, int sides)
{
    return RoundBody(radii, sides, -Pi / 2, (sides + 2) / 2);
}

Shape Dome(Vec3 radii, int sides)
{
    return RoundBody(radii, sides, 0, std::max(2, (sides + 2) / 3));
}

Shape Torus(float radius, float thickness, int sides, float arcDegrees)
{
    constexpr int TubeSides = 6;
    const float arc = glm::radians(std::min(arcDegrees, 360.0f));
    std::vector<Ring> rings;
    for (int i = 0; i <= sides; ++i)
    {
        const float angle = arc * (float(i) / sides - 0.5f);
        const Vec3 outwards(std::sin(angle), 0, std::cos(angle));
        Ring& ring = rings.emplace_back();
        for (int k = 0; k < TubeSides; ++k)
        {
            const float around = 2 * Pi * k / TubeSides;
            ring.push_back(outwards * (radius + std::cos(around) * thickness) +
                           Vec3(0, std::sin(around) * thickness, 0));
        }
    }
    // A full turn brings the last ring back to the first, so it needs no ends.
    Shape shape = arcDegrees >= 360 ? Loft(rings, {}) : LoftConvex(rings);
    for (Shape::Polygon& polygon : shape.polygons)
        polygon.side = polygon.band;
    return shape;
}

Shape Rod(std::span<const Vec3> path, Vec2 radii, int sides)
{
    const size_t last = path.size() - 1;
    const auto segment = [&](size_t i) {
        if (path[i] == path[i + 1])
            throw std::invalid_argument("the path has the same point twice in a row");
        return glm::normalize(path[i + 1] - path[i]);
    };
    // Starts from an axis well away from the first segment, because a parallel one would leave
    // nothing to normalize below.
    Vec3 across = std::abs(segment(0).x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    std::vector<Ring> rings;
    for (size_t i = 0; i <= last; ++i)
    {
        // Each ring stands across the mean of the segments before and after it. The factor keeps
        // the sum from being zero where the path turns straight back.
        const Vec3 along = glm::normalize(segment(i > 0 ? i - 1 : 0) + segment(std::min(i, last - 1)) * 1.001f);
        // Carrying the same side along keeps the tube from twisting.
        across = glm::normalize(across - along * glm::dot(across, along));
        // Goes by the number of the point, not by length: the middle one of three points has the
        // mean radius wherever it lies.
        const float radius = glm::mix(radii.x, radii.y, float(i) / last);
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side)
        {
            const float angle = 2 * Pi * (side + 0.5f) / sides;
            ring.push_back(path[i] + (across * std::cos(angle) + glm::cross(along, across) * std::sin(angle)) * radius);
        }
    }
    return LoftConvex(rings);
}

Shape Extrusion(std::span<const Vec2> outline, float depth)
{
    std::vector<Ring> rings(2);
    for (Vec2 point : outline)
    {
        rings[0].emplace_back(point, -depth / 2);
        rings[1].emplace_back(point, depth / 2);
    }
    return Loft(rings, Triangulate(outline));
}

Shape Slab(std::span<const Vec2> outline, float height)
{
    std::vector<Ring> rings(2);
    for (Vec2 point : outline)
    {
        rings[0].emplace_back(point.x, 0, point.y);
        rings[1].emplace_back(point.x, height, point.y);
    }
    return Loft(rings, Triangulate(outline));
}

void Roughen(Shape& shape, float amount, uint32_t seed)
{
    // Spreads neighbouring seeds apart, since each point uses up three numbers in a row.
    seed *= 7919;
    for (Vec3& point : shape.points)
    {
        for (int axis = 0; axis < 3; ++axis)
            point[axis] += Noise(++seed) * amount;
    }
    // The polygons are no longer flat.
    std::vector<Shape::Polygon> triangles;
    // Moving shared points leaves no gaps between polygons. A fan from the first corner is enough
    // to split them because they are convex.
    for (const auto& [corners, band, side] : shape.polygons)
    {
        for (size_t i = 2; i < corners.size(); ++i)
            triangles.push_back({{corners[0], corners[i - 1], corners[i]}, band, side});
    }
    shape.polygons = std::move(triangles);
}

float Noise(uint32_t seed)
{
    seed = (seed ^ seed >> 16) * 0x7feb352du + 0x9e3779b9u;
    seed = (seed ^ seed >> 15) * 0x846ca68bu;
    // The low 16 bits give 0 to 65535, which map to -1 and 1 at the ends.
    return static_cast<float>((seed ^ seed >> 16) & 0xffff) / 32767.5f - 1;
}

} // namespace tov::shapes
