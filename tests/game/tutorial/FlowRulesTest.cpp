/*
 * Tests how tutorial flows are built from the game data, started, advanced, resolved and saved. A
 * flow needs an access entry in the player's data before it starts; an event that matches the
 * current step's resolution moves it on, and reaching the completion step stores a resolution,
 * which keeps the flow from coming back after a restart of the game. Changes to the player's data
 * take some frames to arrive, so the tests step the game before they look at what was stored or
 * granted.
 */
#include "play/tutorial/TutorialPlay.h"

#include "game/tutorial/Tutorial_Utilities.h"
#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"

namespace tov
{
namespace
{
using FlowRules = test::TutorialPlay;

// Step 1 waits for a tap; step 2 passes at once and gives seeds; completion at step 3, before the last.
constexpr const char* TwoFlows = R"({"flows": {
  "alpha": {"access": "alpha", "completion": 3, "analytics_index": "t1", "steps": {
    "a": {"id": 1, "resolution": "onSeedGiven"},
    "b": {"id": 2, "resolution": "continue", "action_give_seeds": "5"},
    "c": {"id": 3, "resolution": "onPromptDarkSkipped"},
    "d": {"id": 4, "resolution": "onPromptLiteSkipped"}}},
  "beta": {"access": "beta", "completion": 3, "analytics_index": "t2", "steps": {
    "a": {"id": 1, "resolution": "onDashboardOpened"},
    "b": {"id": 2, "resolution": "onDashboardClosed"}}}}})";

TEST_F(FlowRules, FlowsAreBuiltFromTheGameDataAndBadOnesAreNamed)
{
    // gamma survives with what is usable: the step without a resolution is dropped, the missing
    // completion stays 0, and of the two steps with id 1 the lookup returns the one that
    // continues. nameless is left out altogether, so one tracker remains.
    test::ExpectError("flow nameless lacks its access");
    test::ExpectError("Null step cannot be added (gamma/broken)");
    test::ExpectError("param completion cannot be 0 (gamma)");
    WriteFlows(R"({"flows": {
      "gamma": {"access": "gamma", "analytics_index": "t3", "steps": {
        "one": {"id": 1, "resolution": "continue", "action_hide": "x", "action_hide_2": "y", "action_swipe": "z",
                "action_racoon_thief": "", "action_reveal_3d": "w", "other": "ignored"},
        "broken": {"id": 2},
        "twin": {"id": 1, "resolution": "onSeedGiven"}}},
      "nameless": {"completion": 1, "analytics_index": "t4", "steps": {"a": {"id": 1, "resolution": "continue"}}}}})");
    StartNewcomer();

    ASSERT_EQ(Data().AllTutorialTrackers().size(), 1u);
    const Tutorial_Flow& flow = *Tracker("gamma").Flow;
    EXPECT_EQ(flow.CompletionStepId, 0);
    ASSERT_EQ(flow.Steps.size(), 2u);
    EXPECT_EQ(flow.StepWithIndex(1)->Resolution, "continue");
    // Three of the five action entries become actions; action_swipe and action_racoon_thief do
    // not, and other lacks the prefix. The number at the end of action_hide_2 merely tells two
    // entries of one kind apart, and does not count towards the kind.
    const auto actions = flow.StepWithIndex(1)->LiveActions();
    ASSERT_EQ(actions.size(), 3u);
    // In key order: action_hide, action_hide_2, then action_reveal_3d, whose "3d" is no number.
    EXPECT_EQ(actions[0]->Data(), "x");
    EXPECT_EQ(actions[1]->Data(), "y");
    EXPECT_EQ(actions[1]->ActionType, Tutorial_Action::ActionTypes::hide);
    EXPECT_EQ(actions[2]->ActionType, Tutorial_Action::ActionTypes::reveal_3d);
    EXPECT_EQ(actions[0]->GetObject().Name(), "1");
    EXPECT_EQ(actions[1]->GetObject().Name(), "1");
}

TEST_F(FlowRules, AFlowStartsOnAccessRunsItsStepsAndIsResolvedAtItsCompletion)
{
    WriteFlows(TwoFlows);
    StartNewcomer({{"tutorial/access/alpha", true}, {"seeds/count", 20}});
    EXPECT_EQ(ReadPlayer("tutorial/version"), "1_7_3");
    EXPECT_EQ(StepOf("alpha"), 1);
    EXPECT_EQ(StepOf("beta"), 0);
    EXPECT_FALSE(Tutorial_Manager::IsFlowRunning()) << "A flow on its first step waits for the player";

    Raise(BroadcastType::onSeedGiven);
    EXPECT_EQ(StepOf("alpha"), 3) << "The continue step passes in the same call";
    EXPECT_TRUE(Tutorial_Manager::IsFlowRunning());
    EXPECT_EQ(Data().GetStartedFlow(false)->Flow->Access, "alpha");
    // The gift reaches the player's data some frames later: 20 seeds and the 5 of step 2 make 25.
    // The resolution is stored on arrival at step 3, before the event that ends that step.
    Step(10);
    EXPECT_EQ(ReadPlayer("seeds/count"), 25);
    EXPECT_EQ(ReadPlayer("tutorial/resolutions/alpha"), true) << "Step 3 is the completion";

    Raise(BroadcastType::onPromptDarkSkipped);
    EXPECT_EQ(StepOf("alpha"), 4) << "Steps after the completion still run";
    Raise(BroadcastType::onPromptLiteSkipped);
    EXPECT_EQ(StepOf("alpha"), 0);
    EXPECT_FALSE(Tutorial_Manager::IsFlowRunning());
    EXPECT_EQ(CountAnalytics("TutorialStarted"), 1);

    Restart();
    EXPECT_EQ(StepOf("alpha"), 0) << "A resolved flow does not come back";
}

