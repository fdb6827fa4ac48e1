/*
 * Plays the hub's journey through its screens and checks the figures shown against the stored
 * record. StartAt seeds the player's participant record, the tests open the hub and then the
 * journey, and Own and ReadPlayer read back what the game wrote. Those record paths hang on the
 * player's challenge/id, so they need a started player and lead to another record as soon as a new
 * journey is given. Restarts in the middle of a test show which changes were stored and which
 * lived only on screen.
 */
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/journey/VezivuvJourneyMapGenerator.h"
#include "game/hub/journey/VezivuvJourneyParticipantTemplate.h"
#include "game/hub/journey/VezivuvJourneyPathPoint.h"
#include "game/hub/journey/VezivuvJourneyPopUp.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/impacts/missions/Missions_MissionTracker.h"
#include "play/hub/HubPlaythrough.h"

namespace tov
{
namespace
{
// The server call that a test makes fail to leave the player without a next journey.
constexpr const char* JoinFunction = "gamemap-RequestChallenge_1_5";

class JourneyPlay : public HubPlaythrough
{
protected:
    static VezivuvJourneyPopUp& Popup() { return *Hub()._vezivuvJourneyPopUp; }
    static int FlagsOn(int step) { return Popup()._mapGenerator->GetPathPoint(step).Flags(); }

    // A player of level 5 whose journey has got this far.
    void StartAt(int step, int flags, int pending)
    {
        // The first start has to come before the writes, because RecordOf needs the challenge/id
        // that it gives. Pending flags go in late too, since a start that hands out a new journey
        // drops the old ones. The restart then makes the game read the seeded numbers.
        StartOnIsland({{"level", 5}, {"seeds/count", 0}});
        Write(RecordOf(PlayerId()) + "/currentStep", step);
        Write(RecordOf(PlayerId()) + "/flags", flags);
        WritePlayer("mini_games/pending_rewards/Flags", pending);
        Restart();
    }

    // What the mission that counts the journey's claimed rewards has counted.
    static int ClaimedRewardsCounted()
    {
        // The sum is 0 both when such a mission has counted nothing and when none runs, so a test
        // that expects 0 must first make sure that the mission runs.
        int counted = 0;
        for (const Ref<Missions_MissionTracker>& tracker : Missions_Manager::Instance()->Creator()->Trackers())
            if (tracker->MissionRef->Tracker == "reward_challenge")
                counted += tracker->CurrentObjectif;
        return counted;
    }

    std::string RecordOf(std::string_view userId)
    {
        // The id joins with underscores what the database nests: a_b_c becomes
        // Challenges/entries/a/b/c/participants and the user's id.
        const std::string group = text::Replace(ReadPlayer("challenge/id").AsText(), "_", "/");
        return fmt::format("Challenges/entries/{}/participants/{}", group, userId);
    }
    Value Own(std::string_view field) { return Read(RecordOf(PlayerId())).At(field); }

    // The name serves as the user id as well, which is why the figure on the path is called
    // Opponent_Ada.
    void AddOpponent(const std::string& name, int step, int avatar = 1)
    {
        Write(RecordOf(name), Value::Map{{"pseudo", name}, {"avatar", avatar}, {"flags", 0}, {"currentStep", step}});
    }

    void OpenJourney()
    {
        Tap("JourneyButton");
        WaitUntil([] { return Popup().IsDisplayedAndFullyOpened(); }, "the journey is open");
    }

    // The step at which the figure is drawn, which trails the stored currentStep while the figure
    // walks.
    int StepOfFigure(std::string_view name) { return Find(name)->Require<VezivuvJourneyParticipantTemplate>().Step; }

