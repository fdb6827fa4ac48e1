/*
 * Tests the rules of the hoop game on levels made to order. Build swaps a level into the running
 * game, Flap or Tap starts it, and Enter moves the bee into a trigger of the current hoop and
 * reports the contact by hand, so no real flight is needed. The tests share the one game held by
 * Flyer(), whose score, streak, lives and row of hoops they read and sometimes set directly. Build
 * must come before any of this, since it resets those values and lays the row.
 */
#include "main/TestLog.h"
#include "play/flyer/FlyerPlaythrough.h"

namespace tov::flyer
{
namespace
{
using Level = MiniGames_VazUrudedaLevelAsset;

// Builds levels in a game whose bee has not taken off.
class VazUrudedaRules : public FlyerPlaythrough
{
protected:
    void SetUp() override { StartSolo(1); }

    // A sound level with nothing left to chance: one kind of hoop, one distance and one lane, the
    // one at index 4. Tests raise a single weight to 100 to bring in what they want to see.
    static Level Plain(int hoops)
    {
        return {.startLives = 3,
                .background = LevelBackgrounds::Savanna,
                .objectiveHoopsNb = hoops,
                .normalHoopChance = 1,
                .shortDistanceChance = 1,
                .spawnPosition = {0, 0, 0, 0, 1, 0, 0, 0}};
    }

    static void Build(const Level& level)
    {
        Flyer().levelsToLoad = {level};
        Flyer().ResetGameValues();
        Flyer().RaiseLoadLevelEvent();
        // The start is allowed even for a faulty level, so in the test of faulty levels it is the
        // fault itself that keeps the game from starting.
        Flyer().canStartGame = true;
    }

    static Vec3 PlaceOf(size_t hoop) { return Flyer().allHoopsInLevel.at(hoop)->GetObject().Position(); }
    static float LaneHeight(size_t lane) { return Flyer().spawnPoints.at(lane)->Position().y; }

