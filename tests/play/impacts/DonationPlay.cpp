/*
 * Plays gifts of seeds to the island's buildings, from the press on the card to the stored level,
 * the orb left behind and the community's counters. StartWith seeds the player and launches, a
 * test presses Give, and WaitUntilIdle lets the gift finish before the stored values and the
 * screen are compared. Writes made to fail and restarts in the middle of a gift show what is
 * stored together. The remaining tests cover the pages around the gifts: the list of buildings,
 * the shop, the rating, the community panel and the dashboard.
 */
#include "play/island/IslandPlaythrough.h"

#include "engine/ui/Label.h"
#include "game/impacts/buildings/FirstImpactProgressBar.h"
#include "game/impacts/buildings/Impact_CongratsDisplay.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
class Donation : public IslandPlaythrough
{
protected:
    static inline const std::string Nursery = "1694624401837";
    // Built from Nursery, so it has to stay below it.
    static inline const std::string Record = "maps/" + Nursery + "/impact";

    // Far enough into a level for no page to interrupt.
    void StartWith(Value::Map record)
    {
        // The newcomer's progress bar stays until the tutorial's first objective has been shown.
        PreparePlayer({{"level", 20},
                       {"progression", Read("Data/1_7_3/Prod/Levels/20/Xp_min")},
                       {"seeds/count", 100},
                       {"tutorial/resolutions/solo_objective", nullptr}});
        // Written after the defaults and before the launch, so a test's own values win:
        // seeds/count 4 replaces the 100 above. A null takes the entry away.
        for (const auto& [path, value] : record)
            WritePlayer(path, value);
        Launch();
        WaitForIsland();
    }
    static Value::Map WithApiary(Value::Map record = {})
    {
        // Adds a second building to whatever the test passes in, for tests that need something to
        // choose between.
        record["maps/1694624409999"] = Value::Map{{"IdCollectable", "ge_her_Rucher"}, {"data", "-11$-31$0$0$0000"}};
        return record;
    }
    // A building's stored record. Despite its name, canBeLevelUp is true while an orb waits at the
    // building, and collecting the orb turns it false.
    static Value Level(int level, bool hasOrb) { return Value::Map{{"level", level}, {"canBeLevelUp", hasOrb}}; }
    void WaitUntilIdle()
    {
        // The press needs a moment to start the gift. Asked at once, IsBusy could still be false
        // and the wait would end before the gift began.
        Step(2);
        WaitUntil([] { return !Impacts_Manager::Instance()->IsBusy(); }, "the donation is over");
        Wait(0.8);
    }
    std::vector<std::string> OrbKinds()
    {
        std::vector<std::string> kinds;
        const Value orbs = ReadPlayer("inventory/orbes");
        // The kinds come in the order of the orbs' keys, so a test with several orbs should not
        // take it for the order of collecting.
        for (const auto& [key, orb] : orbs.Children())
            kinds.push_back(orb["orbeId"].AsText());
        return kinds;
    }
};