    void TakeRewardPage()
    {
        // The page takes its tap only once the prompt is up, and must be gone before a test
        // presses what lies under it.
        WaitFor("ChestPage/TapToContinue");
        Tap("ChestPage/Continue");
        WaitUntilGone("ChestPage/Continue");
    }
};

TEST_F(JourneyPlay, PendingFlagsFillThePathAndAReachedChestOpensOnce)
{
    // Three flags fill a point. The 2 in hand and 5 pending make 7: points 3 and 4 are filled, 1
    // flag is left on point 5, and the figure stands on step 4.
    StartAt(2, 2, 5);
    OpenHub();
    EXPECT_EQ(TextOf("JourneyButton/Badge"), "5");
    EXPECT_EQ(TextOf("JourneyButton/Rank/Count"), "1");
    EXPECT_THAT(TextOf("JourneyButton/TimeLeft/Count"), testing::MatchesRegex("[0-9]{2}:[0-9]{2}h"));
    Screenshot("hub/journey_button");
    OpenJourney();
    Wait(0.9);
    Screenshot("hub/journey_flags");
    WaitUntil([] { return !Popup().IsDistributing(); }, "the flags are handed out");
    EXPECT_EQ(StepOfFigure("PlayerFigure"), 4);
    EXPECT_EQ(Own("currentStep"), 4);
    EXPECT_EQ(Own("flags"), 1);
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 0);
    Screenshot("hub/journey");

    Tap("Page0/Chest");
    TakeRewardPage();
    // StartAt sets the seeds to 0, so this 1 is all that the chest paid.
    EXPECT_EQ(ReadPlayer("seeds/count"), 1);
    const Value orbs = ReadPlayer("inventory/orbes");
    ASSERT_EQ(orbs.Children().size(), 1u);
    EXPECT_EQ(orbs.Children().begin()->second["orbeId"], "Commune");
    EXPECT_EQ(Own("usedCheckPoints/4"), true);

    Restart();
    OpenHub();
    EXPECT_FALSE(IsShown("JourneyButton/Badge"));
    OpenJourney();
    // After a restart the path is drawn from the record alone: point 4 is full, point 5 holds the
    // flag left over, point 6 is empty.
    EXPECT_THAT((std::array{FlagsOn(4), FlagsOn(5), FlagsOn(6)}), testing::ElementsAre(3, 1, 0));
    // A used chest takes no further tap. The short limit keeps the expected failure from holding
    // up the test.
    EXPECT_THROW(Tap("Page0/Chest", 0.1), std::exception);
}

// A chest left on its page when the game stops is neither paid nor marked used, and opens once at the next start.
TEST_F(JourneyPlay, AChestIsMarkedUsedOnlyInTheWriteThatPaysIt)
{
    StartAt(2, 2, 5);
    OpenHub();
    OpenJourney();
    WaitUntil([] { return !Popup().IsDistributing(); }, "the flags are handed out");
    Tap("Page0/Chest");
    WaitFor("ChestPage/TapToContinue");
    Restart();
    EXPECT_FALSE(Own("usedCheckPoints/4").Exists());
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);

    OpenHub();
    OpenJourney();
    // The flags were handed out before the restart, so the chest can be pressed without waiting
    // for them again.
    Tap("Page0/Chest");
    TakeRewardPage();
    Wait(0.5);
    EXPECT_EQ(Own("usedCheckPoints/4"), true);
    EXPECT_EQ(ReadPlayer("seeds/count"), 1);
    EXPECT_EQ(ReadPlayer("inventory/orbes").Size(), 1u);
}

TEST_F(JourneyPlay, FlagsSpringOutInAFanHalfASecondApart)
{
    StartAt(2, 0, 3);
    OpenHub();
    OpenJourney();
    // When each flag starts to move, and where it stands at the end of its spring.
    std::vector<std::pair<Ref<Object>, double>> flags;
    // Start times are kept apart from the pairs above, whose time is overwritten with -1 once the
    // flag's angle has been taken.
    std::vector<double> starts;
    std::vector<float> angles;
    for (double time = 0; time < 3 && angles.size() < 3; time += 1.0 / 30)
    {
        // A flag counts as started in the first frame that finds it away from the anchor's origin,
        // and the list of seen flags keeps it from being counted again.
        for (Object* flag : Popup()._flagSpawnAnchor->Children())
            if (std::ranges::none_of(flags, [flag](const auto& seen) { return seen.first.Get() == flag; }) &&
                flag->LocalPosition() != Vec3(0))
            {
                flags.emplace_back(*flag, time);
                starts.push_back(time);
            }
        for (auto& [flag, start] : flags)
            if (flag && start >= 0 && time - start >= 0.3)
            {
                // The angle is taken 0.3 seconds after the start, seen from the anchor: 0 degrees
                // points right, and a flag at equal x and y gives 45.
                angles.push_back(glm::degrees(std::atan2(flag->LocalPosition().y, flag->LocalPosition().x)));
                start = -1;
            }
        Step();
    }
    ASSERT_EQ(starts.size(), 3u);
    // The tolerance of 0.05 leaves room for about one frame of 1/30 second, the grain at which
    // starts are noticed.
    EXPECT_NEAR(starts[1] - starts[0], 0.5, 0.05);
    EXPECT_NEAR(starts[2] - starts[1], 0.5, 0.05);
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_NEAR(angles[0], 0, 2);
    EXPECT_NEAR(angles[1], 15, 2);
    EXPECT_NEAR(angles[2], 30, 2);
}

