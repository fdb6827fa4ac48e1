#pragma once

#include "core/Enum.h"
#include "core/Random.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tov::flyer
{
BOOST_DEFINE_ENUM_CLASS(LevelDifficulties, None, Normal, Hard, VeryHard)
BOOST_DEFINE_ENUM_CLASS(LevelBackgrounds, None, Ecovillage, TropicalIslands, Winterland, Volcan, Savanna)

// A fresh roll against a percentage.
inline bool Roll(int chance)
{
    return random::Range(1, 101) <= chance;
}

// What a row of hoops is drawn from. The four sizes, the four distances and the lanes are weights; every other
// "Chance" is a percentage. Tilts are in degrees.
struct MiniGames_VazUrudedaLevelAsset
{
    // Why no level can be built from this, if so.
    std::optional<std::string> Fault() const;
    bool HasTutorial() const { return tutorialNb >= 1 && tutorialNb <= 3; }

    int levelNumber = 0;
    LevelDifficulties levelDifficulty = LevelDifficulties::None;
    int startLives = 0;
    LevelBackgrounds background = LevelBackgrounds::None;
    int tutorialNb = 0;

    // The end hoop counts as one.
    int objectiveHoopsNb = 5;
    int objectiveMaxBuzz = 0;
    int objectiveTotalBuzz = 0;

    int veryNarrowHoopChance = 0;
    int veryNarrowHoopAngleChance = 0;
    int veryNarrowHoopAngleMaxRange = 0;
    int narrowHoopChance = 0;
    int narrowHoopAngleChance = 0;
    int narrowHoopAngleMaxRange = 0;
    int normalHoopChance = 0;
    int normalHoopAngleChance = 0;
    int normalHoopAngleMaxRange = 0;
    int wideHoopChance = 0;
    int wideHoopAngleChance = 0;
    int wideHoopAngleMaxRange = 0;

    int sPiledHoopChance = 0;
    int sLockedHoopChance = 0;
    int sCarnivorousHoopChance = 0;
    int sNarrowingHoopChance = 0;
    int sMovingHoopChance = 0;
    int sMovingHoopAngleChance = 0;
    int sMovingHoopAngleMaxRange = 0;
    int sBuzzingHoopChance = 0;
    int sBuzzingHoopAngleChance = 0;
    int sBuzzingHoopAngleMaxRange = 0;
    int sShieldHoopChance = 0;
    int sShieldHoopAngleChance = 0;
    int sShieldHoopAngleMaxRange = 0;
    int dBonusBuzzingShieldHoopChance = 0;

    int shortDistanceChance = 0;
    int normalDistanceChance = 0;
    int mediumDistanceChance = 0;
    int farthestDistanceChance = 0;

    int superShieldChance = 0;
    int earthquakeChance = 0;
    int speedUpChance = 0;
    int lightGravityChance = 0;
    int heavyGravityChance = 0;
    int invertedGravityChance = 0;
    int heartChance = 0;

    // By lane, from the top one down; entry 0 is no lane.
    std::array<int, 8> spawnPosition{};

    int bonusShieldNb = 0;
    int bonusBuzzingNb = 0;
    int bonusRetryNb = 0;
};

// The levels of content/levels/vaz_urudeda.json.
namespace levels
{
// The path of the asset for a solo level: "Levels/Hard/VazUrudedaHard2" for level 20.
std::string SoloPath(LevelDifficulties difficulty, int soloLevel);
// A missing asset is an error, and the last one of that difficulty stands in for it.
std::optional<MiniGames_VazUrudedaLevelAsset> LoadSolo(LevelDifficulties difficulty, int soloLevel);
// By rising level number.
std::vector<MiniGames_VazUrudedaLevelAsset> AllSolo();
std::vector<MiniGames_VazUrudedaLevelAsset> Challenge();
} // namespace levels
} // namespace tov::flyer
