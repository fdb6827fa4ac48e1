/*
 * Checks how mission targets grow, which stored progress survives a change of version, how
 * missions are sorted for display, and how strictly an orb's reply is read. Trackers and replies
 * are built by hand, so the rules are tested without a player or a server.
 */
#include "game/impacts/missions/Missions_Creator.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/orbs/OrbReply.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>

namespace tov
{
namespace
{
using enum Missions_Mission::MissionType;
using enum Missions_Mission::MissionOperator;

MissionPtr Make(Missions_Mission mission)
{
    return std::make_shared<Missions_Mission>(std::move(mission));
}

TEST(Missions, TheTargetFollowsTheOperatorAndTheIteration)
{
    // With sum the target is 10 + 5 * 2 = 20 at iteration 2, with mult 10 * 5 * 2 = 100. A
    // MaxIteration of 0 sets no limit, while reaching a limit of 2 brings the target down to 1.
    const struct
    {
        Missions_Mission::MissionOperator op;
        int maxIteration, iteration, target;
    } cases[] = {{sum, 0, 0, 10}, {sum, 0, 2, 20}, {mult, 0, 0, 0}, {mult, 0, 2, 100}, {sum, 2, 2, 1}};
    for (const auto& [op, maxIteration, iteration, target] : cases)
    {
        const Missions_MissionTracker tracker(
            Make({.Objectif = 10, .Operator = op, .Increment = 5, .MaxIteration = maxIteration}), true, 0, iteration);
        EXPECT_EQ(tracker.Objectif, target);
        // A target of 0 is complete without any progress, as with mult at iteration 0.
        EXPECT_EQ(tracker.Completed, target == 0);
    }
}

TEST(Missions, OnlyRecentVersionsKeepTheirProgress)
{
    // The last part is ranked digit by digit, like decimals: 12 comes before 2, and 20 after it. A
    // version with a part missing, or with a letter for a number, gets no answer instead of a no.
    const std::pair<const char*, std::optional<bool>> cases[] = {{"1_7_3", true},  {"1_5_2", true},   {"1_5_20", true},
                                                                 {"1_5_1", false}, {"1_5_12", false}, {"1_7", {}},
                                                                 {"a_7_3", {}}};
    for (const auto& [version, isKept] : cases)
        EXPECT_EQ(Missions_Creator::IsCompatibleVersion(version), isKept) << version;
}

TEST(Missions, RowsComeByCompletionProgressTypeAndText)
{
    std::list<Missions_MissionTracker> trackers;
    const auto add = [&](const char* id, Missions_Mission::MissionType type, int progress, int target,
                         bool runs = true) {
        trackers.emplace_back(Make({.Id = id, .Description = id, .Objectif = target, .Type = type}), runs, progress, 0);
    };
    // Progress counts by its amount, not its share: 8 of 99 comes before 2 of 9. At equal progress
    // the recurrent mission leads, then the text decides, so "a" overtakes "b". The claimed
    // mission no longer runs and is left out, and so is the daily one.
    add("b", achievement, 2, 9);
    add("a", achievement, 2, 9);
    add("series", recurrent, 2, 9);
    add("ahead", achievement, 8, 99);
    add("done", achievement, 1, 1);
    add("claimed", achievement, 1, 1, false);
    add("daily", daily, 1, 1);

    std::vector<std::string> order;
    for (const auto& row : Missions_Display::RowsOf({trackers.begin(), trackers.end()}, false))
        order.push_back(row->MissionId);
    EXPECT_THAT(order, testing::ElementsAre("done", "ahead", "series", "a", "b"));
}

TEST(OrbReplies, KeepTheirOrderAndAreNotMisledByItemIds)
{
    // The item ids contain the words "stars" and "seeds" and come first, so a plain search for
    // those words would pick up the wrong numbers. The items keep the order of the reply, not that
    // of the alphabet.
    const OrbReply reply = OrbReply::Read(R"({"collectables":{"stars_lamp":1,"big_seeds":3},"seeds":0,"stars":2})");
    EXPECT_EQ(reply.items, (OrbReply::Items{{"stars_lamp", 1}, {"big_seeds", 3}}));
    EXPECT_EQ(reply.seeds, 0);
    EXPECT_EQ(reply.stars, 2);
}

TEST(OrbReplies, AreRejectedWhenMalformed)
{
    // Among the rejected replies are one without items, one that lists an item twice, a count
    // beyond 32 bits, a missing field and a fraction.
    for (const char* reply :
         {"", R"({"collectables":{},"seeds":1,"stars":1})", R"({"collectables":{"a":1,"a":1},"seeds":1,"stars":1})",
          R"({"collectables":{"a":9999999999},"seeds":1,"stars":1})", R"({"collectables":{"a":1},"seeds":1})",
          R"({"collectables":{"a":1},"seeds":1.5,"stars":1})"})
        EXPECT_THROW(OrbReply::Read(reply), ValueError) << reply;
}
} // namespace
} // namespace tov
