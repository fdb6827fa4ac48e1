#include "play/game/Kills.h"

#include "core/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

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

// A state as the game sends it; `island` adds the buildings and the orbs, as Shown does on the island.
std::string State(int orbs, bool island, int tickets = 40, int seeds = 500, int given = 0, int centerXp = 0)
{
    std::string state = fmt::format(
        R"({{"centers":{{"center_abeilles":{{"level":3,"xp":{}}}}},"claims":0,"code_seeds":0,"code_tickets":0,"codes":0,"community":{{"abeilles":0,"animaux":0,"dechets":0,"reforestation":{}}},"donations":{{"abeilles":0,"animaux":0,"dechets":0,"reforestation":{}}},"items":3,"level":20,"match_seeds":0,"match_tickets":0,"owed_seeds":0,"owed_tickets":0,"seeds":{},"tickets":{},"xp":0)",
        centerXp, given, given, seeds, tickets);
    if (island)
        state += fmt::format(R"(,"buildings":{{"b":1}},"orbs":{})", orbs);
    return state + "}";
}

struct Case
{
    const char* what;
    std::vector<std::string> before;
    int found;
    int doubled;
};

// Away from the island the game shows no orbs and still holds them; those it had and those granted meanwhile are
// neither lost nor doubled, and one found twice still is.
TEST(Kills, OrbsHeldAwayFromTheIslandAreJudgedAsHeld)
{
    const Case cases[] = {
        // The trace of the failure: an orb granted and shown, a ticket spent, the island left, the keeper gone.
        {"granted on the island, killed in a match",
         {"settled " + State(0, true), "writing {\"orbs\":1}", "shown " + State(1, true), "writing {\"tickets\":39}",
          "shown " + State(1, true, 39), "shown " + State(0, false, 39)},
         1,
         0},
        {"the same orb found twice",
         {"settled " + State(0, true), "writing {\"orbs\":1}", "shown " + State(1, true), "shown " + State(0, false)},
         2,
         1},
        // A level-up page or a daily chest grants an orb in a match.
        {"granted off the island",
         {"settled " + State(0, true), "shown " + State(0, false), "writing {\"orbs\":1}", "shown " + State(0, false),
          "shown " + State(0, false, 39)},
         1,
         0},
        {"granted off the island, found twice",
         {"settled " + State(0, true), "shown " + State(0, false), "writing {\"orbs\":1}", "shown " + State(0, false),
          "shown " + State(0, false, 39)},
         2,
         1},
    };
    for (const Case& one : cases)
    {
        const KillFigures figures = JudgeHeard(one.before, {"settled " + State(one.found, true)});
        EXPECT_EQ(figures.doubled, one.doubled) << one.what << ": " << testing::PrintToString(figures.faults);
        EXPECT_EQ(figures.lost, 0) << one.what << ": " << testing::PrintToString(figures.faults);
    }
}

// An orb opened after a gift: its loot is measured against the state before it, not against the last settled one,
// which the gift's seeds were still in.
TEST(Kills, AnOrbOpenedAfterAGiftIsJudgedByWhatItBrought)
{
    const std::vector<std::string> before{"settled " + State(2, true),
                                          "writing {\"donations/reforestation\":40,\"seeds\":460}",
                                          "shown " + State(2, true, 40, 460, 40),
                                          "answered " + State(2, true, 40, 460, 40),
                                          "writing {\"items\":true,\"orbs_opened\":1,\"seeds\":463,\"tickets\":39}",
                                          "shown " + State(1, true, 39, 463, 40),
                                          "answered " + State(1, true, 39, 463, 40)};
    const KillFigures opened = JudgeHeard(before, {"settled " + State(1, true, 39, 463, 40)});
    EXPECT_EQ(opened.lost, 0) << testing::PrintToString(opened.faults);
    EXPECT_EQ(opened.doubled, 0) << testing::PrintToString(opened.faults);
    // The same orb gone with nothing to show for it is lost.
    const KillFigures gone = JudgeHeard(before, {"settled " + State(0, true, 39, 463, 40)});
    EXPECT_EQ(gone.lost, 1) << testing::PrintToString(gone.faults);
}

// A total whose write is under way when the game shows something else, as a volunteer claim's xp while its step is
// shown, is judged as written until the game shows it; one found beyond it is still doubled.
TEST(Kills, ATotalWrittenAndNotYetShownIsJudgedAsWritten)
{
    const std::vector<std::string> before = {"settled " + State(0, true, 40, 500, 0, 215),
                                             R"(writing {"centers/center_abeilles/xp":225})",
                                             "shown " + State(0, true, 40, 500, 0, 215)};
    for (const auto& [found, doubled] : {std::pair{225, 0}, {235, 10}})
    {
        const KillFigures figures = JudgeHeard(before, {"settled " + State(0, true, 40, 500, 0, found)});
        EXPECT_EQ(figures.doubled, doubled) << found << ": " << testing::PrintToString(figures.faults);
        EXPECT_EQ(figures.lost, 0) << found << ": " << testing::PrintToString(figures.faults);
    }
}

// An orb that went while another gain was under way, with no write that opened it, is lost.
TEST(Kills, AnOrbGoneBesideAnotherGainIsLost)
{
    const std::vector<std::string> before{
        "settled " + State(2, true), R"(writing {"donations/reforestation":40,"seeds":460})",
        "shown " + State(2, true, 40, 460, 40), "answered " + State(2, true, 40, 460, 40), R"(writing {"seeds":470})"};
    const KillFigures gone = JudgeHeard(before, {"settled " + State(1, true, 40, 470, 40)});
    EXPECT_EQ(gone.lost, 1) << testing::PrintToString(gone.faults);
    EXPECT_EQ(gone.doubled, 0) << testing::PrintToString(gone.faults);
}

// A reward page's write shows its xp at once and its seeds once answered: seeds found as written are not doubled.
TEST(Kills, SeedsWrittenWithXpThatIsShownFirstAreJudgedAsWritten)
{
    const std::string xpShown = text::Replace(State(0, true), R"("xp":0)", R"("xp":30)");
    const std::vector<std::string> before{"settled " + State(0, true), R"(writing {"seeds":510,"xp":30})",
                                          "shown " + xpShown};
    const KillFigures figures =
        JudgeHeard(before, {"settled " + text::Replace(xpShown, R"("seeds":500)", R"("seeds":510)")});
    EXPECT_EQ(figures.doubled, 0) << testing::PrintToString(figures.faults);
    EXPECT_EQ(figures.lost, 0) << testing::PrintToString(figures.faults);
}

// A currency's total is not kept past what the game shows: a gain written, then a gift that spends from it, shown, and
// the gain found back with the gift recorded has paid the gift for nothing.
TEST(Kills, SeedsFoundBackAfterAShownGiftAreDoubled)
{
    const std::vector<std::string> before = {"settled " + State(0, true), R"(writing {"seeds":510})",
                                             R"(writing {"seeds":500,"seeds_least":500,"donations/reforestation":10})",
                                             "shown " + State(0, true, 40, 500, 10)};
    const KillFigures figures = JudgeHeard(before, {"settled " + State(0, true, 40, 510, 10)});
    EXPECT_EQ(figures.doubled, 10) << testing::PrintToString(figures.faults);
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
