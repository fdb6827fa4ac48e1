#include "engine/render/Water.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tov
{
namespace
{

constexpr int TexelsPerCell = 4;
constexpr int LargestSide = 2048;

// The distance from the middle of each texel to the land, in texels; rows run along +z.
struct DistanceField
{
    Int2 size;
    std::vector<float> values;

    float& At(int x, int y) { return values[size_t(y) * size.x + x]; }

    // Carries distances across the field, once from each end, by steps that include the knight's move.
    void Spread()
    {
        static const std::array<Int2, 8> steps{{{1, 0}, {0, 1}, {1, 1}, {-1, 1}, {2, 1}, {-2, 1}, {1, 2}, {-1, 2}}};
        for (int direction : {1, -1})
        {
            for (int y = direction > 0 ? 2 : size.y - 3; y >= 2 && y < size.y - 2; y += direction)
            {
                for (int x = direction > 0 ? 2 : size.x - 3; x >= 2 && x < size.x - 2; x += direction)
                {
                    for (Int2 step : steps)
                        At(x, y) = std::min(At(x, y), At(x - step.x * direction, y - step.y * direction) +
                                                          glm::length(Vec2(step)));
                }
            }
        }
    }

    // Rounds off the steps of a coast made of squares.
    void Smooth(Int2 step)
    {
        DistanceField before = *this;
        for (int y = 2; y < size.y - 2; ++y)
        {
            for (int x = 2; x < size.x - 2; ++x)
            {
                float sum = 0;
                for (int i = -2; i <= 2; ++i)
                    sum += before.At(x + step.x * i, y + step.y * i);
                At(x, y) = sum / 5;
            }
        }
    }
};

Water::ShoreMap MapShore(const std::vector<Int2>& land)
{
    constexpr float Margin = Water::ShoreRange + 2.5f;
    const Vec2 first(land.empty() ? Int2(0) : land[0]);
    Box2 area{first, first};
    for (Int2 cell : land)
        area = {glm::min(area.min, Vec2(cell)), glm::max(area.max, Vec2(cell))};
    area = {area.min - Margin, area.max + Margin};

    const Vec2 extent = area.max - area.min;
    const float density = std::min<float>(TexelsPerCell, LargestSide / std::max(extent.x, extent.y));
    const float range = Water::ShoreRange * density;
    DistanceField field{Int2(glm::ceil(extent * density)), {}};
    field.values.assign(size_t(field.size.x) * field.size.y, range);
    for (Int2 cell : land)
    {
        const Int2 low((Vec2(cell) - 0.5f - area.min) * density);
        const int side = static_cast<int>(std::ceil(density));
        for (int y = low.y; y < std::min(low.y + side, field.size.y); ++y)
            std::fill_n(&field.At(low.x, y), std::min(side, field.size.x - low.x), 0.0f);
    }
    field.Spread();
    for (Int2 step : {Int2(1, 0), Int2(0, 1), Int2(1, 0), Int2(0, 1)})
        field.Smooth(step);

    std::vector<uint8_t> bytes;
    for (int y = field.size.y - 1; y >= 0; --y)
    {
        for (int x = 0; x < field.size.x; ++x)
            bytes.push_back(static_cast<uint8_t>(field.At(x, y) / range * 255 + 0.5f));
    }
    auto texture = std::make_shared<Texture>(field.size.x, field.size.y, TextureOptions{.alphaOnly = true});
    texture->Write(0, 0, field.size.x, field.size.y, bytes.data());
    return {texture, area};
}

} // namespace

void Water::SetLand(std::vector<Int2> cells)
{
    if (cells == _land)
        return;
    _land = std::move(cells);
    _shore = {};
}

const Water::ShoreMap& Water::Shore()
{
    if (!_shore.texture)
        _shore = MapShore(_land);
    return _shore;
}

} // namespace tov
