#include "play/game/Kills.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tov::test
{
namespace
{
void ExpectNothingLost(const KillFigures& figures, int kills)
{
    const std::string faults = testing::PrintToString(figures.faults);
    EXPECT_EQ(figures.kills, kills) << faults;
    EXPECT_EQ(figures.lost, 0) << faults;
    EXPECT_EQ(figures.doubled, 0) << faults;
    EXPECT_EQ(figures.stuck, 0) << faults;
    EXPECT_EQ(figures.errorLines, 0) << faults;
    EXPECT_GT(figures.spendingTaps, 0) << faults;
}

// The short form of the benchmark of the same name.
TEST(Kills, AGameKilledAtRandomMomentsLosesAndDoublesNothing)
{
    ExpectNothingLost(KillRepeatedly({.seed = 2, .kills = 4}), 4);
}

// While the seeds of a gift fly to the cause.
TEST(Kills, AGameKilledRightAfterAGiftKeepsItWhole)
{
    ExpectNothingLost(KillRepeatedly({.seed = 3, .kills = 5, .favourites = {"ImpactPanel/Give"}}), 5);
}

// Through the hub into the honey game's solo, won or lost, whose card earns as it closes and whose retry spends.
TEST(Kills, AGameKilledRightAfterAMatchKeepsWhatItEarned)
{
    ExpectNothingLost(
        KillRepeatedly({.seed = 4,
                        .kills = 5,
                        .favourites = {"MainUI/BottomCenter/Play", "vezivuv_select_game_abeilles/Solo",
                                       "SeedGain/Collect", "Failure/Retry", "Failure/Close", "Scoring/Next"},
                        .after = {"SeedGain/Collect", "Failure/Retry", "Failure/Close"}}),
        5);
}

// At the bees' volunteer center: a task started, sped up by a video, and claimed.
TEST(Kills, AGameKilledRightAfterAVolunteerClaimPaysItOnce)
{
    ExpectNothingLost(
        KillRepeatedly({.seed = 5,
                        .kills = 5,
                        .favourites = {"ge_her_abe_volunteers_center/Tap", "abe_task_001/Start", "abe_task_001/Skip",
                                       "VolunteerPopUp/SkipByAd", "Claim", "ChestPage/Continue", "LevelUp/Accept"},
                        .after = {"ChestPage/Continue"}}),
        5);
}
} // namespace
} // namespace tov::test
