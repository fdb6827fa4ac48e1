/*
 * Plays the island's dealers: the seed stall, the ticket booth and, for its bubble, the portal. A
 * dealer that is full shows its gather icon; a tap pays the player, stores the use and starts a
 * wait, which time or a video ends. The tests check the stored amounts beside what is drawn, and
 * that the bubbles keep clear of the interface and of each other. Positions are compared in screen
 * pixels, after the camera has been panned by real drags.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Rect.h"
#include "engine/ui/WorldText.h"
#include "game/island/dealers/Dealer.h"
#include "game/island/world/Button3D.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/services/TranslationManager.h"
#include "main/TestLog.h"
#include "play/island/IslandPlaythrough.h"

namespace tov
{
namespace
{
constexpr const char* SeedStall = "ge_age_Dealer_Graines";
constexpr const char* TicketBooth = "ge_age_Dealer_Tickets";
constexpr const char* Portal = "ge_age_Portail";

class DealersPlay : public IslandPlaythrough
{
protected:
    static Dealer& DealerAt(std::string_view item) { return *Item(item).GetObject().GetInChildren<Dealer>(); }
    static bool IsFull(std::string_view item) { return DealerAt(item)._gatherIcon->IsActiveInTree(); }
    static std::string WaitAt(std::string_view item) { return DealerAt(item)._countDownText->Text(); }

    // Waits on both sides of the tap, so on return the use has been accepted and the countdown has
    // begun. Calling it for a use that is meant to fail would wait for a change that need not
    // come.
    void Gather(std::string_view item)
    {
        WaitUntil([&] { return IsFull(item); }, "the dealer is full");
        TapItemPart(item, "Gather");
        WaitUntil([&] { return !IsFull(item); }, "the wait begins");
    }

    // Pans until a point of the world lies at that pixel, as near as the camera's bounds let it.
    void PanUntil(const Object& object, Vec2 pixel)
    {
        // Stops within 8 pixels or after 16 swipes. The limit matters because the camera's bounds
        // can keep the point from ever arriving, and callers are not told which of the two ended
        // the loop.
        for (int swipe = 0; swipe < 16 && glm::distance(OnScreen(object.Position()), pixel) > 8; ++swipe)
        {
            const Vec2 middle = Screen::Size() / 2.f;
            PressAt(middle);
            // A drag covers at most 0.3 of the screen's width: with a width of 1000, a point 500
            // away is brought 300 nearer first, and the next swipe measures afresh. The waits let
            // the camera follow before the finger lifts and settle after it.
            MoveTo(MoveTowards(middle, middle + pixel - OnScreen(object.Position()), 0.3f * Screen::Width()));
            Wait(0.3);
            Release();
            Wait(0.5);
        }
    }

    // Where the picture of an item's bubble is drawn, a pixel in from each side.
    static Box2 BubbleBox(std::string_view item)
    {
        const auto& back = *Item(item).GetObject().FindBelow("Back")->Get<SpriteRenderer>();
        // Starts inside out, with the minimum above the maximum, so that the first corner sets
        // both bounds.
        Box2 box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        const Box2 area = back.LocalArea();
        // All four corners are projected, since a picture that is turned towards the camera need
        // not keep its lowest and highest corners at the same ends on screen.
        for (const Vec2 corner : {area.min, area.max, Vec2(area.min.x, area.max.y), Vec2(area.max.x, area.min.y)})
        {
            const Vec2 point = OnScreen(back.GetObject().ToWorld(Vec3(corner, 0)));
            box = box.Union({point, point});
        }
        // The margin keeps boxes that merely touch from counting as an overlap.
        return {box.min + Vec2(1), box.max - Vec2(1)};
    }

    // The island's buttons down both sides, and its counters and community panel at the top.
    std::vector<const Object*> HudPieces() const
    {
        std::vector<const Object*> buttons;
        for (const char* place : {"MainUI/SafeArea/RightButtons", "MainUI/SafeArea/LeftButtons", "Counters/SafeArea",
                                  "MainUI/SafeArea/Community"})
            for (const Object* button : Find(place)->Children())
                if (button->IsActiveInTree())
                    buttons.push_back(button);
        return buttons;
    }
};
} // namespace

TEST_F(DealersPlay, ADealerPaysOnceAndItsWaitGrowsAndOutlastsARestart)
{
    StartOnIsland({{"seeds/count", 5}, {"stars/count", 1}});
    Wait(0.5);
    Screenshot("island/dealers_full");
    EXPECT_EQ(ReadPlayer("dealers/seeds/usageCount"), 0);

    // The second tap lands on a dealer that has just been used and must not pay again: 5 seeds
    // become 15, not 25, and the use is counted once.
    DoubleTapAt(PointOf(*DealerAt(SeedStall)._gatherIcon));
    WaitUntil([] { return CurrencyHolderCanvas::Instance()->IsOneCounterBusy(); }, "the seeds fly");
    EXPECT_EQ(ReadPlayer("seeds/count"), 15);
    EXPECT_EQ(ReadPlayer("dealers/seeds/usageCount"), 1);
    Gather(TicketBooth);
    Wait(0.3);
    EXPECT_EQ(ReadPlayer("stars/count"), 4);
    EXPECT_EQ(ReadPlayer("Analytics/StarsEarnedCount"), 3);
    EXPECT_EQ(WaitAt(TicketBooth), "2min");

    Restart(30);
    Wait(1.2);
    EXPECT_FALSE(IsFull(SeedStall));
    // Accepts 10s to 29s: the wait must have gone on from the stored use, not begun again with the
    // new run.
    EXPECT_THAT(WaitAt(SeedStall), testing::MatchesRegex("[12][0-9]s"));
    Screenshot("island/dealers_waiting");

    SkipTime(30);
    Gather(SeedStall);
    EXPECT_EQ(ReadPlayer("seeds/count"), 25);
    // The second wait is counted in minutes where the first was under one, and after two uses no
    // video is offered yet.
    EXPECT_EQ(WaitAt(SeedStall), "5min");
    EXPECT_FALSE(DealerAt(SeedStall)._clickOnAdsButton->IsLive());
}

TEST_F(DealersPlay, AnIslandBubbleStaysClearOfTheInterfaceWhereverThePanTakesItAndAnswersATap)
{
    StartOnIsland({{"seeds/count", 5}});
    WaitUntil([] { return IsFull(SeedStall); }, "the stall is full");
    // The portal stands at the back of the island, so that the camera can take its bubble up to the counters.
    const std::tuple<const char*, const char*, Vec2> spots[] = {
        {"under the right-hand buttons", SeedStall, {0.9f, 0.62f}},
        {"under the counters", Portal, {0.55f, 0.93f}},
        {"under the left-hand buttons", SeedStall, {0.1f, 0.78f}}};
    for (const auto& [where, item, spot] : spots)
    {
        SCOPED_TRACE(where);
        PanUntil(*Item(item).GetObject().FindBelow("Icon"), spot * Screen::Size());
        Wait(0.2);
        const Box2 drawn = BubbleBox(item);
        // Without this, a bubble pushed off the screen would pass every overlap check below.
        EXPECT_TRUE(Screen::Area().Contains(drawn.Center()));
        for (const Object* button : HudPieces())
            EXPECT_FALSE(drawn.Overlaps(button->Get<Rect>()->ScreenBox())) << button->Path();
    }

    // The loop ended at the left-hand spot, so the stall has to be panned back to the first one.
    // The tap then goes to where the bubble is drawn, which may be away from the point that was
    // panned.
    PanUntil(*Item(SeedStall).GetObject().FindBelow("Icon"), std::get<2>(spots[0]) * Screen::Size());
    Screenshot("island/bubble_beside_the_buttons");
    TapAt(BubbleBox(SeedStall).Center());
    WaitUntil([] { return !IsFull(SeedStall); }, "the stall pays");
    EXPECT_EQ(ReadPlayer("seeds/count"), 15);

    PanUntil(*Item(Portal).GetObject().FindBelow("Icon"), std::get<2>(spots[1]) * Screen::Size());
    Screenshot("island/bubble_under_the_counters");
    TapAt(BubbleBox(Portal).Center());
    WaitUntil([this] { return IsShown("PortalPopup"); }, "the portal opens");
}

TEST_F(DealersPlay, TheBubblesOfNeighboursStandApartAndBothAnswer)
{
    StartOnIsland({{"seeds/count", 5}});
    WaitUntil([] { return IsFull(SeedStall); }, "the stall is full");
    Object& portal = Item(Portal).GetObject();
    // Moves the portal right beside the stall, so that their bubbles compete for the same part of
    // the screen.
    portal.SetPosition(Item(SeedStall).GetObject().Position() + Vec3(0.4f, 0, 0.4f));
    Wait(0.2);
    EXPECT_FALSE(BubbleBox(SeedStall).Overlaps(BubbleBox(Portal)));
    Screenshot("island/neighbours");

    TapAt(BubbleBox(SeedStall).Center());
    WaitUntil([] { return !IsFull(SeedStall); }, "the stall pays");
    // The box is measured again here, because the stall's bubble has changed since the first tap
    // and the portal's may have moved.
    TapAt(BubbleBox(Portal).Center());
    WaitUntil([this] { return IsShown("PortalPopup"); }, "the portal opens");
}

TEST_F(DealersPlay, ABubbleBesideAnotherKeepsItsSideWhileBothBob)
{
    StartOnIsland({{"seeds/count", 5}});
    WaitUntil([] { return IsFull(SeedStall); }, "the stall is full");
    Object& portal = Item(Portal).GetObject();
    const Vec3 stall = Item(SeedStall).GetObject().Position();
    // Tries several sides and distances, as which way a bubble gives way can depend on where its
    // neighbour stands.
    for (const Vec3 offset : {Vec3(0, 0, 0.5f), Vec3(0.4f, 0, 0.4f), Vec3(0.6f, 0, 0), Vec3(-0.3f, 0, 0.2f)})
    {
        SCOPED_TRACE(fmt::format("the portal {}, {} from the stall", offset.x, offset.z));
        portal.SetPosition(stall + offset);
        Wait(0.2);
        // Two bounces: a bubble that hopped from side to side would move a good part of its width in one frame.
        Vec2 before = BubbleBox(Portal).Center();
        float longestStep = 0;
        for (int frame = 0; frame < 80; ++frame)
        {
            Step();
            const Vec2 now = BubbleBox(Portal).Center();
            longestStep = std::max(longestStep, glm::distance(before, now));
            before = now;
            EXPECT_FALSE(BubbleBox(SeedStall).Overlaps(BubbleBox(Portal))) << "frame " << frame;
        }
        // The longest single step is what counts: one hop among 80 frames would vanish in an
        // average.
        EXPECT_LT(longestStep, 8);
    }
}

TEST_F(DealersPlay, AVideoSkipsOneWaitOfARegularAtTheSeedStall)
{
    // The stored time is long past, so the stall starts out full in spite of its seven earlier
    // uses.
    StartOnIsland({{"seeds/count", 0}, {"dealers/seeds/usageCount", 7}, {"dealers/seeds/lastTimeStamp", 1000}});
    Gather(SeedStall);
    Restart();
    WaitUntil([] { return DealerAt(SeedStall)._clickOnAdsButton->IsLive(); }, "the video is offered");
    Screenshot("island/dealers_skip");
    TapItemPart(SeedStall, "Skip");
    WatchAd();
    WaitUntil([] { return IsFull(SeedStall); }, "the stall is full again");
    // The video pays no seeds itself. It clears the time of the last use, which makes the stall
    // full again, and the 10 seeds come from the first Gather.
    EXPECT_EQ(ReadPlayer("dealers/seeds/lastTimeStamp"), 0);
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);

    Gather(SeedStall);
    Wait(1.2);
    EXPECT_EQ(ReadPlayer("seeds/count"), 20);
    // One skip is all there is: after the next use the offer is gone, though the wait runs again.
    EXPECT_EQ(ReadPlayer("dealers/seeds/timerSkippable"), false);
    EXPECT_FALSE(DealerAt(SeedStall)._clickOnAdsButton->IsLive());
}

TEST_F(DealersPlay, AFailedUseCanBeTriedAgain)
{
    test::ExpectError("could not hand out");
    test::ExpectError("tickets earned could not be read");
    StartOnIsland({{"stars/count", 1}});
    WaitUntil([] { return IsFull(TicketBooth); }, "the booth is full");
    Server().FailWrites(PlayerPath("stars"));
    // Tapped directly, since Gather would wait for the booth to empty and this use fails.
    // Afterwards the amount is unchanged and the loading sign is gone, so the same tap can be made
    // again.
    TapItemPart(TicketBooth, "Gather");
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 1);
    EXPECT_FALSE(DealerAt(TicketBooth)._gatherIconLoading->IsActive());

    // Tickets that were stored reach the counter, though their tally cannot be read.
    Server().ClearFailures();
    // Only the tally fails now, so the payment goes through: 1 + 3 = 4.
    Server().FailReads(PlayerPath("Analytics"));
    Gather(TicketBooth);
    EXPECT_EQ(ReadPlayer("stars/count"), 4);
    WaitUntil([&] { return TextOf("Tickets") == "4"; }, "the counter shows them");
}

TEST_F(DealersPlay, AWaitReadsInHoursMinutesOrSecondsInThePlayersLanguage)
{
    StartOnIsland();
    // Minutes are rounded: 150 seconds is 2.5 minutes and reads as 3, while 61 reads as 1. Above
    // 59 minutes the hour form takes over and drops the odd seconds, so 3599 reads 00h59 but 3540
    // still 59min. French differs by the space before the unit.
    const struct
    {
        double seconds;
        const char* english;
        const char* french;
    } cases[] = {{3900, "01h05", "01h05"}, {3599, "00h59", "00h59"}, {3540, "59min", "59 min"}, {150, "3min", "3 min"},
                 {61, "1min", "1 min"},    {60, "1min", "1 min"},    {45.4, "45s", "45 s"}};
    for (const auto& each : cases)
        EXPECT_EQ(Dealer::GetTimerText(each.seconds), each.english) << each.seconds;
    TranslationManager::Instance()->ChangeTranslation(1);
    // The change of language takes effect later, so the test waits for a known word before
    // comparing texts.
    WaitUntil([] { return Translate("p_yes") == "Oui"; }, "the game speaks French", 10);
    for (const auto& each : cases)
        EXPECT_EQ(Dealer::GetTimerText(each.seconds), each.french) << each.seconds;
    Gather(TicketBooth);
    Wait(0.3);
    EXPECT_EQ(WaitAt(TicketBooth), "2 min");
}
} // namespace tov
