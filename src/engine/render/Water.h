#pragma once

#include "engine/render/Listed.h"
#include "engine/render/Texture.h"

#include <vector>

namespace tov
{

// An endless sea at its object's height: shallow and foaming round the land, deep and glinting beyond.
class Water : public Listed<Water>
{
public:
    // How far from the land the shore map measures.
    static constexpr float ShoreRange = 5;

    // The distance to the land, as a share of ShoreRange, over an area of the xz plane.
    struct ShoreMap
    {
        TexturePtr texture;
        Box2 area;
    };

    Color _shallow = Color::Hex(0x85e6db);
    Color _deep = Color::Hex(0x2b9ed6);
    Color _foam = Color::Hex(0xeffcf8);
    float _foamWidth = 0.62f;

    // The (x, z) centres of the unit squares that are land, in the world. Cheap: the work waits until it is drawn.
    void SetLand(std::vector<Int2> cells);
    const ShoreMap& Shore();

private:
    std::vector<Int2> _land;
    ShoreMap _shore;
};

} // namespace tov
