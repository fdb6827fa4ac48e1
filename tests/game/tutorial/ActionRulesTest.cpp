/*
 * Tests the actions that tutorial steps can carry, by writing small flows into the game data and
 * playing them in a running game. Most tests start a player with access to the flow alpha, raise
 * the dashboard's closing to leave the first step, look at what the action has done, and raise the
 * dashboard's opening to end its step. StepOf gives the number of the current step, or 0 when the
 * flow is not running. The last tests turn to a failed read of the player's data and to foxes that
 * compete for one highlight.
 */
#include "play/tutorial/TutorialPlay.h"

#include "engine/input/PanZoomCamera.h"
#include "engine/ui/Group.h"
#include "game/impacts/buildings/FirstImpactProgressBar.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/tutorial/actions/IslandActions.h"
#include "game/tutorial/scene/Tutorial_Fox_Icon.h"

namespace tov
{
namespace
{
using ActionRules = test::TutorialPlay;

// One flow whose steps each hold the action under test; each step ends on the dashboard's opening.
std::string OneStepFlows(const std::vector<std::pair<std::string, std::string>>& actions)
{
    // The first step has no action. It only waits, so that a test can look at the scene before the
    // action under test runs.
    Value steps;
    steps.Set("a", Value::Map{{"id", 1}, {"resolution", "onDashboardClosed"}});
    int id = 2;
    for (const auto& [key, data] : actions)
    {
        // Ids and letters go together: id 2 is b, id 3 is c. After the loop id is one past the
        // last step, so one action gives steps 1 and 2 and a completion of 3.
        steps.Set(std::string(1, static_cast<char>('a' + id - 1)),
                  Value::Map{{"id", id}, {"resolution", "onDashboardOpened"}, {"action_" + key, data}});
        ++id;
    }
    return Value(Value::Map{{"flows", Value::Map{{"alpha", Value::Map{{"access", "alpha"},
                                                                      {"completion", id},
                                                                      {"analytics_index", "t1"},
                                                                      {"steps", steps}}}}}})
        .ToJson();
}

TEST_F(ActionRules, ResourcesAreParsedPartByPartAndTheLastOfANameWins)
{
    // The numbers are the expected gains in seeds and in tickets, which the player's data keeps
    // under stars. In the first case the second tickets entry replaces the first, giving 3 and not
    // 5. In the last, the unknown gold and the x that is no number are passed over without
    // spoiling the seeds after them.
    const std::tuple<const char*, int, int> cases[] = {
        {"tickets:2;seeds:5;tickets:3", 5, 3}, {"seeds:-2", -2, 0}, {"gold:4;seeds:x;seeds:1", 1, 0}};
    for (const auto& [data, seeds, tickets] : cases)
    {
        SCOPED_TRACE(data);
        WriteFlows(OneStepFlows({{"add_resources", data}}));
        StartNewcomer({{"tutorial/access/alpha", true}, {"seeds/count", 20}, {"stars/count", 10}});
        Raise(BroadcastType::onDashboardClosed);
        Step(20);
        EXPECT_EQ(ReadPlayer("seeds/count"), 20 + seeds);
        EXPECT_EQ(ReadPlayer("stars/count"), 10 + tickets);
        Quit();
    }
}

TEST_F(ActionRules, AHiddenObjectComesBackUnlessKeptHiddenEvenWhenItRegistersLate)
{
    // After the first step come three hiding steps, one for each object. The flag after the
    // semicolon says whether the object stays hidden when its step ends; without a flag it comes
    // back.
    WriteFlows(OneStepFlows({{"hide", "hud_seeds"}, {"hide", "hud_tickets;true"}, {"hide", "late;false"}}));
    StartNewcomer({{"tutorial/access/alpha", true}});
    Object& seeds = App_IdentifiedObject::GetById("hud_seeds")->GetObject();
    Object& tickets = App_IdentifiedObject::GetById("hud_tickets")->GetObject();
    Raise(BroadcastType::onDashboardClosed);
    EXPECT_FALSE(seeds.IsActive());
    Raise(BroadcastType::onDashboardOpened);
    EXPECT_TRUE(seeds.IsActive()) << "back as it was";
    EXPECT_FALSE(tickets.IsActive());
    Raise(BroadcastType::onDashboardOpened);
    EXPECT_FALSE(tickets.IsActive()) << "kept hidden";

    // Registered only once its step has begun: its state is remembered then, and given back.
    Object& late = Scene().AddChild("Late");
    late.Add<App_IdentifiedObject>("late");
    Step(2);
    Raise(BroadcastType::onDashboardOpened);
    EXPECT_TRUE(late.IsActive());
}

TEST_F(ActionRules, AFragmentIsNewUnlessOneOfItsWholeKeysStandsOnTheIsland)
{
    StartOnIsland();
    const std::string existing = BuildMode_Manager::Instance()->TileSpawner()->TileDataList.Tiles().front()->BDDKey;
    ASSERT_GT(existing.size(), 2u);
    // Builds a fragment of one tile. Sharing a whole key with the island makes it old, unless that
    // tile is ground.
    const auto fragment = [](std::string key, const char* item) {
        return backend::Snapshot("f", Value::Map{{key, Value::Map{{"IdCollectable", item}, {"data", "0$0$0$0$"}}}});
    };
    EXPECT_TRUE(Tutorial_Action_Tiles_From_Map::IsFragmentNew(fragment(existing.substr(0, 3), "ge_age_Banc")))
        << "a key that is part of another is a key of its own";
    EXPECT_FALSE(Tutorial_Action_Tiles_From_Map::IsFragmentNew(fragment(existing, "ge_age_Banc")));
    EXPECT_TRUE(Tutorial_Action_Tiles_From_Map::IsFragmentNew(fragment(existing, "ge_age_Un_Terrain")))
        << "ground alone is always new";
}

TEST_F(ActionRules, ASpawnerOfAnotherItemIsAnErrorThatHoldsNoStep)
{
    // The error is announced first, since the action raises it once its step begins. The step must
    // still answer to its resolution, so the 0 at the end means that the flow has run out.
    test::ExpectError("ge_age_Banc cannot be placed");
    WriteFlows(OneStepFlows({{"spawner", "ge_age_Banc"}}));
    StartNewcomer({{"tutorial/access/alpha", true}});
    Raise(BroadcastType::onDashboardClosed);
    Step(3);
    Raise(BroadcastType::onDashboardOpened);
    EXPECT_EQ(StepOf("alpha"), 0);
}

// The kinds that the game's own flows leave aside: each does what it says when its step comes, and lets its step end
// on its resolution, but for those that wait for an event of their own.
TEST_F(ActionRules, EveryOtherKindDoesItsWorkAndLetsItsStepEnd)
{
    struct Case
    {
        const char* key;
        const char* data;
        // Raised before the resolution, for a kind that waits for an event of its own.
        std::optional<BroadcastType> awaits;
        // Checked while the first step still waits, to show that the state seen by after comes
        // from the action. A kind that has always here goes without that proof.
        std::function<bool()> before;
        std::function<bool()> after;
    };
    // Gives back a function instead of an answer: the table is built before a game has started,
    // and the object must be looked up anew in each case's game.
    const auto active = [](const char* id) {
        return [id] { return App_IdentifiedObject::GetById(id)->GetObject().IsActive(); };
    };
    const auto cameraFree = [] {
        return App_IdentifiedObject::GetById("camera")->GetObject().Require<PanZoomCamera>().IsEnabled();
    };
    const auto found = [this](const char* name) { return [this, name] { return Find(name) != nullptr; }; };
    const auto always = [] { return true; };
    // The bar shrinks away, then goes.
    const auto barGone = [this] {
        Wait(0.5);
        return !FirstImpactProgressBar::Exists();
    };
    const auto unlocked = [] {
        return App_IdentifiedObject::GetById("locked")->GetObject().Require<Group>()._blocksRays;
    };
    const Case cases[] = {
        {"animation", "", {}, always, always},
        {"reveal_ui", "hud_seeds", {}, [&] { return !active("hud_seeds")(); }, active("hud_seeds")},
        {"reveal_3d", "ge_age_Dealer_Graines", {}, always, active("ge_age_Dealer_Graines")},
        {"reveal_3d_once", "ge_age_Dealer_Graines", BroadcastType::on3dUnlocked, always,
         active("ge_age_Dealer_Graines")},
        {"video", "video/intro_{code}", {}, always, found("videoPlayer")},
        {"popup", "", BroadcastType::onPopupOpened, always, always},
        {"swipe_ui", "hud_tickets", {}, always, found("SwipeUI")},
        {"reveal_component", "camera", {}, [&] { return !cameraFree(); }, cameraFree},
        {"progress_bar_prompt", "p_tuto_build_2", {}, always, always},
        {"hide_impact_progress_bar", "", {}, [] { return FirstImpactProgressBar::Exists(); }, barGone},
        {"lock_canvas_group", "locked;true", {}, [&] { return !unlocked(); }, unlocked},
    };
    for (const Case& kind : cases)
    {
        SCOPED_TRACE(kind.key);
        WriteFlows(OneStepFlows({{kind.key, kind.data}}));
        StartNewcomer({{"tutorial/access/alpha", true}});
        // Made anew in each round, as the game is. The rays are switched off before the object
        // gets its id, so the action cannot find it in another state.
        Object& locked = Scene().AddChild("Locked");
        Group::Of(locked)._blocksRays = false;
        locked.Add<App_IdentifiedObject>("locked");
        Step(2);
        EXPECT_TRUE(kind.before()) << "before its step";
        Raise(BroadcastType::onDashboardClosed);
        Step(3);
        EXPECT_TRUE(kind.after()) << "at its step";
        if (kind.awaits)
        {
            // The opening alone must not end the step while its own event is outstanding. Once
            // that event has come, the next opening ends it.
            Raise(BroadcastType::onDashboardOpened);
            EXPECT_EQ(StepOf("alpha"), 2) << "it waits for its own event";
            Raise(*kind.awaits);
            Step(2);
        }
        Raise(BroadcastType::onDashboardOpened);
        EXPECT_EQ(StepOf("alpha"), 0) << "its step ends";
        Quit();
    }
}

TEST_F(ActionRules, ACameraMoveCutShortStillEndsItsStep)
{
    WriteFlows(R"({"flows": {"alpha": {"access": "alpha", "completion": 2, "analytics_index": "t1", "steps": {
      "a": {"id": 1, "resolution": "onDashboardClosed"},
      "b": {"id": 2, "resolution": "onPositionFocusedEnded", "action_focus_to_position": "1;-6;-37"}}}}})");
    StartNewcomer({{"tutorial/access/alpha", true}});
    Raise(BroadcastType::onDashboardClosed);
    Step(5);
    // The player's own move takes the camera elsewhere before it arrives.
    BuildMode_Manager::Instance()->CameraMover()->CenterOn(App_IdentifiedObject::GetById("camera")->GetObject(), 1);
    // The step has no way out but onPositionFocusedEnded, so a move that was replaced without
    // raising it would leave the flow at step 2.
    Step(10);
    EXPECT_EQ(StepOf("alpha"), 0);
}

