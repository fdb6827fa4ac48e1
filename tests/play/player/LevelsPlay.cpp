/*
 * Follows experience from its gain to the stored level: the counter plays the xp, a page opens for
 * each level reached, and closing the page writes the level together with its rewards. Most tests
 * lay down the profile and a short level table before Launch, add xp and tap through the pages.
 * Refused writes and restarts in mid-page check that a level is neither lost nor given twice.
 * Until a page is closed the screen may show a level that the profile does not hold yet.
 */
#include "engine/ui/Image.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/player/hud/ExperienceCounter.h"
#include "game/player/levels/LevelItem2D.h"
#include "game/services/App_Broadcast.h"
#include "play/player/PlayerPlay.h"

namespace tov
{
namespace
{
using RewardType = EnumManager::RewardType;

ExperienceCounter& XpCounter()
{
    return *CurrencyHolderCanvas::Instance()->GetCounter(GainType::XP).As<ExperienceCounter>();
}
} // namespace

TEST_F(PlayerPlay, ALevelPageUnlocksItsFeaturesAndItemsAndPaysAtTheClose)
{
    PreparePlayer({{"level", 1}, {"seeds/count", 0}});
    UseShortLevelTable();
    Write(std::string(DataRoot) + "Levels/2/rewards",
          Value::Map{{"seeds", 10}, {"tickets", 4}, {"feature", "missions"}, {"props", "ge_age_Fontaine"}});
    Launch();
    WaitForIsland();
    // Added to the 10 seeds that the table gives for level 2, so the page has to show one line of
    // 15. The fakeProps reward has to leave no record in the profile, while the props one is
    // owned.
    PlayerLevels().AddReward({RewardType::seeds, "5"}, 2);
    PlayerLevels().AddReward({RewardType::fakeProps, "ge_nes_Grange"}, 2);
    EXPECT_THROW(PlayerLevels().AddReward({RewardType::props, ""}, 2), std::invalid_argument);

    PlayerLevels().AddXp(40, {}, true);
    Wait(0.6);
    Screenshot("player/xp");
    WaitFor("LevelUpPage/TapToContinue");
    Wait(1);
    EXPECT_EQ(Shown("Level"), "2");
    EXPECT_EQ(TextOf("LevelUpPage/Badge/Level"), "2");
    EXPECT_THAT(TextOf("LevelUpPage/Reached"), testing::StartsWith("Robin\n"));
    EXPECT_EQ(TextOf("LevelUpPage/seeds/Count"), "x15");
    Screenshot("player/level-up");

    TapThrough("LevelUpPage");
    WaitFor("Feature/Padlock");
    Wait(0.7);
    // Behind its padlock until the next tap, it is already said to be unlocked.
    EXPECT_EQ(TextOf("Feature/Title"), "Newly unlocked!");
    Screenshot("player/level-locked");
    TapThrough("LevelUpPage");
    WaitFor("Feature/Bottom");
    Wait(0.5);
    Screenshot("player/level-feature");
    // Other pages may come before the item's. The prompt is tapped only while it shows, and each
    // round steps a frame, without which the page would never move on.
    while (!IsShown("Unlocked/Item/Bottom"))
    {
        if (IsShown("LevelUpPage/TapToContinue"))
            Tap("LevelUpPage/Continue");
        Step();
    }
    Wait(0.6);
    EXPECT_EQ(TextOf("Item/Title"), "New item unlocked!");
    Screenshot("player/level-item");
    // The page already shows level 2, but nothing is stored until it closes.
    EXPECT_EQ(ReadPlayer("level"), 1);
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);

    FinishLevelPage();
    WaitForCounters();
    EXPECT_EQ(ReadPlayer("level"), 2);
    EXPECT_EQ(ReadPlayer("progression"), 40);
    EXPECT_EQ(Shown("Seeds"), "15");
    EXPECT_EQ(ReadRecord("ge_age_Fontaine")["owned"], 1);
    EXPECT_TRUE(ReadRecord("ge_nes_Grange").IsNull());
    EXPECT_EQ(CountAnalytics("PlayerLevelUp"), 1);
}