TEST_F(FlowRules, AFlowWaitsWhileAnotherIsBusyAndStartsOnItsLastStep)
{
    WriteFlows(TwoFlows);
    StartNewcomer({{"tutorial/access/alpha", true}});
    Raise(BroadcastType::onSeedGiven);
    ASSERT_EQ(StepOf("alpha"), 3);

    // The access is stored, but a flow past its first step keeps others from starting. The two
    // events below move alpha to its last step and then out, and the second of them also starts
    // beta.
    Tutorial_Utilities::EnableFlowTracker("beta", true);
    Step(5);
    EXPECT_EQ(ReadPlayer("tutorial/access/beta"), true);
    EXPECT_EQ(StepOf("beta"), 0) << "beta waits while alpha is past its first step";

    Raise(BroadcastType::onPromptDarkSkipped);
    ASSERT_EQ(StepOf("alpha"), 4);
    Raise(BroadcastType::onPromptLiteSkipped);
    EXPECT_EQ(StepOf("alpha"), 0);
    EXPECT_EQ(StepOf("beta"), 1) << "The resolution offered to alpha on its last step replays the access list";
    const int started = CountAnalytics("TutorialStarted");
    // Three ways to announce an access that beta already has. None may enter the flow again, which
    // a further TutorialStarted would betray.
    Tutorial_Utilities::EnableFlowTracker("beta", true);
    Data().AddAccessTrackerToList("beta", true);
    Tutorial_Manager::Instance()->Backend()->RefreshAllAccessChanged();
    Step(3);
    EXPECT_EQ(CountAnalytics("TutorialStarted"), started) << "A running flow is not entered again";
}

TEST_F(FlowRules, ARestartRunsTheFlowAgainFromItsFirstStep)
{
    WriteFlows(TwoFlows);
    StartNewcomer({{"tutorial/access/alpha", true}, {"seeds/count", 0}});
    Raise(BroadcastType::onSeedGiven);
    Step(10);
    ASSERT_EQ(ReadPlayer("seeds/count"), 5);

    // alpha stands on step 3, its completion, and the restart takes it back to step 1 regardless.
    // The second run counts as a start of its own, and its 5 seeds are added to the first 5.
    Tracker("alpha").Restart();
    EXPECT_EQ(StepOf("alpha"), 1);
    Raise(BroadcastType::onSeedGiven);
    Step(10);
    EXPECT_EQ(StepOf("alpha"), 3);
    EXPECT_EQ(ReadPlayer("seeds/count"), 10) << "Gifts before the completion are given again";
    EXPECT_EQ(CountAnalytics("TutorialStarted"), 2);
}

TEST_F(FlowRules, AStoreOfAnotherVersionIsTakenAsDoneExceptWhatItSays)
{
    WriteFlows(TwoFlows);
    // The stored version differs from the one the game writes, so the flows in RetrofitFlows are
    // stored as resolved. What the store already says stands: avatar keeps its false, and alpha,
    // which has access and no resolution, starts as usual.
    StartNewcomer({{"tutorial/version", "1_6_0"}, {"tutorial/access/avatar", false}, {"tutorial/access/alpha", true}});
    const Value stored = ReadPlayer("tutorial");
    EXPECT_EQ(stored["version"], "1_7_3");
    EXPECT_EQ(stored.At("access/avatar"), false);
    EXPECT_EQ(stored.At("access/alpha"), true);
    EXPECT_EQ(stored.At("resolutions/build"), true);
    EXPECT_EQ(stored.At("access/connexion"), Value()) << "The sign-in flow is not among them";
    EXPECT_EQ(stored["resolutions"].Size(), Tutorial_Backend::RetrofitFlows.size());
    EXPECT_EQ(StepOf("alpha"), 1);
    EXPECT_TRUE(Data().IsResolved("donation"));
}

