/*
 * Turns a JSON object into the match-3 settings and answers score lookups from them. Read fills
 * the plain numbers first, then sorts each score override by its "$type" into one of two maps, and
 * last lays the booster amounts over the defaults. Both getters look in those maps and fall back
 * to the same default score.
 */
#include "game/minigames/match3/rules/GameConfiguration.h"

#include "game/minigames/match3/rules/Record.h"

namespace tov::match3
{
namespace
{
TileScoreType ScoreTypeOf(Tile tile)
{
    if (tile.IsExplosive() || tile.IsColorBomb())
        return TileScoreType::SpecialCandy;
    if (tile.IsBlock())
        return TileScoreType::SpecialBlock;
    // This is also the fallback, so an empty tile scores as a NormalCandy.
    return tile.IsCollectable() ? TileScoreType::Collectable : TileScoreType::NormalCandy;
}
} // namespace

GameConfiguration GameConfiguration::Read(const Value& json)
{
    const Record record(json);
    GameConfiguration config{.numExtraMoves = record.Int("numExtraMoves"),
                             .numExtraTime = record.Int("numExtraTime"),
                             .defaultTileScore = record.Int("defaultTileScore")};
    for (const Value& item : record.List("scoreOverrides"))
    {
        const Record entry(item);
        if (entry.Type() == "TileScore")
            config.tileScores.emplace(entry.Named<TileScoreType>("type"), entry.Int("score"));
        else if (entry.Type() == "ElementScore")
            config.elementScores.emplace(entry.Named<ElementType>("type"), entry.Int("score"));
        else
            entry.RejectType();
    }
    // ReadMap assigns by name, so a booster that the JSON leaves out keeps its amount of 1.
    record.ReadMap("ingameBoosterAmount", &Record::Int, config.ingameBoosterAmount);
    return config;
}

int GameConfiguration::GetTileScore(Tile tile) const
{
    const auto entry = tileScores.find(ScoreTypeOf(tile));
    return entry == tileScores.end() ? defaultTileScore : entry->second;
}

int GameConfiguration::GetElementScore(ElementType element) const
{
    const auto entry = elementScores.find(element);
    return entry == elementScores.end() ? defaultTileScore : entry->second;
}
} // namespace tov::match3
