#pragma once

#include "core/Enum.h"
#include "core/Math.h"

namespace tov::match3
{
// A column from the left and a row from the top.
using Cell = Int2;

inline constexpr Cell ToLeft{-1, 0};
inline constexpr Cell ToRight{1, 0};
inline constexpr Cell Above{0, -1};
inline constexpr Cell Below{0, 1};

BOOST_DEFINE_ENUM_CLASS(CandyColor, Blue, Green, Orange, Purple, Red, Yellow)
BOOST_DEFINE_ENUM_CLASS(SpecialBlockType, Marshmallow, Chocolate, Unbreakable)
BOOST_DEFINE_ENUM_CLASS(CollectableType, Cherry, Watermelon)
// What coats a cell, whichever tile lies in it.
BOOST_DEFINE_ENUM_CLASS(ElementType, None, Honey, Ice, Syrup1, Syrup2)
BOOST_DEFINE_ENUM_CLASS(BoosterType, Lollipop, Bomb, Switch, ColorBomb)
BOOST_DEFINE_ENUM_CLASS(TileKind, None, Candy, HorizontalStriped, VerticalStriped, Wrapped, ColorBomb, SpecialBlock,
                        Collectable)

// What lies in a cell. Of its colour, block and collectable, only the one that goes with its kind means anything.
struct Tile
{
    static Tile Of(CandyColor color, TileKind kind = TileKind::Candy) { return {.kind = kind, .color = color}; }
    static Tile Of(SpecialBlockType block) { return {.kind = TileKind::SpecialBlock, .block = block}; }
    static Tile Of(CollectableType type) { return {.kind = TileKind::Collectable, .collectable = type}; }

    explicit operator bool() const { return kind != TileKind::None; }
    bool operator==(const Tile&) const = default;

    bool IsCandy() const { return kind == TileKind::Candy || IsExplosive(); }
    bool IsCandy(CandyColor wanted) const { return IsCandy() && color == wanted; }
    bool IsStriped() const { return kind == TileKind::HorizontalStriped || kind == TileKind::VerticalStriped; }
    // A candy that takes other tiles with it.
    bool IsExplosive() const { return IsStriped() || kind == TileKind::Wrapped; }
    bool IsColorBomb() const { return kind == TileKind::ColorBomb; }
    bool IsBlock() const { return kind == TileKind::SpecialBlock; }
    bool IsBlock(SpecialBlockType wanted) const { return IsBlock() && block == wanted; }
    bool IsCollectable() const { return kind == TileKind::Collectable; }
    bool IsDestructable() const { return *this && !IsCollectable() && !IsBlock(SpecialBlockType::Unbreakable); }

    TileKind kind = TileKind::None;
    CandyColor color = CandyColor::Blue;
    SpecialBlockType block = SpecialBlockType::Marshmallow;
    CollectableType collectable = CollectableType::Cherry;
};

// Such as "BlueCandy", "RedCandyWrapped", "ColorBomb" or "Cherry": the name in level files, and that of its picture.
std::string NameOf(Tile tile);
// One of each.
std::vector<Tile> AllTiles();
} // namespace tov::match3