TEST_F(JourneyPlay, ClosingWhileFlagsFlyLandsEachOfThemOnce)
{
    // 1 flag in hand and 13 pending make 14: four points of three bring the figure from 17 to 21,
    // and 2 flags stay on point 22.
    StartAt(17, 1, 13);
    OpenHub();
    OpenJourney();
    // At half a second a flag, thirteen need some six seconds, so the popup closes with part of
    // them still to land.
    Wait(1.8);
    Tap("Journey/Close");
    Wait(1);
    OpenJourney();
    EXPECT_FALSE(Popup().IsDistributing());
    EXPECT_EQ(Own("currentStep"), 21);
    EXPECT_EQ(Own("flags"), 2);
    EXPECT_THAT((std::array{FlagsOn(21), FlagsOn(22), FlagsOn(23)}), testing::ElementsAre(3, 2, 0));
    EXPECT_TRUE(IsShown("PlayerFigure"));
    Screenshot("hub/journey_second_page");
}

TEST_F(JourneyPlay, OpponentsCountAtOnceThenWalkAndStack)
{
    StartAt(44, 0, 0);
    AddOpponent("Ada", 42, 1);
    AddOpponent("Bo", 42, 2);
    AddOpponent("Cy", 41, 3);
    Step(3);
    // Cy moves up before the journey is opened, so it is counted in Ada's stack at once: three on
    // step 42 show one figure with +2.
    Write(RecordOf("Cy") + "/currentStep", 42);
    OpenHub();
    OpenJourney();
    EXPECT_EQ(TextOf("Opponent_Ada/Counter"), "+2");
    EXPECT_FALSE(IsShown("Opponent_Cy"));

    Write(RecordOf("Bo") + "/currentStep", 45);
    Wait(0.2);
    // The second move comes while Bo may still be walking to 45, and the figure must end on 46 all
    // the same.
    Write(RecordOf("Bo") + "/currentStep", 46);
    AddOpponent("Di", 0, 99);
    Step(3);
    // Bo on 46 is ahead of the player on 44, with Ada, Cy and Di behind. The standing follows the
    // records and does not wait for Bo's figure.
    EXPECT_EQ(TextOf("Journey/Standing"), "2/5");
    EXPECT_LT(StepOfFigure("Opponent_Bo"), 46);
    Wait(2);
    EXPECT_EQ(StepOfFigure("Opponent_Bo"), 46);
    EXPECT_EQ(TextOf("Opponent_Ada/Counter"), "+1");
    EXPECT_EQ(Find("Page0")->SiblingIndex(), 2);
    Screenshot("hub/journey_opponents");

    Tap("OpenRanking");
    Wait(1.2);
    EXPECT_EQ(TextOf("Ranking/OwnRow/Rank"), "#2");
    EXPECT_FALSE(IsShown("Ranking/Claim"));
    Screenshot("hub/journey_ranking");
}