TEST_F(FlowRules, AccessIsWrittenOnceAndFollowsTheDatabase)
{
    WriteFlows(TwoFlows);
    StartNewcomer({{"tutorial/access/beta", true}});
    EXPECT_EQ(std::ranges::count(Data().AccessTrackers(), "beta", &Tutorial_Data::FlowTracker::Id), 1)
        << "The listener's repeats of stored entries are folded";
    // The result tells whether the call changed anything: beta already has its access, alpha does
    // not.
    EXPECT_FALSE(Await(Tutorial_Manager::Instance()->Backend()->EnableFlowTracker("beta", true)));
    EXPECT_TRUE(Await(Tutorial_Manager::Instance()->Backend()->EnableFlowTracker("alpha", true)));
    Step(2);
    EXPECT_EQ(StepOf("alpha"), 1) << "Both wait on their first step";
    EXPECT_EQ(StepOf("beta"), 1);

    WritePlayer("tutorial/resolutions/beta", false);
    Step(2);
    ASSERT_NE(Data().GetResolutionFlowTracker("beta"), nullptr);
    EXPECT_FALSE(Data().IsResolved("beta")) << "Present, but not resolved";
}

TEST_F(FlowRules, LevelAndFlowRulesGrantAccessOutsideTheRewardPages)
{
    WriteFlows(TwoFlows);
    StartNewcomer({{"tutorial/resolutions/dealer_tickets", false}, {"tutorial/access/build", false}});
    Tutorial_Starter_Flow& starter = *Tutorial_Manager::Instance()->TutorialStarterFlow();
    // Each pair names a flow and then what unlocks it, a level or another flow. Level 9 is beyond
    // a newcomer, dealer_tickets is held by its resolution entry, and beta and never wait for
    // flows that are not resolved.
    starter._flowToUnlockByLevel = {{"alpha", 1}, {"dealer_tickets", 1}, {"later", 9}};
    starter._flowToUnlockByFlow = {{"beta", "alpha"}, {"never", "build"}};
    starter.UpdateFlowTracker();
    Step(3);
    EXPECT_EQ(ReadPlayer("tutorial/access/alpha"), true);
    EXPECT_EQ(ReadPlayer("tutorial/access/dealer_tickets"), Value()) << "A resolution entry, even false, holds it";
    EXPECT_EQ(ReadPlayer("tutorial/access/later"), Value());
    EXPECT_EQ(ReadPlayer("tutorial/access/beta"), Value()) << "alpha has access but is not resolved";
    EXPECT_EQ(ReadPlayer("tutorial/access/never"), Value());

    WritePlayer("tutorial/resolutions/alpha", true);
    // The new resolution has to arrive from the database before the rules run, or beta would be
    // refused once more.
    Step(2);
    starter.UpdateFlowTracker();
    Step(3);
    EXPECT_EQ(ReadPlayer("tutorial/access/beta"), true);
}
// Two flows that wait on a fox; "zeta" comes after "beta" in load order, but follows "alpha".
constexpr const char* TwoFoxes = R"({"flows": {
  "beta": {"access": "beta", "completion": 2, "analytics_index": "t2", "steps": {
    "a": {"id": 1, "resolution": "onTutoClicked", "action_reveal_3d_once_fox": "icone_beta"}}},
  "zeta": {"access": "zeta", "completion": 2, "analytics_index": "t3", "steps": {
    "a": {"id": 1, "resolution": "onTutoClicked", "action_reveal_3d_once_fox": "icone_zeta"}}}}})";

TEST_F(FlowRules, TheFlowThatAResolvedFlowLeadsToTakesTheFoxsTurnFirst)
{
    WriteFlows(TwoFoxes);
    StartNewcomer({{"tutorial/access/beta", true}, {"tutorial/resolutions/alpha", true}});
    // With the updater off, zeta gets its access only when the test calls UpdateFlowTracker, which
    // leaves time to see the state in between. alpha is not a flow in this data, only a stored
    // resolution that the rule can point to.
    Tutorial_Manager::Instance()->GetObject().Get<Tutorial_Flow_Updater>()->SetEnabled(false);
    Tutorial_Starter_Flow& starter = *Tutorial_Manager::Instance()->TutorialStarterFlow();
    starter._flowToUnlockByLevel.clear();
    starter._flowToUnlockByFlow = {{"zeta", "alpha"}};
    Step(2);
    ASSERT_EQ(StepOf("beta"), 1);
    EXPECT_EQ(Data().GetFoxFlow(), nullptr) << "beta waits while the flow that alpha leads to gets its access";

    starter.UpdateFlowTracker();
    Step(3);
    ASSERT_EQ(StepOf("zeta"), 1);
    EXPECT_EQ(Data().GetFoxFlow(), Data().GetTutorialTrackerFromAccessString("zeta"));

    // Without the rule zeta follows nothing, so beta gets the turn back although both flows still
    // wait on their first step.
    starter._flowToUnlockByFlow.clear();
    EXPECT_EQ(Data().GetFoxFlow(), Data().GetTutorialTrackerFromAccessString("beta")) << "Else load order holds";
}
} // namespace
} // namespace tov
