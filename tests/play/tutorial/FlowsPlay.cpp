#include "play/tutorial/TutorialPlay.h"

#include "game/island/build/BuildMode_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/levels/LevelUpController.h"

namespace tov
{
namespace
{
// Plays each flow as a newcomer does: the fox, then whatever each step asks for, through the screen.
class FlowsPlay : public test::TutorialPlay
{
protected:
    static constexpr const char* BeesCenter = "ge_her_abe_volunteers_center";

    // What a player presses for the step in front of them.
    void PlayCurrentStep(const std::string& flow)
    {
        const Tutorial_Step& step = *Tracker(flow).GetCurrentFlowStep();
        const std::string& resolution = step.Resolution;
        if (resolution == "onPromptDarkSkipped")
        {
            if (Find("prompt pattern"))
                return TapThroughPattern();
            WaitUntil([this] { return Find("prompt dark") || Find("prompt_racoon"); }, "a dark prompt shows", 12);
            Tap(Find("prompt dark") ? "prompt dark/Continue" : "prompt_racoon/Continue");
        }
        else if (resolution == "onPromptLiteSkipped")
            Tap("prompt lite/Bubble");
        else if (resolution == "onBuildModeOpened")
            TapId("build_open_button");
        else if (resolution == "onInventoryOpened")
            TapId("build_inventory_button");
        else if (resolution == "onCollectableClicked")
            TapId("inventory_tuto_card");
        else if (resolution == "onTilePlaced")
        {
            Wait(1);
            DragCurrentTo({-6, -37});
        }
        else if (resolution == "onSeedGiven")
            TapId("impact_give");
        else if (resolution == "onMissionsOpened")
            TapId("missions_button");
        else if (resolution == "onMissionsClosed")
            TapId("missions_close_button");
        else if (resolution == "onObjectivesOpened")
            TapId("objectives_button");
        else if (resolution == "onObjectivesClosed")
            TapId("objectives_close_button");
        else if (resolution == "onVezivuvOpened")
            TapId("hub_button");
        else if (resolution == "onVezivuvClosed")
            TapId("hub_close");
        else if (resolution == "onVolunteersCenterOpened")
            TapItemPart(BeesCenter, "Tap");
        else if (resolution == "onVolunteersCenterClosed")
            TapId("volunteers_panel_close");
        else if (resolution == "onSettingsOpened")
            TapId("settings_button");
        else if (resolution == "onSignInOpened")
            TapId("settings_sign_in");
        // The others end by themselves: the raccoon's scene, a piece of island landing.
        else
            Step(2);
    }

    void TapThroughPattern()
    {
        while (Find("prompt pattern"))
        {
            Wait(0.8);
            if (Find("prompt pattern"))
                Tap("prompt pattern/Next");
        }
    }

    // From the fox to the end, with a screenshot of each step.
    void PlayFlow(const std::string& flow)
    {
        // A flow that follows another without a fox starts by itself.
        WaitUntil([&] { return StepOf(flow) >= 1; }, flow + " starts", 5);
        if (Find("Fox_" + flow))
            TapFox(flow);
        for (int guard = 0; guard < 12 && StepOf(flow) != 0; ++guard)
        {
            const int step = StepOf(flow);
            Wait(0.8);
            Screenshot(fmt::format("tutorial/flows/{}-{}", flow, step));
            PlayCurrentStep(flow);
            WaitUntil([&] { return StepOf(flow) != step; }, flow + " leaves step " + std::to_string(step), 15);
        }
        EXPECT_EQ(StepOf(flow), 0) << flow;
        EXPECT_EQ(ReadPlayer("tutorial/resolutions/" + flow), true) << flow;
        Wait(1);
        // The build flow leaves the player in build mode, with the lamp to confirm.
        if (BuildMode_Manager::Instance()->BuildMode())
        {
            TapId("build_done_button");
            Wait(1);
            if (BuildMode_Manager::Instance()->BuildMode())
                TapId("build_close_button");
            Wait(1);
        }
    }
};

TEST_F(FlowsPlay, ANewcomerGetsThroughEveryFlowInTurn)
{
    StartNewcomer({{"level", 12},
                   {"seeds/count", 40},
                   {"maps/1694624409999", Value::Map{{"IdCollectable", BeesCenter}, {"data", "-11$-31$0$0$0000"}}}});
    // The chain from the first flow on, then those that open by level.
    for (const char* flow : {"build", "donation", "thief", "dealer_seeds", "vezivuv", "unlock_first_game", "pattern",
                             "missions", "dealer_tickets", "solo_objective", "unlock_orbs", "avatar", "lumo_center"})
    {
        SCOPED_TRACE(flow);
        PlayFlow(flow);
        if (std::string_view(flow) == "thief")
        {
            EXPECT_EQ(ReadPlayer("seeds/count"), 3) << "the raccoon leaves three seeds";
            EXPECT_FALSE(Find("SeedPack/Bag") && Find("SeedPack/Bag")->IsActiveInTree() &&
                         Find("SeedPack/Bag")->Scale().x > 0.5f);
        }
    }
    // The journey's flow opens with the journey itself.
    TapId("hub_button");
    Wait(1);
    TapId("hub_journey");
    PlayFlow("journey");
    TapId("journey_close");
    Wait(0.5);
    TapId("hub_close");
    Wait(1);
    PlayFlow("connexion");
    Restart();
    Step(40);
    for (const auto& tracker : Data().AllTutorialTrackers())
        EXPECT_EQ(tracker->FlowStep(), 0) << tracker->Flow->Id << " came back";
}
TEST_F(FlowsPlay, ALevelPageAnnouncesTheMissionsWhoseFlowOpensOnceItCloses)
{
    StartNewcomer({{"level", 1}, {"progression", 0}});
    EXPECT_EQ(ReadPlayer("tutorial/access/missions"), Value());
    PlayerLevels().AddXp(12, {}, true);
    WaitFor("LevelUpPage/TapToContinue", 20);
    while (PlayerLevel() == 1)
    {
        Screenshot("tutorial/level-page-missions");
        Tap("LevelUpPage/Continue");
        WaitUntil([this] { return PlayerLevel() != 1 || Find("LevelUpPage/TapToContinue"); }, "the page goes on");
        Wait(0.5);
    }
    WaitUntil([this] { return ReadPlayer("tutorial/access/missions") == Value(true); }, "the missions open", 5);
    WaitUntil([] { return StepOf("missions") == 1; }, "the missions' fox waits", 5);
    TapFox("missions");
    WaitFor("prompt dark/Continue");
    EXPECT_EQ(Data().GetStartedFlow(false)->Flow->Access, "missions");
}
} // namespace
} // namespace tov