TEST_F(PlayerPlay, CrossingTwoLevelsGivesTwoPagesAndTheLastLevelHoldsTheRest)
{
    PreparePlayer({{"level", 3}, {"progression", 180}, {"seeds/count", 0}});
    UseShortLevelTable();
    Launch();
    WaitForIsland();

    std::map<int, int> firstXpOfLevel;
    // emplace keeps the first value for a level, so later particles do not overwrite it. Starting
    // from 180, the first lands at 181 in level 3; levels 4 and 5 start at 200 and 350.
    XpCounter().OnParticuleAttractEvent.Add(
        *this, [&] { firstXpOfLevel.emplace(XpCounter().LevelReached(), XpCounter().FrontXp()); });
    PlayerLevels().AddXp(200, {}, true);
    for (const char* level : {"4", "5"})
    {
        WaitFor("LevelUpPage/TapToContinue");
        EXPECT_EQ(TextOf("LevelUpPage/Badge/Level"), level);
        FinishLevelPage();
    }
    WaitForCounters();
    EXPECT_EQ(firstXpOfLevel, (std::map<int, int>{{3, 181}, {4, 200}, {5, 350}}));
    // 180 + 200 = 380 xp is 30 into the last level, which spans 200. The bar starts at 0.21 when
    // empty, and the other 0.79 is filled in proportion.
    EXPECT_FLOAT_EQ(XpCounter()._experienceFill->_fillAmount, 0.21f + 0.79f * 30 / 200);
    EXPECT_EQ(Shown("Seeds"), "9");

    // The total of 680 goes past the end of the last level. The xp is kept in full, the bar stays
    // full and no page opens, neither now nor after the restart.
    PlayerLevels().AddXp(300, {}, true);
    WaitForCounters();
    EXPECT_FALSE(IsPageBusy());
    EXPECT_FLOAT_EQ(XpCounter()._experienceFill->_fillAmount, 1);
    Restart();
    EXPECT_FALSE(IsPageBusy());
    EXPECT_EQ(std::pair(PlayerLevel(), PlayerLevels().XP()), std::pair(5, 680));
}

TEST_F(PlayerPlay, PagesLeftOpenComeBackAfterARestartAndGiveNoLevelTwice)
{
    PreparePlayer({{"level", 1}});
    UseShortLevelTable();
    Launch();
    WaitForIsland();
    PlayerLevels().AddXp(110, {}, true);
    WaitFor("LevelUpPage/TapToContinue");

    // Restarts with the page still open, so neither level has been stored and both are due again.
    Restart(0, false);
    int broadcasts = 0;
    App_Broadcast::OnLevelUp.Add(*this, [&] { ++broadcasts; });
    WaitFor("LevelUpPage/TapToContinue");
    EXPECT_EQ(broadcasts, 2);
    // Xp that comes while pages are open, told to the counter by hand in the next line. It has to
    // be neither lost nor counted twice: 110 + 5 = 115, which the card shows as 15 of level 3's
    // 100.
    PlayerLevels().AddXp(5, {}, false);
    Counters().AddResourceChangeInstantaneous({GainType::XP, 5}, true);
    Wait(2);
    FinishLevelPage();
    FinishLevelPage();
    WaitForCounters();
    EXPECT_FALSE(IsPageBusy());
    EXPECT_EQ(ReadPlayer("level"), 3);

    const auto build = [](Object& object) { AddLevelItem2D(kit::Screen(object, "Card", kit::order::Popup)); };
    const LevelItem2D& item = *Instantiate(build).GetInChildren<LevelItem2D>();
    EXPECT_EQ(TextOf("Card/Level/Gauge/Xp"), "15/100");
    EXPECT_FLOAT_EQ(item._levelFillImage->_fillAmount, 0.15f);
}

// A level whose write the backend refuses gives none of its rewards, and its page comes back at the next start and
// gives them once, with the level.
TEST_F(PlayerPlay, ALevelIsStoredInTheWriteThatGivesItsRewards)
{
    PreparePlayer({{"level", 1}, {"seeds/count", 0}});
    UseShortLevelTable();
    Write(std::string(DataRoot) + "Levels/2/rewards", Value::Map{{"seeds", 10}, {"orbCommune", 1}});
    Launch();
    WaitForIsland();
    // Only the level's path is refused, yet the seeds and the orb must stay away too, since they
    // travel in the same write.
    Server().FailWrites(PlayerPath("level"));
    test::ExpectError("The reward could not be granted");
    PlayerLevels().AddXp(40, {}, true);
    WaitFor("LevelUpPage/TapToContinue");
    TapThroughLevelPages();
    WaitForCounters();
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);
    EXPECT_FALSE(ReadPlayer("inventory/orbes").Exists());
    EXPECT_EQ(PlayerLevel(), 1);
    Server().ClearFailures();

    Restart();
    FinishLevelPage();
    WaitForCounters();
    EXPECT_EQ(ReadPlayer("level"), 2);
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);
    EXPECT_EQ(ReadPlayer("inventory/orbes").Size(), 1u);
    // The level is stored now, so a second start has to bring no page and leave the seeds and the
    // orb as they were.
    Restart();
    EXPECT_FALSE(IsPageBusy());
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);
    EXPECT_EQ(ReadPlayer("inventory/orbes").Size(), 1u);
}

