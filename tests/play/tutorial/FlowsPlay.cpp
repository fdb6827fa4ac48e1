/*
 * Plays the tutorial flows on the game's own screens and checks what the player sees on the way.
 * PlayCurrentStep turns the resolution name of a flow's current step into the tap, drag or wait
 * that fulfils it, and PlayUntilStep and PlayFlow repeat it until the step number changes.
 * PlayFlow also inspects the marker at each step and, at the end, the saved resolution and the
 * panels left open. A test first hands a player record to StartNewcomer, where a flow with access
 * but no resolution is the one left to play, and then follows it through StepOf, which gives 0
 * once the flow is over.
 */
#include "play/tutorial/TutorialPlay.h"

#include "game/tutorial/actions/FocusActions.h"

#include "core/Text.h"
#include "engine/render/model/Models.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Ui.h"
#include "game/Scenes.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/orbs/OrbManager.h"
#include "game/island/avatar/CharacterMovementManager.h"
#include "game/island/avatar/CharacterTileManager.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/levels/LevelUpController.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
// Plays each flow as a newcomer does: the fox, then whatever each step asks for, through the screen.
class FlowsPlay : public test::TutorialPlay
{
protected:
    static constexpr const char* BeesCenter = "ge_her_abe_volunteers_center";
    // Also the object name of the card, so the play button is found as this name followed by
    // "/Solo".
    static constexpr const char* FirstGameCard = "vezivuv_select_game_vaz_urudeda";

    // What a player presses for the step in front of them.
    void PlayCurrentStep(const std::string& flow)
    {
        // The step is dereferenced without a check, so the flow must have a current step when this
        // is called. It answers that one step and returns; waiting for the flow to move on is left
        // to the caller.
        const Tutorial_Step& step = *Tracker(flow).GetCurrentFlowStep();
        const std::string& resolution = step.Resolution;
        if (resolution == "onPromptDarkSkipped")
        {
            // A pattern prompt resolves under the same name as a dark one but is paged, so it is
            // tried first and tapped through to its last page.
            if (Find("prompt pattern"))
                return TapThroughPattern();
            // Either of two prompts may serve this step, and it may not be there yet. The wait
            // accepts both, and the tap then goes to the one found, the dark prompt first if both
            // exist.
            WaitUntil([this] { return Find("prompt dark") || Find("prompt_racoon"); }, "a dark prompt shows", 12);
            Tap(Find("prompt dark") ? "prompt dark/Continue" : "prompt_racoon/Continue");
        }
        else if (resolution == "onPromptLiteSkipped")
            Tap("prompt lite/Bubble");
        else if (resolution == "onBuildModeOpened")
            TapId("build_open_button");
        else if (resolution == "onInventoryOpened")
        {
            // A missing bag passes as well as an inactive one; the check fails just when the bag
            // is there and active in the tree.
            const Object* bag = Find("SeedPack/Bag");
            EXPECT_FALSE(bag && bag->IsActiveInTree()) << "the raccoon's bag floats over the building";
            TapId("build_inventory_button");
        }
        else if (resolution == "onCollectableClicked")
            TapId("inventory_tuto_card");
        else if (resolution == "onTilePlaced")
        {
            Wait(1);
            DragCurrentTo({-6, -37});
        }
        else if (resolution == "onBuildModeClosed")
            TapId("build_done_button");
        else if (resolution == "onSeedGiven")
            TapId("impact_give");
        else if (resolution == "onDealerSeedsUsed")
            Gather("ge_age_Dealer_Graines");
        else if (resolution == "onDealerTicketsUsed")
            Gather("ge_age_Dealer_Tickets");
        else if (resolution == "onOrbPorteurClicked")
            TapItem("ge_age_Porteur_Orbe");
        else if (resolution == "onDashboardOpened")
            TapId("dashboard_button");
        else if (resolution == "onDashboardClosed")
            TapId("dashboard_close_button");
        else if (resolution == "onVolunteersTaskStarted")
            TapId("volunteers_task_start");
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
        else if (resolution == "onAccountConnected")
            SignUpWithMail();
        else if (resolution == "onOrbSceneClosed")
            TapId("orbs_close_button");
        // The others end by themselves: the raccoon's scene, a piece of island landing.
        else
            Step(2);
    }

