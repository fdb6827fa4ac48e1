/*
 * Names tiles and lists those to choose from, so that a name in JSON can be looked up by comparing
 * it with each.
 */
#include "game/minigames/match3/rules/Tile.h"

namespace tov::match3
{
std::string NameOf(Tile tile)
{
    if (tile.IsCandy())
        return EnumName(tile.color) + "Candy" + (tile.IsExplosive() ? EnumName(tile.kind) : "");
    if (tile.IsBlock())
        return EnumName(tile.block);
    // Also covers the kinds without a subtype, so an empty tile is called "None".
    return tile.IsCollectable() ? EnumName(tile.collectable) : EnumName(tile.kind);
}

std::vector<Tile> AllTiles()
{
    std::vector<Tile> tiles;
    // Plain candies come first, and ReadNamedTile relies on this order for its defaults. Four
    // kinds in six colours give 24 tiles.
    for (TileKind kind : {TileKind::Candy, TileKind::HorizontalStriped, TileKind::VerticalStriped, TileKind::Wrapped})
        for (CandyColor color : EnumValues<CandyColor>())
            tiles.push_back(Tile::Of(color, kind));
    tiles.push_back({TileKind::ColorBomb});
    for (SpecialBlockType block : EnumValues<SpecialBlockType>())
        tiles.push_back(Tile::Of(block));
    for (CollectableType collectable : EnumValues<CollectableType>())
        tiles.push_back(Tile::Of(collectable));
    return tiles;
}
} // namespace tov::match3
