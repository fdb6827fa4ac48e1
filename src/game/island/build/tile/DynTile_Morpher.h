#pragma once

#include "engine/animation/Tween.h"
#include "game/island/build/tile/DynTile_Manager.h"

#include <array>

namespace tov
{
class MeshRenderer;
class TileRegistry;

// Shapes a tile's ground after its neighbours: one flat square inland, otherwise four corners that round off the land,
// with a rocky beach on each side that meets the sea.
//
// Directions are numbered clockwise from 1, the north-east: the odd ones are corners, the even ones sides.
class DynTile_Morpher : public TilePart
{
public:
    DynTile_Morpher(DynTile_Manager& tile, Object& ground) : TilePart(tile), _ground(ground) {}

    // After the island's tiles, or after those given.
    void ConfigureTile();
    void ConfigureTile(const TileRegistry& tiles);
    // Reshapes the 5 x 5 cells round this tile, or round every tile of its item.
    void ProceedWithProximity();
    void ReshapeSurroundings();
    // Shapes the item as if it stood alone.
    void BaseShape();

    // Land that is still coming up from the sea bed joins the rest only when it has arrived.
    void SetRising(bool isRising);
    bool IsLand() const { return !_isRising && IsShown(); }

    // What follows "C" and the corner's number in the id of its shape, by which neighbours are on the tile's level.
    static std::string_view CornerShape(bool previousSide, bool diagonal, bool nextSide);
    // The ids of the corners that show, such as "C1" or "C3FL"; none inland.
    std::vector<std::string> ShownShapes() const;
    bool ShowsRock(int direction) const;

private:
    struct Corner
    {
        Ref<MeshRenderer> renderer;
        std::string_view shape;
    };
    struct Rock
    {
        Ref<Object> object;
        Tween sinking;
    };

    bool IsShown() const;
    void ShowRock(int side);
    void SinkRock(int side);
    void ShowBase(bool show);
    void ShowCorner(int index, std::optional<std::string_view> shape);
    MeshRenderer& AddGroundPiece(Object& object);

    Ref<Object> _ground;
    Ref<MeshRenderer> _base;
    std::array<Corner, 4> _corners;
    std::array<Rock, 4> _rocks;
    bool _isRising = false;
};
} // namespace tov