    // From the fox's tap to the given step, as the player would.
    void PlayUntilStep(const std::string& flow, int last)
    {
        // Stops in front of step last without playing it: from step 1 with last 4, steps 1, 2 and
        // 3 are played if the flow moves on one at a time. The flow must be running, since the 0
        // of an idle one is below last too.
        while (StepOf(flow) < last)
        {
            const int step = StepOf(flow);
            Wait(0.8);
            PlayCurrentStep(flow);
            // Any change of step will do, not just the next number, so a step that ends the flow
            // or sends it back also releases the wait.
            WaitUntil([&] { return StepOf(flow) != step; }, "the flow goes on", 15);
        }
    }

    // Keeps the island with an e-mail address, on the account page.
    void SignUpWithMail()
    {
        Tap("SignUp/Mail");
        // The invalid top-level domain is reserved, so no real mailbox can stand behind this
        // address.
        TypeInto("SignUpWithMail/Email", "robin@example.invalid");
        TypeInto("SignUpWithMail/Password", "acorn-42");
        TypeInto("SignUpWithMail/Confirmation", "acorn-42");
        Tap("SignUpWithMail/Submit");
    }

    // Waits for the stall's bubble, then taps it.
    void Gather(std::string_view stall)
    {
        // The bubble is looked up afresh at each poll, because it may not exist, or may be
        // inactive, until the stall has filled. The limit is long for the same reason.
        WaitUntil(
            [&] {
                const Object* bubble = Item(stall).GetObject().FindBelow("Gather");
                return bubble && bubble->IsActiveInTree();
            },
            "the stall is full", 40);
        Wait(0.3);
        TapItemPart(stall, "Gather");
    }

    // The fox that calls the player now; it fails if more than one shows.
    std::string ShownFox()
    {
        // Gathers the flows whose fox is active, then returns the first, or an empty string if no
        // fox calls. The check on the count does not stop the test, so a second fox is reported
        // and the play goes on with the first.
        std::vector<std::string> shown;
        for (const auto& tracker : Data().AllTutorialTrackers())
            if (const Object* fox = Find("Fox_" + tracker->Flow->Id); fox && fox->IsActiveInTree())
                shown.push_back(tracker->Flow->Id);
        EXPECT_LE(shown.size(), 1u) << fmt::format("{}", fmt::join(shown, ", "));
        return shown.empty() ? std::string() : shown.front();
    }