TEST_F(Donation, SeedsGrowTheBuildingAndLeaveAnOrb)
{
    StartWith({});
    Wait(1);
    Screenshot("impacts/card");
    const int xp = ReadPlayer("progression").AsInt();
    const Vec3 restingPlace = Find("LeftButtons")->Position();
    EXPECT_EQ(TextOf("FirstImpact/Percent"), "13%");
    Tap("ImpactPanel/Give");
    WaitUntil([&] { return Find("Seeds/seed") != nullptr; }, "seeds fly");
    Wait(0.5);
    // The side buttons make way during a gift, and must later be back at exactly the place they
    // left.
    EXPECT_LT(Find("LeftButtons")->Position().x, restingPlace.x - 30);
    EXPECT_EQ(TextOf("Counters/Seeds/Count"), "95") << "the counter drops as the seeds leave";
    Screenshot("impacts/giving");
    const Vec2 foot = OnScreen(Item(Nursery).CollectableSpawner()->Model()->Position());
    // Screen height grows upwards here, so the building's foot has to be well above the middle of
    // the card.
    EXPECT_GT(foot.y, PointOf(*Find("ImpactPanel/Card")).y + 150) << "The card hides the building";
    WaitUntilIdle();

    EXPECT_EQ(Find("LeftButtons")->Position(), restingPlace);
    EXPECT_EQ(ReadPlayer("seeds/count"), 95);
    EXPECT_EQ(TextOf("Counters/Seeds/Count"), "95");
    // Five seeds bring five points of progress, and the same five appear in the player's own
    // donations and in the community's counter.
    EXPECT_EQ(ReadPlayer("progression"), xp + 5);
    EXPECT_EQ(ReadPlayer(Record), Level(2, true));
    EXPECT_EQ(ReadPlayer("donations/reforestation"), 5);
    EXPECT_EQ(Read("Communauté/reforestation/seeds"), 5);
    EXPECT_EQ(TextOf("FirstImpact/Percent"), "25%");
    EXPECT_TRUE(Item(Nursery).GetObject().FindBelow("Stage2")->IsActive());
    EXPECT_FALSE(Item(Nursery).GetObject().FindBelow("Stage3")->IsActive());

    Restart();
    // With an orb waiting, the same button collects it and leaves the level at 2.
    Tap("ImpactPanel/Give");
    Wait(1);
    Screenshot("impacts/orb-collected");
    EXPECT_THAT(OrbKinds(), testing::ElementsAre("Commune"));
    EXPECT_EQ(ReadPlayer(Record), Level(2, false));
}

// A phone may stop the game while the seeds fly: what they buy is stored with them, before they leave.
TEST_F(Donation, WhatTheSeedsBuyIsStoredBeforeTheyFly)
{
    StartWith({});
    const int xp = ReadPlayer("progression").AsInt();
    Tap("ImpactPanel/Give");
    WaitUntil([&] { return Find("Seeds/seed") != nullptr; }, "seeds fly");
    // Checked twice, with the seeds in the air and again after a restart, so nothing may depend on
    // the flight coming to its end. The empty owed entry shows that the community has had its
    // share by then.
    const auto expectWhole = [&] {
        EXPECT_EQ(ReadPlayer("seeds/count"), 95);
        EXPECT_EQ(ReadPlayer("donations/reforestation"), 5);
        EXPECT_EQ(ReadPlayer(Record), Level(2, true));
        EXPECT_EQ(ReadPlayer("progression"), xp + 5);
        EXPECT_EQ(Read("Communauté/reforestation/seeds"), 5);
        EXPECT_TRUE(ReadPlayer("owed").IsNull());
    };
    expectWhole();
    Restart();
    expectWhole();
    EXPECT_EQ(TextOf("FirstImpact/Percent"), "25%");
    EXPECT_TRUE(Item(Nursery).GetObject().FindBelow("Stage2")->IsActive());
}

TEST_F(Donation, WhatTheCommunityWasOwedIsPaidOnceAtTheNextStart)
{
    StartWith({{"owed/community/-Owed1", Value::Map{{"cause", "reforestation"}, {"seeds", 10}}}});
    Wait(1);
    EXPECT_EQ(Read("Communauté/reforestation/seeds"), 10);
    EXPECT_TRUE(ReadPlayer("owed").IsNull());
    // A second start finds no note any more, so the counter stays at 10 and does not become 20.
    Restart();
    Wait(1);
    EXPECT_EQ(Read("Communauté/reforestation/seeds"), 10);
}