    // Puts the bee at that place in the current hoop's own space, and has it enter the trigger.
    static void Enter(const char* tag, Vec3 place = {0, 0.3f, 0})
    {
        // The default place lies 0.3 above the trigger's origin, which makes it an entry from
        // above. ToWorld carries the hoop's tilt along.
        const Object& trigger = *Flyer().CurrentHoop()->GetObject().FindBelow(tag);
        Bee().GetObject().SetPosition(trigger.ToWorld(place));
        Bee().OnTrigger(trigger.Require<Collider>());
    }
};

TEST_F(VazUrudedaRules, EverySoloLevelOfTheHubHasASoundAsset)
{
    const VezivuvGameInfos& card = *Hub().FindGame("vaz_urudeda");
    for (int number = 1; number < card.MaxLevel; ++number)
    {
        // The hub and the flyer each have an enum of difficulties, and the value crosses over by
        // its name. A difficulty named in one but not in the other would break this line.
        const auto level = levels::LoadSolo(*ParseEnum<LevelDifficulties>(EnumName(card.DifficultyOf(number))), number);
        EXPECT_EQ(level->levelNumber, number);
        EXPECT_EQ(level->Fault(), std::nullopt) << number;
    }
    for (const Level& level : levels::Challenge())
        EXPECT_EQ(level.Fault(), std::nullopt);

    // Level 75 has no asset: the loader reports the path it tried and falls back to level 45.
    test::ExpectError("Levels/VeryHard/VazUrudedaVeryHard5");
    EXPECT_EQ(levels::LoadSolo(LevelDifficulties::VeryHard, 75)->levelNumber, 45);
}

TEST_F(VazUrudedaRules, AFaultyLevelIsReportedAndCannotBeStarted)
{
    test::ExpectError("cannot be built");
    // Each copy gets one fault: a single hoop, no lives, all spawn weight in lane 0, no distance
    // with a weight, or no kind of hoop with a weight.
    std::vector<Level> faulty(5, Plain(5));
    faulty[0].objectiveHoopsNb = 1;
    faulty[1].startLives = 0;
    faulty[2].spawnPosition = {9};
    faulty[3].shortDistanceChance = 0;
    faulty[4].normalHoopChance = 0;
    for (const Level& level : faulty)
    {
        Build(level);
        Flap();
        EXPECT_FALSE(Flyer().gameStarted);
    }
    // Five reports for five levels also shows that flapping does not report a fault again.
    EXPECT_EQ(test::CountLogged("cannot be built"), 5);
}

TEST_F(VazUrudedaRules, TheRowFollowsItsWeights)
{
    Level level = Plain(20);
    // Lanes 1 and 7 alone have weight, and the row may not jump between them, so it stays in the
    // lane of its first hoop. The last hoop ignores the weights and stands in lane 4.
    level.spawnPosition = {0, 1, 0, 0, 0, 0, 0, 1};
    level.normalHoopAngleChance = 100;
    level.normalHoopAngleMaxRange = 15;
    level.heartChance = 100;
    Build(level);
    const auto& hoop = *Flyer().allHoopsInLevel[1];
    EXPECT_FLOAT_EQ(PlaceOf(0).x, Bee().GetObject().Position().x + 10);
    EXPECT_FLOAT_EQ(PlaceOf(1).x, PlaceOf(0).x + 3 + hoop.Width() / 2);
    EXPECT_NEAR(hoop.GetObject().Euler().z, 15, 0.01);
    // The hoop tilts by 15 degrees while its miss line stays level.
    EXPECT_NEAR(hoop.missLine->Up().y, 1, 0.001);
    for (size_t index = 1; index < 19; ++index)
        EXPECT_EQ(PlaceOf(index).y, PlaceOf(0).y) << "no jump between the outer lanes";
    EXPECT_EQ(PlaceOf(19).y, LaneHeight(4));
    // Even at a chance of 100 hearts are rationed: 4 in a row of 20 hoops, 9 in a row of 40. The
    // first four are still in the world when the second row is counted.
    EXPECT_EQ(World::Get().FindAll<MiniGames_VazUrudedaHeartBonus>().size(), 4);

    level.objectiveHoopsNb = 40;
    level.spawnPosition = {0, 1};
    level.sMovingHoopChance = level.sShieldHoopChance = 100;
    Build(level);
    EXPECT_EQ(Flyer().CurrentHoop()->currentType, HoopType::sMoving);
    // Lane 1 is the only one with a weight, but a moving hoop is placed in lane 2 instead.
    EXPECT_EQ(PlaceOf(0).y, LaneHeight(2));
    EXPECT_EQ(World::Get().FindAll<MiniGames_VazUrudedaHeartBonus>().size(), 4 + 9);

    // An earthquake needs more than 12 hoops, however high its chance.
    for (const int hoops : {12, 13})
    {
        level = Plain(hoops);
        level.earthquakeChance = 100;
        Build(level);
        Flap();
        EXPECT_EQ(Flyer().willEarthquakeInLevel, hoops == 13);
    }
}

TEST_F(VazUrudedaRules, APassScoresByKindAndStreak)
{
    struct Case
    {
        int Level::* kind;
        const char* passage;
        bool touched;
        int score;
        int streak;
    };
    // Every case starts from a streak of 3. A clean pass raises it to 4 and pays 40; a touched one
    // pays the same but leaves the streak alone. A piled hoop adds two and pays 50. A buzzing hoop
    // adds five and pays nothing, even when touched. The bonus hoop offers a choice: Climb adds
    // five to the streak, Stair adds one and gives a shield.
    const Case cases[] = {{&Level::normalHoopChance, "Tile", false, 40, 4},
                          {&Level::normalHoopChance, "Tile", true, 40, 3},
                          {&Level::sPiledHoopChance, "Tile", false, 50, 5},
                          {&Level::sBuzzingHoopChance, "Tile", true, 0, 8},
                          {&Level::dBonusBuzzingShieldHoopChance, "Climb", false, 0, 8},
                          {&Level::dBonusBuzzingShieldHoopChance, "Stair", false, 0, 4}};
    for (const Case& pass : cases)
    {
        Level level = Plain(4);
        level.*pass.kind = 100;
        Build(level);
        Flyer().Tap();
        Flyer().buzzingLevel = 3;
        Flyer().CurrentHoop()->touched = pass.touched;
        Enter(pass.passage);
        EXPECT_EQ(std::pair(Flyer().score, Flyer().buzzingLevel), std::pair(pass.score, pass.streak)) << &pass - cases;
        EXPECT_EQ(Bee().HasShield(), pass.passage == std::string("Stair"));
    }
}

TEST_F(VazUrudedaRules, OnlyAnEntryFromBelowIsAMiss)
{
    Level level = Plain(4);
    level.normalHoopAngleChance = 100;
    level.normalHoopAngleMaxRange = 30;
    Build(level);
    Flyer().Tap();
    // With a tilt of 30 degrees this place is above the hoop's plane but lower than its centre in
    // the world, and the next one is the reverse. The side must therefore be judged in the hoop's
    // own space.
    Enter("Tile", {-0.8f, 0.1f, 0});
    EXPECT_EQ(Flyer().buzzingLevel, 1) << "the low side of a tilted hoop";
    Enter("Tile", {0.8f, -0.1f, 0});
    EXPECT_EQ(Flyer().buzzingLevel, 0);
    // The miss ends the streak and costs a life, but the best streak of the level is kept and the
    // row moves on to the next hoop.
    EXPECT_EQ(Flyer().maxBuzzingDuringLevel, 1);
    EXPECT_EQ(Flyer().lives, 2);
    EXPECT_EQ(Flyer().currentHoopNbInLevel, 2);
}

TEST_F(VazUrudedaRules, EachProtectionLastsItsOwnTime)
{
    Level level = Plain(20);
    level.heartChance = 100;
    Build(level);
    Flyer().Tap();
    Bee().OnTrigger(World::Get().Find<MiniGames_VazUrudedaHeartBonus>()->GetObject().Require<Collider>());
    Flyer().PauseGame();
    // Time runs on for the protections although the game is paused. A hit can change what follows:
    // it uses up a shield or, if it costs a life, begins a grace period.
    const auto livesAfterAHit = [this](double wait) {
        Wait(wait);
        Flyer().LoseLife();
        return Flyer().lives;
    };

    EXPECT_EQ(livesAfterAHit(0), 3) << "the heart's shield";
    Bee().StartShield();
    EXPECT_EQ(livesAfterAHit(0.5), 3) << "a shield gained while the last one faded";
    EXPECT_EQ(livesAfterAHit(0.5), 2);
    // The grace period after a lost life still holds at 1 second; further down it has run out
    // after 2.
    EXPECT_EQ(livesAfterAHit(1), 2) << "the grace period";
    Bee().StartInvisibleShield(3);
    EXPECT_EQ(livesAfterAHit(2), 2) << "a newer grace period";
    Bee().StartSuperShield(2);
    // The second super shield replaces the first. At 3 seconds the shorter one would be over, yet
    // the hit is still absorbed; at 4.2 the longer one is over too.
    Bee().StartSuperShield(4);
    EXPECT_EQ(livesAfterAHit(3), 2) << "a newer super shield";
    EXPECT_EQ(livesAfterAHit(1.2), 1);
    EXPECT_EQ(livesAfterAHit(2), 0);
    EXPECT_EQ(livesAfterAHit(0), 0) << "the game is over";
}
} // namespace
} // namespace tov::flyer