    // The words that the ring or the arrow round a lifted element covers at some moment of their swing; the lifted
    // element's own words are framed, not covered. The marker lets
    // taps through, so the screen check does not see it.
    std::vector<std::string> WordsUnderTheMarker()
    {
        std::vector<std::string> faults;
        // With no focus canvas, or nothing lifted on it, there is no marker to look at and the
        // list stays empty. This return comes before the click catcher is touched, so nothing has
        // to be put back.
        Object* holder = FocusUICanvas::Exists() ? FocusUICanvas::Instance()->GetObject().Find("Lifted") : nullptr;
        if (!holder)
            return faults;
        // The dimmed screen would hide from the pointer what it dims.
        Image& catcher = *FocusUICanvas::Instance()->GetObject().Find(FocusUICanvas::ClickCatcher)->Get<Image>();
        // The state found here is put back at the end rather than simply switching the catcher on,
        // so that the inspection leaves the screen taking taps as it did before.
        const bool catches = catcher.IsEnabled();
        catcher.SetEnabled(false);
        const Int2 own = ScreenSize();
        // Fourteen samples, five frames apart, follow the marker through its swing, since a word
        // may be covered at one end of it and free at the other.
        for (int frame = 0; frame < 70; frame += 5)
        {
            Step(5);
            // Laid out for another window, the lifted element stays where it was lifted and no longer on its place,
            // so only the window's own size is looked at.
            for (const Int2 size : {own})
            {
                LayOutAt(size);
                for (const char* part : {"Ring", "Arrow"})
                {
                    const Object* mark = holder->Find(part);
                    if (!mark || !mark->IsActiveInTree())
                        continue;
                    const Rect& markRect = *mark->Get<Rect>();
                    const Box2 box = markRect.ScreenBox();
                    // Screen pixels for one unit of the marker's own layout. A ring 100 units wide
                    // that shows 200 pixels wide gives 2, so a rim of 12 units is 24 pixels thick.
                    // The lower bound of 1 keeps a marker without width from dividing by zero.
                    const float pixels = box.Width() / std::max(markRect.Size().x, 1.f);
                    // Tells a long ring from a round one, as their rims are measured differently:
                    // 120 by 100 still counts as round, 140 by 100 as a pill.
                    const bool isPill = markRect.Size().x > 1.3f * markRect.Size().y;
                    // The arrow fills its box, less the picture's margin; the ring is only its rim.
                    const auto covers = [&](Vec2 point) {
                        // The name is wrapped in a string_view to compare its letters; two plain
                        // char pointers would compare addresses.
                        if (std::string_view(part) == "Arrow")
                            return Margins(0.05f * box.Width()).Inside(box).Contains(point);
                        // The rim of a pill is what lies inside its box but outside the same box
                        // drawn in by 12 units on each side. Words in the middle are framed and do
                        // not count.
                        if (isPill)
                            return box.Contains(point) && !Margins(12 * pixels).Inside(box).Contains(point);
                        // Distance from the centre as a share of the half size on each axis: 0 in
                        // the middle, 1 on the edge, also when the ring is slightly oval. In a
                        // ring 100 pixels wide, a point 45 to the side gives 0.9 and is under the
                        // rim, while one 30 to the side gives 0.6 and is framed.
                        const float reach = glm::length((point - box.Center()) / (0.5f * box.Size()));
                        return reach >= 0.8f && reach <= 1;
                    };
                    for (const Label* label : World::Get().FindAll<Label>())
                    {
                        const Object& object = label->GetObject();
                        const Canvas* canvas = label->GetRect().GetCanvas();
                        // Keeps the labels whose words can be read on the screen and lie outside
                        // the lifted element. Labels on world canvases, those faded below half and
                        // those with nothing but blanks are passed over. The canvas is tested for
                        // null before its mode is asked for.
                        if (object.IsUnder(*holder) || !object.IsActiveInTree() || !canvas || !canvas->IsShown() ||
                            canvas->Mode() == CanvasMode::World || Group::OpacityOf(object) < 0.5f ||
                            text::Trim(label->Text()).empty())
                            continue;
                        const Rect& rect = label->GetRect();
                        // The text is arranged in the size its rectangle has now, so the bounds
                        // follow the present line breaks and not the whole rectangle, which may be
                        // much larger than the words.
                        const auto& arranged = label->Block().Arrange(rect.Size());
                        if (arranged.lines.empty())
                            continue;
                        // The letters, without the blank that a line keeps above and below them.
                        const Box2 room = rect.LocalBox();
                        const Box2 screen = rect.ScreenBox();
                        // Pixels per unit of the label's own space, for each axis. The tiny lower
                        // bound keeps a rectangle with no width or height from dividing by zero.
                        const Vec2 scale = screen.Size() / glm::max(room.Size(), Vec2(1e-6f));
                        // The blank is cut in proportion to the type size: at size 20, one unit
                        // goes at the low end and four at the high end.
                        const Vec2 low(arranged.bounds.min.x, arranged.bounds.min.y + 0.05f * arranged.size);
                        const Vec2 high(arranged.bounds.max.x, arranged.bounds.max.y - 0.2f * arranged.size);
                        // Moves the letters' bounds from the label's corner to screen pixels, then
                        // draws them in by one pixel so that a marker that just touches a word is
                        // not counted as covering it.
                        const Box2 ink = Margins(1).Inside({screen.min + low * scale, screen.min + high * scale});
                        // Where the words show, and not under a panel that lies above them.
                        const auto shows = [&](Vec2 point) {
                            // Picking passes over a group that does not block rays, so it could
                            // not tell whether such a label is on top; its words are taken as
                            // showing.
                            if (!Group::BlocksRays(object))
                                return true;
                            Label& picked = const_cast<Label&>(*label);
                            // Words usually let the pointer through, so the label is made a target
                            // for this one pick and gets its former state back straight after.
                            // Without that, the pick would give what lies behind the words, and
                            // later taps could land on a label left switched on.
                            const bool was = std::exchange(picked._rayTarget, true);
                            const Object* top = Ui::Get().Pick(point);
                            picked._rayTarget = was;
                            // A control's own words show through it.
                            return top && (top == &object || object.IsUnder(*top) || top->IsUnder(object));
                        };
                        bool isCovered = false;
                        // Tries a grid of 5 rows by 13 columns over the letters, edges included,
                        // and stops at the first hit. On words 120 pixels wide the points are 10
                        // pixels apart; the columns are closer because a line of text is wider
                        // than it is high.
                        for (int row = 0; row <= 4 && !isCovered; ++row)
                        {
                            for (int column = 0; column <= 12 && !isCovered; ++column)
                            {
                                const Vec2 point = ink.min + Vec2(column / 12.f, row / 4.f) * ink.Size();
                                // The marker's shape is tested first, so the pick, which alters
                                // the label for a moment, is made just for points that lie under
                                // the marker.
                                isCovered = covers(point) && shows(point);
                            }
                        }
                        if (isCovered)
                            faults.push_back(fmt::format("at {}x{}, the {} covers \"{}\" of {}", size.x, size.y, part,
                                                         label->Text(), object.Path()));
                    }
                }
            }
            // Lays the screen out at its own size again before the next frames run, whichever
            // sizes the loop above has gone through.
            LayOutAt(own);
        }
        catcher.SetEnabled(catches);
        // The same word is often covered in several samples. Sorting brings equal messages
        // together, which unique needs, as it drops only neighbours that are equal.
        std::sort(faults.begin(), faults.end());
        faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
        return faults;
    }