// Whatever stops the game after the counter has been added to, the gift's note is crossed out in the same commit.
TEST_F(Donation, WhatTheCommunityIsOwedIsAddedAndCrossedOutTogether)
{
    StartWith({});
    // The refusal covers the crossing out. Were the counter added to in a write of its own, the
    // first restart would add 10, the second 10 more, and the end would read 20.
    Server().FailWrites(PlayerPath("owed"));
    WritePlayer("owed/community/-Owed1", Value::Map{{"cause", "reforestation"}, {"seeds", 10}});
    Restart();
    Wait(1);
    Server().ClearFailures();
    Restart();
    Wait(1);
    EXPECT_EQ(Read("Communauté/reforestation/seeds"), 10);
    EXPECT_TRUE(ReadPlayer("owed").IsNull());
}

TEST_F(Donation, AnOrbThatCouldNotBeStoredStillWaitsAtTheBuilding)
{
    StartWith({{Record, Level(2, true)}});
    // Only the orb's path is refused, yet the building's flag must stay true as well, or the orb
    // would be lost to the player.
    Server().FailWrites(PlayerPath("inventory/orbes"));
    test::ExpectError("inventory/orbes");
    Tap("ImpactPanel/Give");
    Wait(1);
    Server().ClearFailures();
    Restart();
    EXPECT_EQ(ReadPlayer(Record), Level(2, true));
    Tap("ImpactPanel/Give");
    Wait(1);
    EXPECT_THAT(OrbKinds(), testing::ElementsAre("Commune"));
}

TEST_F(Donation, ALevelPageThatOpensDuringTheGiftLetsATapMeantForCausesPassUnheard)
{
    // One point short of level 21, so the five points of a single gift are enough to bring the
    // level page.
    StartWith({{"progression", Read("Data/1_7_3/Prod/Levels/21/Xp_min").AsInt() - 1}});
    // Measured before the page covers the button, since the taps below go to a place on the screen
    // and not to a named control.
    const Vec2 causes = PointOf(*Find("BottomRight/Causes"));
    Tap("ImpactPanel/Give");
    WaitFor("LevelUpPage/Continue", 10);
    // The player, watching the seeds fly, reaches for Causes just as the page comes.
    for (int tap = 0; tap < 2; ++tap)
    {
        PressAt(causes);
        Release();
        Wait(0.1);
    }
    Step(3);
    EXPECT_TRUE(IsShown("LevelUpPage/Continue"));
    // The page must neither close nor log a click for taps that were not meant for it.
    EXPECT_EQ(test::CountLogged("ONCLICK_LEVELUP"), 0);
    Screenshot("impacts/level-up-during-gift");
    Tap("LevelUpPage/Continue");
    EXPECT_EQ(test::CountLogged("ONCLICK_LEVELUP"), 1);
}

TEST_F(Donation, TheFirstBarCarriesBubblesAndMakesRoomWhenItGoes)
{
    StartWith({});
    FirstImpactProgressBar& bar = *FirstImpactProgressBar::Instance();
    int skips = 0;
    // The bar does not drop its bubble by itself on a skip: this listener does so, and counts the
    // skips.
    App_Broadcast::OnPromptLiteSkipped.Add(*this, [&] {
        ++skips;
        bar.CleanBubble();
    });
    for (const bool isLater : {false, true})
    {
        bar.ShowBubbleWithText("Each gift fills this bar.");
        // A bubble asked for while another is up is ignored, so the first text stays.
        bar.ShowBubbleWithText("This one comes too soon.");
        Wait(1.6);
        EXPECT_EQ(TextOf("FirstImpact/Bubble/Text"), "Each gift fills this bar.");
        // The hint is absent from the first bubble and comes with the second.
        EXPECT_EQ(IsShown("FirstImpact/Hint"), isLater);
        Screenshot("impacts/bubble");
        TapAt({270, 620});
        WaitUntilGone("FirstImpact/Bubble");
    }
    EXPECT_EQ(skips, 2);

    const float waitingHeight = PointOf(*Find("MissionsButton")).y;
    bar.HideBar();
    Wait(1);
    // With the bar gone, the missions button moves up into its room.
    EXPECT_GT(PointOf(*Find("MissionsButton")).y, waitingHeight + 30);
    EXPECT_TRUE(IsShown("Community/More"));
}