TEST_F(ActionRules, AnUnlockEndsItsStepAgainAfterARestart)
{
    WriteFlows(OneStepFlows({{"unlock_3d", "hud_level"}}));
    StartNewcomer({{"tutorial/access/alpha", true}});
    Object& level = App_IdentifiedObject::GetById("hud_level")->GetObject();
    // In the second round the object is already active from the first, and the step must end all
    // the same.
    for (int round = 0; round < 2; ++round)
    {
        Raise(BroadcastType::onDashboardClosed);
        Step(3);
        EXPECT_TRUE(level.IsActive());
        Raise(BroadcastType::onDashboardOpened);
        EXPECT_EQ(StepOf("alpha"), 0) << "round " << round;
        Tracker("alpha").Restart();
    }
}

TEST_F(ActionRules, AFailedReadOfThePlayersTutorialOffersNothingAndOverwritesNothing)
{
    test::ExpectError("GetPlayerTutorialData failed");
    WriteFlows(OneStepFlows({{"give_seeds", "5"}}));
    PreparePlayer({{"tutorial", Value::Map{{"version", "1_6_0"}, {"access", Value::Map{{"alpha", true}}}}}});
    // The failure is set after the player is stored and before the launch that reads it, and
    // lifted before the stored values are checked. An older version would otherwise lead to a
    // rewrite of the stored tutorial, so finding 1_6_0 still there shows that the failed read was
    // not taken for an empty or old store.
    Server().FailReads(PlayerPath("tutorial"));
    Launch();
    WaitForIsland();
    Server().ClearFailures();
    EXPECT_TRUE(Tutorial_Manager::Instance()->Backend()->InitDone());
    EXPECT_FALSE(Tutorial_Manager::Instance()->Backend()->IsRetrofitChecked());
    EXPECT_TRUE(Data().AccessTrackers().empty());
    EXPECT_EQ(StepOf("alpha"), 0);
    EXPECT_EQ(ReadPlayer("tutorial/version"), "1_6_0") << "nothing written";
    EXPECT_EQ(ReadPlayer("tutorial/resolutions"), Value());
}