// Of two levels reached at once, the second is not given while the first's write is refused: the level would pass over
// the first, whose rewards would then never come. Both come with the next xp, once each.
TEST_F(PlayerPlay, ALevelIsNotGivenOverOneWhoseWriteWasRefused)
{
    PreparePlayer({{"level", 1}, {"seeds/count", 0}});
    UseShortLevelTable();
    Launch();
    WaitForIsland();
    Server().FailWrites(PlayerPath("level"));
    test::ExpectError("The reward could not be granted");
    PlayerLevels().AddXp(100, {}, true);
    WaitFor("LevelUpPage/TapToContinue");
    // Taps only until the first page's prompt goes. Its write has to be tried while the server
    // still refuses.
    while (IsShown("LevelUpPage/TapToContinue"))
    {
        Tap("LevelUpPage/Continue");
        Step();
    }
    WaitUntil([&] { return !IsPageBusy() || IsShown("LevelUpPage/TapToContinue"); }, "the first page ends");
    // From here a write would succeed, so if the second level were tried on its own it would be
    // stored. The level staying at 1 shows that it is held back.
    Server().ClearFailures();
    TapThroughLevelPages();
    WaitForCounters();
    EXPECT_EQ(ReadPlayer("level"), 1);
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);

    // The next xp brings both pages back, and the next start none.
    PlayerLevels().AddXp(10, {}, true);
    WaitFor("LevelUpPage/TapToContinue");
    TapThroughLevelPages();
    WaitForCounters();
    EXPECT_EQ(ReadPlayer("level"), 3);
    // In the short table level 2 gives 2 seeds and level 3 gives 3.
    EXPECT_EQ(ReadPlayer("seeds/count"), 2 + 3);
    Restart();
    EXPECT_FALSE(IsPageBusy());
    EXPECT_EQ(ReadPlayer("level"), 3);
    EXPECT_EQ(ReadPlayer("seeds/count"), 2 + 3);
}

TEST_F(PlayerPlay, TheShippedLevelsJoinUpAndNameRealItems)
{
    StartOnIsland();
    int reached = 0;
    for (const LevelUpController::LevelData& level : PlayerLevels().AllLevelDatas())
    {
        // exchange yields the previous level's Xp_max while storing this one's. A level that ends
        // at 100 needs a next one that starts at 100, and the first has to start at 0.
        EXPECT_EQ(level.Xp_min, std::exchange(reached, level.Xp_max));
        EXPECT_GT(level.Span(), 0);
        for (const std::string& id : text::Split(Value(level.Rewards)["props"].AsText(), ',', text::Empty::Skip))
            EXPECT_TRUE(InventoryManager::Instance()->Find(id)) << id;
    }
}
} // namespace tov

namespace tov
{
namespace
{
// A level's page comes by itself, just after a tap on the island and under the next touch, meant for the island too.
class LevelPageUnderAFinger : public PlayerPlay
{
protected:
    void TouchAsTheLevelPageComes(const char* language)
    {
        _options.platform.language = language;
        PreparePlayer({{"level", 1}});
        UseShortLevelTable();
        Launch();
        WaitForIsland();
        PlayerLevels().AddXp(40, {}, true);
        // The page follows the counters' play of the xp, so the tap below lands just before it
        // opens.
        WaitUntil([] { return !Counters().IsOneCounterBusy(); }, "the counters have played the xp");
        const Vec2 island(270, 600);
        PressAt(island);
        Release();
        // Waits for the page's object to become active and not for its prompt, so that the second
        // touch goes down before the page is ready to be tapped.
        WaitUntil([this] { return Find("LevelUpPage")->IsActiveInTree(); }, "the page comes");
        PressAt(island);
        WaitFor("LevelUpPage/TapToContinue", 10);
        Wait(0.3);
        // The finger is lifted only once the prompt shows. A lift whose press came before the
        // prompt must not count as a tap on it, so the page has to be still there half a second
        // later.
        Release();
        Wait(0.5);
        EXPECT_TRUE(IsShown("LevelUpPage/TapToContinue")) << "the touch was meant for the island";
        Screenshot(std::string("player/level-up-under-a-finger-") + language);
        FinishLevelPage();
        WaitForCounters();
        EXPECT_EQ(ReadPlayer("level"), 2);
    }
};
} // namespace

TEST_F(LevelPageUnderAFinger, TakesNotItsLiftInEnglish)
{
    TouchAsTheLevelPageComes("en");
}

TEST_F(LevelPageUnderAFinger, TakesNotItsLiftInFrench)
{
    TouchAsTheLevelPageComes("fr");
}
} // namespace tov