TEST_F(Donation, AFailedPaymentGivesNothingAndAFreeLevelStillEnds)
{
    // Written before the launch, so the game starts with this price of 0.
    Write("Data/1_7_3/Prod/Impacts_Levels/Impact_reforestation/Level2", 0);
    StartWith({});
    Server().FailWrites(PlayerPath("seeds"));
    test::ExpectError("The seeds could not be given");
    Tap("ImpactPanel/Give");
    WaitUntilIdle();
    // Read from the running game and not from the database, to show that the seeds on hand are
    // back at 100 after the refused payment.
    EXPECT_EQ(PlayerManager::Instance()->Seeds(), 100);
    EXPECT_EQ(TextOf("ImpactPanel/Give/Caption"), Translate("p_impacts_level_up_max_normal"));

    Server().ClearFailures();
    WritePlayer(Record, Level(2, false));
    Restart();
    Tap("ImpactPanel/Give");
    // A gift of no seeds has to end too, or this wait would run out. The level still rises to 3
    // and leaves its orb.
    WaitUntilIdle();
    EXPECT_EQ(ReadPlayer(Record), Level(3, true));
}

TEST_F(Donation, TooFewSeedsLeadToTheShopOrTheHub)
{
    // One seed fewer than the five that the first level costs. Neither way out of the page may
    // touch the 4.
    StartWith({{"seeds/count", 4}});
    Tap("ImpactPanel/Give");
    Wait(0.6);
    Screenshot("impacts/no-more-seeds");
    Tap("NoMoreSeeds/Shop");
    WaitFor("seedsOffer");
    Tap("Shop/Close");
    Tap("ImpactPanel/MoreSeeds");
    Tap("NoMoreSeeds/Play");
    WaitFor("vezivuv_select_game_vaz_urudeda");
    EXPECT_EQ(ReadPlayer("seeds/count"), 4);
}

TEST_F(Donation, ArrowsSwipesAndADoubleTapChooseTheBuilding)
{
    StartWith(WithApiary());
    const auto shown = [] { return Impact_SpawnedListDisplay::Instance()->CurrentImpact->TypeName(); };
    // Taken first, because taps during the start may have played the sound already.
    const int taps = TimesPlayed("GeneralUITap");
    Tap("ImpactPanel/Next");
    EXPECT_EQ(shown(), "abeilles");
    EXPECT_EQ(TimesPlayed("Arrow"), 1) << "an arrow turns a page";
    EXPECT_EQ(TimesPlayed("GeneralUITap"), taps);
    EXPECT_TRUE(Item("ge_her_Rucher").Impact_Ref->_selectForSeedIcone->IsActive());
    EXPECT_FALSE(Item(Nursery).Impact_Ref->_selectForSeedIcone->IsActive());
    // Right after turning the page the arrow takes no second press, and a limit of 0 makes Tap
    // give up at once instead of waiting until it does.
    EXPECT_THROW(Tap("ImpactPanel/Next", 0), std::runtime_error);

    const Vec2 card = PointOf(*Find("ImpactPanel/Card"));
    Drag(card, card - Vec2(60, 0));
    EXPECT_EQ(shown(), "reforestation");
    DoubleTapItem("ge_her_Rucher");
    EXPECT_EQ(shown(), "abeilles");
}