TEST_F(ActionRules, OfTwoFoxesOfOnePriorityTheFirstKeepsThePulse)
{
    StartOnIsland();
    const auto addFox = [this](const char* name, int priority) -> Tutorial_Fox_Icon& {
        Object& root = Scene().AddChild(name);
        Object& badge = root.AddChild("Badge");
        auto& fox = root.Add<Tutorial_Fox_Icon>();
        fox._hideIfFlowInProcess = {badge};
        fox._tweenAnimationObject = badge;
        fox._highlightPriority = priority;
        return fox;
    };
    Tutorial_Fox_Icon& first = addFox("First", 1);
    Tutorial_Fox_Icon& second = addFox("Second", 1);
    // Several frames are watched because two equal foxes could take the pulse from each other in
    // turn. A tie leaves it where it is, and a higher number takes it.
    for (int frame = 0; frame < 6; ++frame)
    {
        Step();
        EXPECT_EQ(Tutorial_Fox_Icon::CurrentHighlight().Get(), &first) << "frame " << frame;
    }
    Tutorial_Fox_Icon& higher = addFox("Higher", 2);
    Step(2);
    EXPECT_EQ(Tutorial_Fox_Icon::CurrentHighlight().Get(), &higher);
    (void)second;
}
} // namespace
} // namespace tov