TEST_F(JourneyPlay, TheRankRewardIsPaidOnceAndANewJourneyBegins)
{
    StartAt(5, 1, 2);
    const Value firstId = ReadPlayer("challenge/id");
    AddOpponent("Ada", 9);
    // SkipTime takes seconds and leaves 12 of them on the clock: with 3600000 milliseconds left it
    // skips 3588.
    SkipTime(static_cast<double>(CurrentJourney()->MillisecondsLeft()) / 1000 - 12);
    OpenHub();
    Wait(0.7);
    EXPECT_GT(Find("JourneyButton/TimeLeft/Count")->Scale().x, 1);
    WaitFor("JourneyButton/Warning");
    Screenshot("hub/journey_over");

    Tap("JourneyButton");
    WaitFor("Ranking/Claim");
    Wait(1.2);
    Screenshot("hub/journey_claim");
    Tap("Ranking/Claim");
    // Read again meanwhile, as choosing a character does, the journey keeps its claim.
    Await(VezivuvJourneyManager::Instance()->CheckJourney());
    EXPECT_TRUE(CurrentJourney()->IsRankRewardClaimed);
    TakeRewardPage();
    WaitUntilGone("Ranking/Panel");
    // Second behind Ada pays 8 seeds, where a player alone in the journey gets 10.
    EXPECT_EQ(ReadPlayer("seeds/count"), 8);
    EXPECT_NE(ReadPlayer("challenge/id"), firstId);
    EXPECT_EQ(StepOfFigure("PlayerFigure"), 0);
    // The 2 flags still pending belonged to the finished journey and do not move the figure in the
    // new one.
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 0);
    EXPECT_TRUE(Hub().AreFlagsGainable());
    Screenshot("hub/journey_start");
}

TEST_F(JourneyPlay, AFailedJoinAfterTheClaimIsMadeUpForWithoutASecondClaim)
{
    StartAt(5, 0, 0);
    Restart(4 * 24 * 3600);
    OpenHub();
    Tap("JourneyButton");
    // Set only after the claim is on offer, so that the start itself is untouched and the join
    // that follows the claim is what fails.
    Server().FailFunction(JoinFunction);
    test::ExpectError("no journey was given");
    Tap("Ranking/Claim");
    TakeRewardPage();
    Wait(0.5);
    // The claimed journey is left even though no other was given, which is what keeps the claim
    // from being offered twice.
    EXPECT_FALSE(ReadPlayer("challenge/id").Exists());
    EXPECT_FALSE(IsShown("Ranking/Claim"));

    Server().ClearFailures();
    Tap("Ranking/Close");
    // Opening the journey again asks for the join that failed, and the seeds stay at the 10
    // already paid.
    OpenJourney();
    WaitFor("PlayerFigure");
    EXPECT_EQ(Own("currentStep"), 0);
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);
    EXPECT_TRUE(Hub().AreFlagsGainable());
}

// A rank reward whose write the backend refuses pays nothing and leaves the journey as it was, so that the claim is
// offered again at the next start and pays once.
TEST_F(JourneyPlay, TheRankRewardIsPaidOnlyInTheWriteThatLeavesTheJourney)
{
    // The mission that counts the journey's claimed rewards runs from this player's level on.
    Write("Data/1_7_3/Prod/Missions/Items/feat_12/level", 5);
    StartAt(5, 0, 0);
    Restart(4 * 24 * 3600);
    const Value firstId = ReadPlayer("challenge/id");
    OpenHub();
    Tap("JourneyButton");
    // Only the path of the journey id is refused. That the seeds stay at 0 as well shows that both
    // travel in one write.
    Server().FailWrites(PlayerPath("challenge"));
    test::ExpectError("The reward could not be granted");
    Tap("Ranking/Claim");
    TakeRewardPage();
    Wait(0.5);
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);
    EXPECT_EQ(ReadPlayer("challenge/id"), firstId);
    // Nor does the mission that counts claimed rewards count it.
    EXPECT_EQ(ClaimedRewardsCounted(), 0);
    Server().ClearFailures();

    Restart();
    OpenHub();
    Tap("JourneyButton");
    Tap("Ranking/Claim");
    TakeRewardPage();
    WaitUntilGone("Ranking/Panel");
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);
    EXPECT_NE(ReadPlayer("challenge/id"), firstId);
    EXPECT_EQ(ClaimedRewardsCounted(), 1);
    Restart();
    OpenHub();
    Tap("JourneyButton");
    // An absence cannot be waited for, so a claim offered by mistake gets a second to appear.
    Wait(1);
    EXPECT_FALSE(IsShown("Ranking/Claim"));
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);
}

TEST_F(JourneyPlay, AMalformedStoredIdIsReplacedAndOldFlagsAreDropped)
{
    // Twelve flags would fill four points, so step 0 shows that they were dropped and not spent on
    // the new journey.
    StartOnIsland({{"challenge/id", "<html>502 Bad_Gateway</html>"}, {"mini_games/pending_rewards/Flags", 12}});
    EXPECT_EQ(Own("currentStep"), 0);
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 0);
}
} // namespace
} // namespace tov