TEST_F(Donation, AFullBuildingCountsOnceAndLeavesTheEmptyCard)
{
    Write("Communauté/real_donations/reforestation", 12340);
    // Level 8 is the full building. Collecting its orb adds 10 real units, once, and the community
    // goes from 12340 to 12350.
    StartWith({{Record, Level(8, true)}});
    Tap("ImpactPanel/Give");
    Wait(2);
    Screenshot("impacts/final");
    WaitFor("Congratulations/Collect");
    Wait(0.6);
    EXPECT_EQ(TextOf("Congratulations/Units/Count"), "10");
    const Label& count = Find("Congratulations/Units/Count")->Require<Label>();
    // The figure "10" has two characters, so the label is 84 wide.
    EXPECT_EQ(count.GetRect().Size(), Vec2(2 * 42, 128)) << "42 units a character";
    const Color color = World::Get().Find<Impact_CongratsDisplay>()->_impactColor.at(
        static_cast<std::size_t>(Impact::ImpactTypeEnum::reforestation));
    EXPECT_EQ(count._color, color);
    EXPECT_EQ(Find("Congratulations/Units/What")->Require<Label>()._color, color);
    // The page still shows the total without the player's own 10, which are added on Collect.
    EXPECT_EQ(TextOf("Congratulations/Everybody/Total"), "12340");
    Screenshot("impacts/congratulations");
    Tap("Congratulations/Collect");
    Wait(1);
    EXPECT_EQ(Impacts_Manager::Instance()->CommunityRealImpact[Impact::ImpactTypeEnum::reforestation], 12350);
    EXPECT_EQ(TextOf("ObjectivesButton/Count"), "10");

    // The counts must be the same after another start: 10 for the player and 12350 for the
    // community, with a single orb in the inventory.
    Restart();
    Wait(1);
    EXPECT_THAT(OrbKinds(), testing::ElementsAre("Rare"));
    EXPECT_EQ(ReadPlayer("real_donations/reforestation"), 10);
    EXPECT_EQ(Read("Communauté/real_donations/reforestation"), 12350);
    EXPECT_EQ(TextOf("ObjectivesButton/Count"), "10");
    Screenshot("impacts/empty-card");
    Tap("ImpactPanel/FindBuilding");
    Wait(0.6);
    // Either way of finding a building will do, as the page offers one of the two.
    EXPECT_TRUE(IsShown("NoImpact/inventory") || IsShown("NoImpact/orb"));
    Screenshot("impacts/no-impact");
    Tap("NoImpact/Go");
    WaitUntilGone("NoImpact/Panel");
}

TEST_F(Donation, TheListFiltersAndLevelsFromItsRows)
{
    StartWith(WithApiary({{Record, Level(8, true)}}));
    Tap("BottomRight/Causes");
    Wait(0.5);
    Screenshot("impacts/list");
    // The full nursery is kept out of the list of buildings to grow and is found under Completed.
    EXPECT_FALSE(IsShown("BuildingList/ge_ret_Pepiniere"));
    Tap("BuildingList/dechets");
    EXPECT_TRUE(IsShown("BuildingList/Empty"));
    Tap("BuildingList/all");
    Tap("ge_her_Rucher/Give");
    Tap("BottomRight/Causes");
    Tap("ge_her_Rucher/Give");
    Tap("BuildingList/Close");
    WaitUntilIdle();
    // Both presses together take the seeds from 100 to 90, and neither brings an orb into the
    // inventory.
    EXPECT_EQ(ReadPlayer("seeds/count"), 90);
    EXPECT_THAT(OrbKinds(), testing::IsEmpty());

    Tap("BottomRight/Causes");
    Tap("BuildingList/Completed");
    Tap("ge_ret_Pepiniere/Give");
    Wait(1);
    Tap("ImpactPanel/Next");
    Tap("Congratulations/Collect");
    Wait(0.5);
    EXPECT_EQ(ReadPlayer(Record), Level(8, false));
    EXPECT_THAT(OrbKinds(), testing::ElementsAre("Rare"));
    EXPECT_TRUE(IsShown("ge_ret_Pepiniere/Done"));
}

