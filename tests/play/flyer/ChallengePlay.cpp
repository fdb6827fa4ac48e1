/*
 * Flies a challenge across two shortened levels, repeats the last one, and then lets the bee crash
 * until the match is over. The pilot does the flying up to that point, and the checks follow the
 * score, the speed and the lives along the way.
 */
#include "play/flyer/FlyerPlaythrough.h"

namespace tov::flyer
{
namespace
{
using VazUrudedaChallenge = FlyerPlaythrough;

TEST_F(VazUrudedaChallenge, LevelsFollowEachOtherUntilTheThirdLostLife)
{
    StartFlight(VezivuvGameMode::Challenge);
    // A reference, so the edits below change the levels the game itself will load.
    auto& levels = Flyer().levelsToLoad;
    levels.resize(2);
    levels[0].sBuzzingHoopChance = 50;
    levels[1].objectiveHoopsNb = 3;
    levels[1].speedUpChance = 100;
    EXPECT_FALSE(IsShown("TopBar"));

    FlyUntil([] { return Flyer().endReached; });
    EXPECT_GT(Score(), 0);
    EXPECT_EQ(Score(), Flyer().score);
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 3) << "a hoop without points costs no life";
    Screenshot("flyer/next-level");

    FlyUntil([] { return Flyer().currentHoopNbInLevel == 0; });
    EXPECT_EQ(Flyer().currentLevel, 1);
    const float speed = Bee().speed;
    EXPECT_EQ(speed, Bee().initialSpeed * 1.5f);
    FlyUpTo(Flyer().CurrentHoop()->currentType);
    Screenshot("flyer/challenge");

    FlyUntil([] { return Flyer().endReached; });
    FlyUntil([] { return !Flyer().endReached; });
    EXPECT_EQ(Flyer().currentLevel, 1) << "the last level repeats";
    EXPECT_EQ(Bee().speed, speed) << "its effect does not pile up";

    bool wasOfferedAContinue = false;
    Flyer().openOutOfLivesPopupEvent.Add(*this, [&] { wasOfferedAContinue = true; });
    // The test stops flying here, so the bee is left to lose its three lives.
    WaitForOutcome(60);
    Wait(2);
    EXPECT_EQ(TimesPlayed("FlyerCrash"), 3);
    EXPECT_FALSE(wasOfferedAContinue);
    EXPECT_EQ(CountAnalytics("MinigameEnded"), 1);
}
} // namespace
} // namespace tov::flyer
