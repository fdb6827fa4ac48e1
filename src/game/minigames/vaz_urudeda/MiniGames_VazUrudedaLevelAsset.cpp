/*
 * Turns rows of the level table into level structs. A row carries a few numbers and a list of
 * trait names, and each trait fills in further fields by name through Boost.Describe. The solo and
 * Challenge loaders both read through ReadLevels, which builds a level per row. Fault is a
 * separate check on a finished level, and reading does not call it.
 */
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaLevelAsset.h"

#include "core/Log.h"
#include "core/Text.h"
#include "engine/assets/Assets.h"

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>

namespace tov::flyer
{
// The whole numbers that a trait may set by name.
BOOST_DESCRIBE_STRUCT(MiniGames_VazUrudedaLevelAsset, (),
                      (startLives, tutorialNb, veryNarrowHoopChance, veryNarrowHoopAngleChance,
                       veryNarrowHoopAngleMaxRange, narrowHoopChance, narrowHoopAngleChance, narrowHoopAngleMaxRange,
                       normalHoopChance, normalHoopAngleChance, normalHoopAngleMaxRange, wideHoopChance,
                       wideHoopAngleChance, wideHoopAngleMaxRange, sPiledHoopChance, sLockedHoopChance,
                       sCarnivorousHoopChance, sNarrowingHoopChance, sMovingHoopChance, sMovingHoopAngleChance,
                       sMovingHoopAngleMaxRange, sBuzzingHoopChance, sBuzzingHoopAngleChance, sBuzzingHoopAngleMaxRange,
                       sShieldHoopChance, sShieldHoopAngleChance, sShieldHoopAngleMaxRange,
                       dBonusBuzzingShieldHoopChance, shortDistanceChance, normalDistanceChance, mediumDistanceChance,
                       farthestDistanceChance, superShieldChance, earthquakeChance, speedUpChance, lightGravityChance,
                       heavyGravityChance, invertedGravityChance, heartChance, bonusShieldNb, bonusBuzzingNb,
                       bonusRetryNb))

namespace
{
using Level = MiniGames_VazUrudedaLevelAsset;

const Value& Table()
{
    return Assets::Get().Json("levels/vaz_urudeda");
}

// Returns false when the name matches no field. The background and the lanes have branches of
// their own because they are not plain integers; an unrecognised background name becomes None.
bool SetField(Level& level, const std::string& name, const Value& value)
{
    if (name == "background")
    {
        level.background = ParseEnum<LevelBackgrounds>(value.AsText()).value_or(LevelBackgrounds::None);
        return true;
    }
    if (name == "spawnPosition")
    {
        // The list is read from index 0, which is no lane, so the weight of lane 1 is its second
        // entry.
        for (size_t lane = 0; lane < level.spawnPosition.size(); ++lane)
            level.spawnPosition[lane] = value[lane].AsInt();
        return true;
    }

    bool isKnown = false;
    using Fields = boost::describe::describe_members<Level, boost::describe::mod_public>;
    // Looks through the members described at the top of the file, so a new integer field must be
    // added there too, or a trait that names it is reported as unknown. The level number and the
    // objectives are not in that list, so a trait can't override them.
    boost::mp11::mp_for_each<Fields>([&](auto field) {
        if (name != field.name)
            return;
        level.*field.pointer = value.AsInt();
        isKnown = true;
    });
    return isKnown;
}

// The cells are, in order, the level number, the hoops, the streak goal, the total buzz goal and
// the traits separated by spaces.
Level ReadLevel(const Value& row, LevelDifficulties difficulty)
{
    const Value::Array& cells = row.Items();
    Level level{.levelNumber = cells.at(0).AsInt(),
                .levelDifficulty = difficulty,
                .objectiveHoopsNb = cells.at(1).AsInt(),
                .objectiveMaxBuzz = cells.at(2).AsInt(),
                .objectiveTotalBuzz = cells.at(3).AsInt()};
    // "usual" goes first and so supplies the defaults, and a later trait overrides an earlier one
    // field by field. With the cell "a b", where both set startLives, the value from b stays.
    for (const std::string& trait : text::Split("usual " + cells.at(4).AsText(), ' ', text::Empty::Skip))
    {
        if (!Table()["traits"].Has(trait))
            log::Error("Vaz Urudeda level {} has the unknown trait \"{}\"", level.levelNumber, trait);
        for (const auto& [name, value] : Table()["traits"][trait].Children())
            if (!SetField(level, name, value))
                log::Error("The Vaz Urudeda trait \"{}\" sets the unknown field \"{}\"", trait, name);
    }
    return level;
}

std::vector<Level> ReadLevels(std::string_view list, LevelDifficulties difficulty)
{
    std::vector<Level> read;
    for (const Value& row : Table()[list].Items())
        read.push_back(ReadLevel(row, difficulty));
    return read;
}
} // namespace

// Gives the first reason found, or nothing if the level can be built.
std::optional<std::string> MiniGames_VazUrudedaLevelAsset::Fault() const
{
    // The end hoop, and one more hoop in a tutorial level, need no size draw. A tutorial level of
    // 2 hoops may thus have all size weights at 0, while a plain level of 2 hoops may not.
    const bool drawsASize = objectiveHoopsNb > (HasTutorial() ? 2 : 1);
    if (objectiveHoopsNb < 2)
        return "it has fewer than 2 hoops";
    if (startLives < 1)
        return "it has no lives";
    // Entry 0 is skipped, so a weight there alone does not count. One positive lane is enough.
    if (*std::max_element(spawnPosition.begin() + 1, spawnPosition.end()) <= 0)
        return "no lane has a weight";
    if (std::max({shortDistanceChance, normalDistanceChance, mediumDistanceChance, farthestDistanceChance}) <= 0)
        return "no gap has a weight";
    if (drawsASize && std::max({veryNarrowHoopChance, narrowHoopChance, normalHoopChance, wideHoopChance}) <= 0)
        return "no size has a weight";
    return std::nullopt;
}

namespace levels
{
// Integer division lets a run of levels share one asset: VeryHard levels 15 to 29 all give number
// 1, and level 30 gives 2. Normal levels have one each.
std::string SoloPath(LevelDifficulties difficulty, int soloLevel)
{
    const int every = difficulty == LevelDifficulties::VeryHard ? 15 : difficulty == LevelDifficulties::Hard ? 10 : 1;
    return fmt::format("Levels/{0}/VazUrudeda{0}{1}", EnumName(difficulty), soloLevel / every);
}

// Compares paths and not level numbers, so Hard level 25 finds a row numbered 20, since both
// divide to 2. The first matching row wins.
std::optional<Level> LoadSolo(LevelDifficulties difficulty, int soloLevel)
{
    const std::string path = SoloPath(difficulty, soloLevel);
    const std::vector<Level> candidates = ReadLevels(EnumName(difficulty), difficulty);
    for (const Level& level : candidates)
        if (SoloPath(difficulty, level.levelNumber) == path)
            return level;

    log::Error("There is no level asset \"{}\"", path);
    // The maximum of an empty range is undefined, so this must come before the fallback.
    if (candidates.empty())
        return std::nullopt;
    return std::ranges::max(candidates, {}, &Level::levelNumber);
}

// The sort is not stable, so levels of different difficulties that share a number may come out in
// either order.
std::vector<Level> AllSolo()
{
    std::vector<Level> all;
    for (const LevelDifficulties difficulty : EnumValues<LevelDifficulties>())
        std::ranges::copy(ReadLevels(EnumName(difficulty), difficulty), std::back_inserter(all));
    std::ranges::sort(all, {}, &Level::levelNumber);
    return all;
}

std::vector<Level> Challenge()
{
    return ReadLevels("Challenge", LevelDifficulties::None);
}
} // namespace levels
} // namespace tov::flyer
