#include "engine/ui/WorldText.h"
#include "game/island/dealers/Dealer.h"
#include "game/island/world/Button3D.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "main/TestLog.h"
#include "play/island/IslandPlaythrough.h"

namespace tov
{
namespace
{
constexpr const char* SeedStall = "ge_age_Dealer_Graines";
constexpr const char* TicketBooth = "ge_age_Dealer_Tickets";

class DealersPlay : public IslandPlaythrough
{
protected:
    static Dealer& DealerAt(std::string_view item) { return *Item(item).GetObject().GetInChildren<Dealer>(); }
    static bool IsFull(std::string_view item) { return DealerAt(item)._gatherIcon->IsActiveInTree(); }
    static std::string WaitAt(std::string_view item) { return DealerAt(item)._countDownText->Text(); }

    void Gather(std::string_view item)
    {
        WaitUntil([&] { return IsFull(item); }, "the dealer is full");
        TapItemPart(item, "Gather");
        WaitUntil([&] { return !IsFull(item); }, "the wait begins");
    }
};
} // namespace

TEST_F(DealersPlay, ADealerPaysOnceAndItsWaitGrowsAndOutlastsARestart)
{
    StartOnIsland({{"seeds/count", 5}, {"stars/count", 1}});
    Wait(0.5);
    Screenshot("island/dealers_full");
    EXPECT_EQ(ReadPlayer("dealers/seeds/usageCount"), 0);

    DoubleTapAt(PointOf(*DealerAt(SeedStall)._gatherIcon));
    WaitUntil([] { return CurrencyHolderCanvas::Instance()->IsOneCounterBusy(); }, "the seeds fly");
    EXPECT_EQ(ReadPlayer("seeds/count"), 15);
    EXPECT_EQ(ReadPlayer("dealers/seeds/usageCount"), 1);
    Gather(TicketBooth);
    Wait(0.3);
    EXPECT_EQ(ReadPlayer("stars/count"), 4);
    EXPECT_EQ(ReadPlayer("Analytics/StarsEarnedCount"), 3);
    EXPECT_EQ(WaitAt(TicketBooth), "2mins");

    Restart(30);
    Wait(1.2);
    EXPECT_FALSE(IsFull(SeedStall));
    EXPECT_THAT(WaitAt(SeedStall), testing::MatchesRegex("[12][0-9]s"));
    Screenshot("island/dealers_waiting");

    SkipTime(30);
    Gather(SeedStall);
    EXPECT_EQ(ReadPlayer("seeds/count"), 25);
    EXPECT_EQ(WaitAt(SeedStall), "5mins");
    EXPECT_FALSE(DealerAt(SeedStall)._clickOnAdsButton->IsLive());
}

TEST_F(DealersPlay, AVideoSkipsOneWaitOfARegularAtTheSeedStall)
{
    StartOnIsland({{"seeds/count", 0}, {"dealers/seeds/usageCount", 7}, {"dealers/seeds/lastTimeStamp", 1000}});
    Gather(SeedStall);
    Restart();
    WaitUntil([] { return DealerAt(SeedStall)._clickOnAdsButton->IsLive(); }, "the video is offered");
    Screenshot("island/dealers_skip");
    TapItemPart(SeedStall, "Skip");
    WatchAd();
    WaitUntil([] { return IsFull(SeedStall); }, "the stall is full again");
    EXPECT_EQ(ReadPlayer("dealers/seeds/lastTimeStamp"), 0);
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);

    Gather(SeedStall);
    Wait(1.2);
    EXPECT_EQ(ReadPlayer("seeds/count"), 20);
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
    TapItemPart(TicketBooth, "Gather");
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 1);
    EXPECT_FALSE(DealerAt(TicketBooth)._gatherIconLoading->IsActive());

    // Tickets that were stored reach the counter, though their tally cannot be read.
    Server().ClearFailures();
    Server().FailReads(PlayerPath("Analytics"));
    Gather(TicketBooth);
    EXPECT_EQ(ReadPlayer("stars/count"), 4);
    WaitUntil([&] { return TextOf("Tickets") == "4"; }, "the counter shows them");
}

TEST(DealerTimer, ReadsInHoursMinutesOrSeconds)
{
    const std::pair<double, const char*> cases[] = {{3900, "01h05"}, {3599, "00h59"}, {3540, "59mins"}, {150, "3mins"},
                                                    {61, "1mins"},   {60, "1min"},    {45.4, "45s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Dealer::GetTimerText(seconds), text);
}
} // namespace tov
