/*
 * Builds a level from JSON. Level::Read takes the plain fields first, because the width is needed
 * to check the rows of tiles, then the goals, colours and boosters, and tests the size and colours
 * at the end. Tiles come either as objects or as shorthand rows, and both ways end in a LevelTile.
 * Unknown names, marks and types throw a ValueError, so no half-read level is returned.
 */
#include "game/minigames/match3/rules/Level.h"

#include "game/minigames/match3/rules/Record.h"

#include <algorithm>

namespace tov::match3
{
namespace
{
// In the order of CandyColor, of the explosive kinds, and of ElementType after None.
constexpr std::string_view ColorLetters = "BGOPRY";
constexpr std::string_view KindMarks = "-|*";
constexpr std::string_view ElementMarks = "hi12";

// Gives nullopt for an unknown letter, so that ReadCode can quote the whole code in its error.
std::optional<LevelTile> ReadLetter(char letter)
{
    switch (letter)
    {
    case '?': return LevelTile{.isRandom = true};
    case '.': return LevelTile{.isHole = true};
    case '_': return LevelTile{};
    case '@': return LevelTile{{TileKind::ColorBomb}};
    case 'M': return LevelTile{Tile::Of(SpecialBlockType::Marshmallow)};
    case 'C': return LevelTile{Tile::Of(SpecialBlockType::Chocolate)};
    case '#': return LevelTile{Tile::Of(SpecialBlockType::Unbreakable)};
    case 'c': return LevelTile{Tile::Of(CollectableType::Cherry)};
    case 'w': return LevelTile{Tile::Of(CollectableType::Watermelon)};
    }
    if (!text::Contains(ColorLetters, {&letter, 1}))
        return std::nullopt;
    // The position is the enum value: 'P' is at 3, which is Purple.
    return LevelTile{Tile::Of(static_cast<CandyColor>(ColorLetters.find(letter)))};
}

// Reads a letter and the marks after it. "R-h" starts as a red candy, '-' at index 0 makes it
// HorizontalStriped, and 'h' at index 0 plus 1 gives Honey. A bad mark empties the optional, which
// makes later marks fail too and leaves one throw at the end. The code must not be empty; ReadRow
// sees to this by skipping empty pieces.
LevelTile ReadCode(std::string_view code)
{
    std::optional<LevelTile> cell = ReadLetter(code.front());
    for (char mark : code.substr(1))
    {
        const std::size_t kind = KindMarks.find(mark);
        const std::size_t element = ElementMarks.find(mark);
        // A random cell has no candy in it yet, so "?h" is accepted but "?-" is refused.
        if (cell && cell->tile.IsCandy() && kind != KindMarks.npos)
            cell->tile.kind =
                std::array{TileKind::HorizontalStriped, TileKind::VerticalStriped, TileKind::Wrapped}[kind];
        else if (cell && element != ElementMarks.npos)
            cell->elementType = static_cast<ElementType>(element + 1);
        else
            cell.reset();
    }
    if (!cell)
        throw ValueError(fmt::format("\"{}\" is not a known cell", code));
    return *cell;
}

// The tile that the record's "type" names among those that pass the test, or the first of them if it names none.
Tile ReadNamedTile(const Record& record, bool (*isCandidate)(Tile))
{
    const Value& name = record["type"];
    // Without a name the order of AllTiles decides: a CandyTile becomes BlueCandy and a
    // SpecialCandyTile BlueCandyHorizontalStriped.
    for (Tile tile : AllTiles())
        if (isCandidate(tile) && (name.IsNull() || name.Text() == NameOf(tile)))
            return tile;
    throw ValueError(fmt::format("{} is not a known {}", name.ToJson(), record.Type()));
}

LevelTile ReadCell(const Record& record)
{
    LevelTile cell{.elementType = record.Named<ElementType>("elementType")};
    const std::string type = record.Type();
    // Has to come before the named candies, where RandomCandy would match no tile and throw.
    if (type == "CandyTile" && record["type"] == "RandomCandy")
        cell.isRandom = true;
    else if (type == "CandyTile")
        cell.tile = ReadNamedTile(record, [](Tile tile) { return tile.kind == TileKind::Candy; });
    else if (type == "SpecialCandyTile")
        cell.tile = ReadNamedTile(record, [](Tile tile) { return tile.IsExplosive() || tile.IsColorBomb(); });
    else if (type == "SpecialBlockTile")
        cell.tile = Tile::Of(record.Named<SpecialBlockType>("type"));
    else if (type == "CollectableTile")
        cell.tile = Tile::Of(record.Named<CollectableType>("type"));
    else if (type == "HoleTile")
        cell.isHole = true;
    else if (type != "LevelTile")
        record.RejectType();
    return cell;
}

// A text entry stands for a whole row, while null or an object stands for one cell, and a list may
// mix them. Only text rows are measured here; Level::Read checks the total.
std::vector<LevelTile> ReadCells(const Value::Array& entries, int width)
{
    std::vector<LevelTile> cells;
    for (const Value& entry : entries)
    {
        if (!entry.IsText())
        {
            cells.push_back(entry.IsNull() ? LevelTile{} : ReadCell(Record(entry)));
            continue;
        }
        const std::vector<LevelTile> row = ReadRow(entry.Text());
        if (std::ssize(row) != width)
            throw ValueError(fmt::format("The row {} does not have {} cells", entry.ToJson(), width));
        cells.insert(cells.end(), row.begin(), row.end());
    }
    return cells;
}

Goal ReadGoal(const Record& record)
{
    const std::string type = record.Type();
    if (type == "ReachScoreGoal")
        return {Goal::Score{}, record.Int("score")};
    if (type == "CollectCandyGoal")
        return {record.Named<CandyColor>("candyType"), record.Int("amount")};
    if (type == "CollectElementGoal")
        return {record.Named<ElementType>("elementType"), record.Int("amount")};
    if (type == "CollectSpecialBlockGoal")
        return {record.Named<SpecialBlockType>("specialBlockType"), record.Int("amount")};
    if (type == "CollectCollectableGoal")
        return {record.Named<CollectableType>("collectableType"), record.Int("amount")};
    // A completed goal asks for 0, so Missing finds nothing left to do from the start.
    if (type == "DestroyAllChocolateGoal")
        return {Goal::AllChocolate{}, record.Bool("completed") ? 0 : 1};
    record.RejectType();
}
} // namespace

std::vector<LevelTile> ReadRow(std::string_view row)
{
    std::vector<LevelTile> cells;
    for (const std::string& code : text::Split(row, ' ', text::Empty::Skip))
        cells.push_back(ReadCode(code));
    return cells;
}

Level Level::Read(const Value& json)
{
    const Record record(json);
    Level level{.id = record.Int("id"),
                .width = record.Int("width"),
                .height = record.Int("height"),
                .limitType = record.Named<LimitType>("limitType"),
                .limit = record.Int("limit"),
                .collectableChance = record.Int("collectableChance")};
    level.tiles = ReadCells(record.List("tiles"), level.width);
    for (const Value& goal : record.List("goals"))
        level.goals.push_back(ReadGoal(Record(goal)));
    for (const Value& color : record.List("availableColors"))
        level.availableColors.push_back(ReadEnum<CandyColor>(color));
    record.ReadMap("availableBoosters", &Record::Bool, level.availableBoosters);

    // The sides are tested one by one, since -3 by -3 would multiply to 9. The product is taken in
    // 64 bits, where two large ints cannot overflow. Surplus cells pass.
    if (level.width < 1 || level.height < 1 || std::ssize(level.tiles) < std::int64_t{level.width} * level.height)
        throw ValueError(fmt::format("{} cells do not fill {} by {}", level.tiles.size(), level.width, level.height));
    if (level.availableColors.empty())
        throw ValueError("The level offers no colour");
    return level;
}

bool Level::Offers(BoosterType booster) const
{
    const auto entry = availableBoosters.find(booster);
    // A booster listed as false counts the same as one not listed.
    return entry != availableBoosters.end() && entry->second;
}
} // namespace tov::match3