    // Presses Next until the prompt is gone, however many pages it has.
    void TapThroughPattern()
    {
        while (Find("prompt pattern"))
        {
            Wait(0.8);
            // Looked up again because the prompt may close during the wait, and a tap would then
            // have nothing to land on.
            if (Find("prompt pattern"))
                Tap("prompt pattern/Next");
        }
    }

    // From the fox to the end, with a screenshot of each step.
    void PlayFlow(const std::string& flow)
    {
        // A flow that follows another without a fox starts by itself.
        WaitUntil([&] { return StepOf(flow) >= 1; }, flow + " starts", 5);
        // The fox is optional here: a flow that has already started without one goes straight to
        // its steps.
        if (Find("Fox_" + flow))
        {
            // The count is taken before the tap, so the check asks for exactly one more sound: a
            // silent fox fails, and so does one that answers twice.
            const int taps = TimesPlayed("GeneralUITap");
            TapFox(flow);
            EXPECT_EQ(TimesPlayed("GeneralUITap"), taps + 1) << "the fox answers a tap";
        }
        // Twelve rounds at most, so a flow that keeps starting over leaves the loop and fails the
        // check for step 0 below instead of running forever.
        for (int guard = 0; guard < 12 && StepOf(flow) != 0; ++guard)
        {
            const int step = StepOf(flow);
            Wait(0.8);
            Screenshot(fmt::format("tutorial/flows/{}-{}", flow, step));
            // The ring frames its element as it stands, whichever way the arrow comes from.
            if (const Object* ring = Find("FocusUI/Ring"); ring && ring->IsActiveInTree())
                EXPECT_NEAR(ring->Euler().z, 0, 1) << flow << " " << step << ": the ring is turned";
            // The inspection comes before the step is played, while its marker still stands. Each
            // fault is added as a failure that does not stop the test, so one run reports the
            // faults of all the steps it reaches.
            for (const std::string& fault : WordsUnderTheMarker())
                ADD_FAILURE() << flow << " " << step << ": " << fault;
            // All through its bob, the arrow stays on the screen.
            for (int frame = 0; frame < 16; frame += 2)
            {
                const Object* arrow = Find("FocusUI/Arrow");
                if (!arrow || !arrow->IsActiveInTree())
                    break;
                // Drawn in by two pixels, so a box that crosses the screen's edge by a pixel or so
                // still passes.
                const Box2 box = Margins(2).Inside(arrow->Get<Rect>()->ScreenBox());
                EXPECT_TRUE(Screen::Area().Contains(box.min) && Screen::Area().Contains(box.max))
                    << flow << " " << step << ": the arrow leaves the screen";
                Step(2);
            }
            PlayCurrentStep(flow);
            WaitUntil([&] { return StepOf(flow) != step; }, flow + " leaves step " + std::to_string(step), 15);
        }
        EXPECT_EQ(StepOf(flow), 0) << flow;
        // Being back at step 0 is not enough, as a flow that was broken off gets there too or
        // waits to be called again; the saved resolution shows that it was finished.
        EXPECT_EQ(ReadPlayer("tutorial/resolutions/" + flow), true) << flow;
        Wait(1);
        // A panel or mode left open would stand in the way of the next flow, so the flow that
        // caused it is named here.
        EXPECT_FALSE(BuildMode_Manager::Instance()->BuildMode()) << flow << " leaves the player in build mode";
        EXPECT_FALSE(IsShown("OrbsPopup")) << flow << " leaves the orbs' panel open";
        EXPECT_FALSE(IsShown("AuthPanel")) << flow << " leaves the account page open";
        EXPECT_FALSE(IsShown("Settings/Close")) << flow << " leaves the settings open";
    }
};