TEST_F(Donation, AGenerousPlayerIsAskedForARatingOnce)
{
    StartWith({{Record, Level(5, false)}, {"seeds/count", 120}});
    // Each level takes two presses, one to grow and one to collect the orb. From level 5 the six
    // presses give 6, its orb, 7, its orb, 8 and its orb, and the last brings the congratulations.
    for (int press = 0; press < 6; ++press)
    {
        Tap("ImpactPanel/Give");
        WaitUntilIdle();
    }
    // The rating is not asked for on top of the congratulations, but after they have been
    // collected.
    EXPECT_FALSE(IsShown("Rating/Window"));
    Tap("Congratulations/Collect");
    Wait(1.5);
    ASSERT_TRUE(IsShown("Rating/Window"));
    WaitFor("TapToContinue");
    TapAt({270, 100});
    Tap("Rating/Star5");
    TypeInto("Rating/Comment", "Lovely");
    Screenshot("app/rating");
    Tap("Rating/Send");
    // Without the game's page on a store, five stars are thanked without sending the player there.
    EXPECT_FALSE(IsShown("Rating/Store"));
    EXPECT_TRUE(IsShown("Rating/Thanks"));
    EXPECT_EQ(Read("Communauté/Feedbacks").Children().begin()->second["message"], "Lovely");
    EXPECT_EQ(ReadPlayer("feedbacks/rating"), 0);
    EXPECT_EQ(ReadPlayer("feedbacks/incentiveCounter"), 1);
}

TEST_F(Donation, TheCommunityPanelFollowsTheDatabase)
{
    // Takes the nursery away, so the player starts without a building and the first impact bar
    // does not appear.
    StartWith({{"maps/" + Nursery, nullptr}});
    Tap("Community/More");
    Write("Communauté/real_donations/abeilles", 12345);
    Wait(0.3);
    Screenshot("impacts/community");
    Tap("Community/All/abeilles");
    // A change to another cause must not replace the figure of the one chosen, which reads 12345
    // with its thousands set apart.
    Write("Communauté/real_donations/reforestation", 7);
    Wait(0.3);
    EXPECT_EQ(TextOf("Community/Summary/Count"), "12 345");
    EXPECT_FALSE(Find("FirstImpact"));
    EXPECT_EQ(Find("RightButtons")->Require<Rect>().AnchoredPosition().y, -210);
}

TEST_F(Donation, TheDashboardShowsGiftsRanksAndTheBestDonors)
{
    // The rival's 900 against the player's 120 puts the player second for this cause.
    Write("Communauté/Leaderboard/Donations/abeilles/rival",
          Value::Map{{"score", 900}, {"name", "Hazel"}, {"avatarIndex", 2}});
    StartWith({{"donations/abeilles", 120}, {"real_donations/abeilles", 5}});
    // The level on the counters opens the profile too.
    Tap("Counters/Level");
    Wait(0.6);
    EXPECT_TRUE(IsShown("Dashboard/Profile/Name"));
    Tap("Dashboard/Close");
    Wait(0.6);
    EXPECT_FALSE(IsShown("Dashboard/Profile/Name"));
    Tap("DashboardButton");
    Wait(0.6);
    EXPECT_EQ(TextOf("Dashboard/Profile/Name"), "Robin");
    EXPECT_TRUE(IsShown("Dashboard/Daily/Mission"));
    Screenshot("impacts/dashboard");
    Tap("Dashboard/dons");
    Tap("Dashboard/Causes/abeilles");
    Wait(0.5);
    EXPECT_EQ(TextOf("Dashboard/RealCount/Figure"), "5");
    EXPECT_EQ(TextOf("Dashboard/CauseRank/Figure"), "#2");
    EXPECT_EQ(TextOf("Dashboard/Given/Figure"), "120");
    Screenshot("impacts/dashboard-gifts");

    Tap("Dashboard/Leaderboard");
    // Going to another cause and back must rebuild the list and not add to it: two donors, two
    // rows, with the rival's higher on the screen.
    Tap("Donors/Causes/dechets");
    Tap("Donors/Causes/abeilles");
    Wait(0.5);
    EXPECT_EQ(Find("Donors/List/Content")->ChildCount(), 2);
    EXPECT_GT(PointOf(*Find("Donors/rival")).y, PointOf(*Find("Donors/" + PlayerId())).y);
    Screenshot("impacts/donors");
}
} // namespace
} // namespace tov