TEST_F(FlowsPlay, ANewcomerGetsThroughEveryFlowInTurn)
{
    // The map entry puts the volunteers' center on the island from the start, because a later step
    // taps that item.
    StartNewcomer({{"level", 12},
                   {"seeds/count", 40},
                   {"maps/1694624409999", Value::Map{{"IdCollectable", BeesCenter}, {"data", "-11$-31$0$0$0000"}}}});
    // One fox at a time calls the player, flow after flow; those without a fox start by themselves.
    std::vector<std::string> played;
    // Fourteen turns are one more than the 13 flows expected. The last turn finds no caller and
    // breaks; a surplus flow would still be played and show up in the count below.
    for (int guard = 0; guard < 14; ++guard)
    {
        // A flow calls either by having started or by showing its fox. Up to 300 frames are given
        // for one or the other, as the next flow may take a moment after the last has ended.
        const auto calls = [this] { return Data().IsOneFlowStarted(false) || !ShownFox().empty(); };
        for (int frame = 0; frame < 300 && !calls(); ++frame)
            Step();
        if (!calls())
            break;
        // A running flow goes before a fox. The tracker is null when nothing runs yet, and the
        // name then comes from the fox.
        const Ref<Tutorial_Tracker> started = Data().GetStartedFlow(false);
        const std::string flow = started ? started->Flow->Id : ShownFox();
        SCOPED_TRACE(flow);
        PlayFlow(flow);
        played.push_back(flow);
        if (flow == "thief")
        {
            EXPECT_EQ(ReadPlayer("seeds/count"), 3) << "the raccoon leaves three seeds";
            // The bag passes if it is missing, inactive, or shrunk to half its size or less.
            EXPECT_FALSE(Find("SeedPack/Bag") && Find("SeedPack/Bag")->IsActiveInTree() &&
                         Find("SeedPack/Bag")->Scale().x > 0.5f);
        }
    }
    // The volunteers' flow opens with their lodge, the journey's with the journey.
    PlayFlow("lumo_center");
    TapId("hub_button");
    Wait(1);
    TapId("hub_journey");
    PlayFlow("journey");
    TapId("journey_close");
    Wait(0.5);
    TapId("hub_close");
    EXPECT_EQ(played.size(), 13u) << fmt::format("{}", fmt::join(played, ", "));
    // After a restart the flows are read back from what was saved: each must be idle and resolved,
    // the two played by hand included.
    Restart();
    Step(40);
    EXPECT_FALSE(IsShown("SeedPack/Bag")) << "the stolen pack comes back";
    for (const auto& tracker : Data().AllTutorialTrackers())
    {
        EXPECT_EQ(tracker->FlowStep(), 0) << tracker->Flow->Id << " came back";
        EXPECT_EQ(ReadPlayer("tutorial/resolutions/" + tracker->Flow->Id), true) << tracker->Flow->Id;
    }
}
TEST_F(FlowsPlay, PlayingTheShownFirstGameEndsTheFocusAndLeavesTheArenaFree)
{
    Value::Map record{{"level", 2}, {"stars/count", 5}, {"tutorial/version", "1_7_3"}};
    // unlock_first_game gets access here but no resolution in the next loop, which leaves it as
    // the flow to play.
    for (const char* done : {"build", "donation", "thief", "dealer_seeds", "vezivuv", "unlock_first_game"})
        record.emplace(std::string("tutorial/access/") + done, true);
    for (const char* done : {"build", "donation", "thief", "dealer_seeds", "vezivuv"})
        record.emplace(std::string("tutorial/resolutions/") + done, true);
    StartNewcomer(std::move(record));
    TapFox("unlock_first_game");
    // Plays up to step 4, the one that lifts the game's card, and leaves that step to the taps
    // below.
    PlayUntilStep("unlock_first_game", 4);
    const std::string solo = std::string(FirstGameCard) + "/Solo";
    WaitUntil([&] { return IsShown(solo); }, "the first game opens", 10);
    Wait(1.5);
    Screenshot("tutorial/first-game-card");
    const Object& card = *Find(std::string(FirstGameCard));
    ASSERT_TRUE(card.IsUnder(FocusUICanvas::Instance()->GetObject())) << "the card is lifted above the dimmed screen";
    Tap(solo);
    WaitUntil([] { return AppManager::GetActiveScene() == scenes::Arena; }, "the arena is loaded");
    Wait(1);
    // The focus canvas lives on in the arena, so it must have let go of the card and switched its
    // catcher off; an enabled catcher would take the taps meant for the arena.
    EXPECT_FALSE(FocusUICanvas::Exists() && FocusUICanvas::Instance()->GetObject().Find(std::string(FirstGameCard)));
    EXPECT_FALSE(FocusUICanvas::Instance()->GetObject().Find(FocusUICanvas::ClickCatcher)->Get<Image>()->IsEnabled());
    Screenshot("tutorial/first-game-arena");
    // The arena's own controls answer.
    Tap("SettingsButton");
    WaitFor("Settings/Close");
    Tap("Settings/Close");
}
TEST_F(FlowsPlay, ALevelPageAnnouncesTheTicketStallWhoseFlowOpensOnceItCloses)
{
    Value::Map record{{"level", 2}, {"progression", 0}, {"tutorial/version", "1_7_3"}};
    for (const char* done :
         {"build", "donation", "thief", "dealer_seeds", "vezivuv", "unlock_first_game", "pattern", "missions"})
    {
        record.emplace(std::string("tutorial/access/") + done, true);
        record.emplace(std::string("tutorial/resolutions/") + done, true);
    }
    StartNewcomer(std::move(record));
    // An empty value means that nothing is saved yet, so the access seen further down can only
    // come from the level gained here.
    EXPECT_EQ(ReadPlayer("tutorial/access/dealer_tickets"), Value());
    PlayerLevels().AddXp(40, {}, true);
    WaitFor("LevelUpPage/TapToContinue", 20);
    // The level stays at 2 while its pages are open, so it tells when the last one has been
    // passed. The wait in the loop ends on a new level or on another page ready to be tapped,
    // which allows for any number of pages.
    while (PlayerLevel() == 2)
    {
        Screenshot("tutorial/level-page-tickets");
        Tap("LevelUpPage/Continue");
        WaitUntil([this] { return PlayerLevel() != 2 || Find("LevelUpPage/TapToContinue"); }, "the page goes on");
        Wait(0.5);
    }
    WaitUntil([this] { return ReadPlayer("tutorial/access/dealer_tickets") == Value(true); }, "the stall opens", 5);
    WaitUntil([] { return StepOf("dealer_tickets") == 1; }, "the stall's fox waits", 5);
    TapFox("dealer_tickets");
    WaitFor("prompt dark/Continue");
    EXPECT_EQ(Data().GetStartedFlow(false)->Flow->Access, "dealer_tickets");
}
TEST_F(FlowsPlay, LeavingTheAccountPageStartsTheSignInFlowOverAndLinkingTheIslandEndsIt)
{
    Value::Map record{{"level", 8}, {"tutorial/version", "1_7_3"}, {"tutorial/access/connexion", true}};
    // With these flows marked as done, connexion is left as the one with access and no resolution.
    for (const std::string& done : Tutorial_Backend::RetrofitFlows)
    {
        record.emplace("tutorial/access/" + done, true);
        record.emplace("tutorial/resolutions/" + done, true);
    }
    StartNewcomer(std::move(record));
    TapFox("connexion");
    PlayUntilStep("connexion", 4);
    Wait(1);
    // The settings opened by the lifted button of the step before are dimmed, all but the button of this step.
    EXPECT_TRUE(FocusUICanvas::Instance()->GetObject().Find(FocusUICanvas::ClickCatcher)->Get<Image>()->IsEnabled());
    // The button is on the screen but under the dimmed layer, so the check is whether a tap would
    // reach it, not whether it shows.
    EXPECT_FALSE(CanTap(*Find("Settings/Close")));
    PlayUntilStep("connexion", 5);
    WaitFor("SignUp/Mail");
    EXPECT_TRUE(Tutorial_Manager::IsFlowRunning()) << "the flow waits on the account page";
    Tap("AuthPanel/Back");
    Wait(0.5);
    EXPECT_EQ(StepOf("connexion"), 1) << "going back starts the flow over";
    EXPECT_FALSE(Tutorial_Manager::IsFlowRunning());
    // The resolution must stay unsaved after going back, or the fox would have no reason to call
    // again.
    EXPECT_NE(ReadPlayer("tutorial/resolutions/connexion"), true);
    Tap("Settings/Close");

    // The fox calls again at once, and this time the island is linked.
    WaitFor("Fox_connexion/Badge", 5);
    PlayFlow("connexion");
    // Signing up must have turned the anonymous user into one with an account, besides ending the
    // flow.
    EXPECT_FALSE((*CloudDatabase::SignedInUser)->anonymous);
}
TEST_F(FlowsPlay, TheFoxsBubbleStepsAsideForTheRewardPageThatItsStepLeadsTo)
{
    StartNewcomer({{"tutorial/version", "1_7_3"}, {"tutorial/access/missions", true}});
    TapFox("missions");
    PlayUntilStep("missions", 4);
    WaitFor("ClaimChest");
    Tap("ClaimChest");
    WaitFor("ChestPage/TapToContinue");
    EXPECT_FALSE(IsShown("prompt lite/Bubble")) << "the bubble covers the page";
    Tap("ChestPage/Continue");
    // Claiming the chest does not end the step, so the bubble has to return once the page is gone.
    WaitUntilGone("ChestPage/Continue");
    WaitFor("prompt lite/Bubble");
}
TEST_F(FlowsPlay, TheFoxsBubbleLeavesTheOrbSceneAndItsWayBackFree)
{
    StartNewcomer({{"tutorial/version", "1_7_3"},
                   {"tutorial/access/unlock_orbs", true},
                   {"stars/count", 6},
                   {"inventory/orbes", Value::Map{{"a", Value::Map{{"orbeId", "Commune"}, {"biotopeId", "ge"}}}}}});
    TapFox("unlock_orbs");
    PlayUntilStep("unlock_orbs", 4);
    WaitFor("Commune/Pay");
    Tap("Commune/Pay");
    WaitFor("OrbScene/Orb");
    EXPECT_FALSE(IsShown("prompt lite/Bubble")) << "the bubble covers the orb";
    // Without this wait the loop below could find the orb not ready yet, end at once and leave it
    // closed. The loop itself taps as often as the orb asks for.
    WaitUntil([] { return OrbManager::Instance()->CanOpenOrb(); }, "the orb can be opened");
    while (OrbManager::Instance()->CanOpenOrb())
        Tap("OrbScene/Orb");
    WaitFor("OrbScene/Back");
    Tap("OrbScene/Back");
    WaitUntil([] { return StepOf("unlock_orbs") == 0; }, "leaving the orb's scene ends the flow", 10);
}
TEST_F(FlowsPlay, TheFoxsBubbleLeavesTheOrbKeeperThatItsArrowPointsAtInSight)
{
    // As a newcomer finds it at level 5: gifts that have left a mission to claim, orbs to open, and a ticket stall
    // that counts down beside the keeper.
    StartNewcomer({{"level", 5},
                   {"progression", 75},
                   {"seeds/count", 40},
                   {"tutorial/version", "1_7_3"},
                   {"tutorial/access/unlock_orbs", true},
                   {"inventory/orbes", Value::Map{{"a", Value::Map{{"orbeId", "Commune"}, {"biotopeId", "ge"}}},
                                                  {"b", Value::Map{{"orbeId", "Rare"}, {"biotopeId", "ge"}}}}}});
    // Gives twice before the flow begins, to reach the crowded island described above; emptying
    // the stall afterwards starts its countdown.
    for (int gift = 0; gift < 2; ++gift)
    {
        Tap("ImpactPanel/Give");
        Wait(4);
    }
    TapItemPart("ge_age_Dealer_Tickets", "Gather");
    Wait(1);
    TapFox("unlock_orbs");
    PlayUntilStep("unlock_orbs", 3);
    Wait(2);
    Screenshot("tutorial/orb-keeper");
    const Box2 bubble = Find("prompt lite/Bubble")->Require<Rect>().ScreenBox();
    Object& keeper = Item("ge_age_Porteur_Orbe").GetObject();
    const Object* arrow = keeper.FindBelow("Arrow");
    ASSERT_TRUE(arrow && arrow->IsActiveInTree()) << "the guide's arrow stands over the keeper";
    // Both points are projected from the island to the screen, the space in which the bubble's box
    // is measured. The keeper is judged by the centre of its model, the arrow by its position.
    const Vec2 seen[] = {OnScreen(ModelBounds(keeper).Center()), OnScreen(arrow->Position())};
    for (const Vec2 point : seen)
        EXPECT_FALSE(bubble.Contains(point))
            << "the bubble covers what its step asks for, at " << point.x << ", " << point.y;
    TapItem("ge_age_Porteur_Orbe");
    WaitUntil([] { return StepOf("unlock_orbs") == 4; }, "the keeper opens the orbs' list", 10);
}
TEST_F(FlowsPlay, AFoxStepsAsideWhileTheAvatarWalks)
{
    Value::Map record{{"level", 6}, {"tutorial/version", "1_7_3"}};
    for (const std::string& flow : Tutorial_Backend::RetrofitFlows)
    {
        record.emplace("tutorial/access/" + flow, true);
        // missions keeps its access but gets no resolution, so its fox is the one that calls.
        if (flow != "missions")
            record.emplace("tutorial/resolutions/" + flow, true);
    }
    StartNewcomer(std::move(record));
    WaitFor("Fox_missions/Badge", 5);
    Wait(1);
    Object& avatar = *CharacterTileManager::Instance()->SpawnedCharacter();
    // Aims 0.6 above the avatar's position so that the tap lands on its body and not on the ground
    // at its feet.
    TapAt(PointOn(avatar, avatar.Position() + Vec3(0, 0.6f, 0)));
    WaitUntil([] { return CharacterMovementManager::Instance()->IsMoveModeOn(); }, "the avatar is steered", 3);
    Wait(0.5);
    EXPECT_FALSE(IsShown("Fox_missions/Badge")) << "the fox fills the walking view";
}
} // namespace
} // namespace tov
