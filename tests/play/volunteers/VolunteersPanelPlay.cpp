/*
 * Plays the volunteers' panel and the center on the island as a player meets them: unlocking,
 * starting, speeding up, claiming and growing, then the pictures, languages and countdown texts. A
 * test usually seeds a player's record, opens the center by tapping its item, and compares three
 * views of the same state: the record, the panel's texts and the icon above the center. Times
 * matter throughout, because a task's end is reached by waiting, skipping time or restarting after
 * an absence. Screenshots keep the looks that the checks do not cover. The ticket price is also
 * checked on its own, without a running game.
 */
#include "engine/render/model/Models.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldText.h"
#include "engine/ui/controls/Button.h"
#include "game/app/data/ClockManager.h"
#include "game/kit/Kit.h"
#include "game/player/PlayerManager.h"
#include "game/player/effects/EventComponents.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/centers/VolunteerCenterIcon3D.h"
#include "game/volunteers/centers/VolunteersCenterController.h"
#include "game/volunteers/panel/VolunteerItem2D.h"
#include "game/volunteers/panel/VolunteerPopUp.h"
#include "game/volunteers/timer/Timer.h"
#include "game/volunteers/timer/TimerDisplay.h"
#include "main/TestLog.h"
#include "play/volunteers/VolunteersPlay.h"

namespace tov
{
namespace
{
using Icon = VolunteerCenterIcon3D::ITypeIcon;
} // namespace

TEST_F(VolunteersPlay, ReachingItsLevelBringsTheCenterWhoseLockedPartsExplainThemselves)
{
    // The player stands just below level 3, so that giving the seeds brings the level at which the
    // bees' center opens.
    PreparePlayer({{"level", 2}, {"progression", 24}, {"seeds/count", 20}});
    Launch();
    WaitForIsland();
    // The record must not exist yet, so that the level 1 read further down can only come from the
    // level-up.
    EXPECT_FALSE(ReadPlayer(CenterPath(BeesCenter)).Exists());
    Tap("ImpactPanel/Give");
    bool sawTheCenter = false;
    // The pages of a level-up follow one another, so the loop looks at each step and moves them on
    // until the level is reached. The center's page is looked for before the tap on Continue,
    // which could take it away.
    while (PlayerLevel() < 3)
    {
        if (IsShown("Unlocked/Item/Bottom") && !sawTheCenter && TextOf("Unlocked/Item/Name") == "Beekeepers' lodge")
        {
            // Set at the first sight, so the screenshot is taken once although the page stays up
            // for many steps.
            sawTheCenter = true;
            Wait(0.6);
            Screenshot("volunteers/level_page");
        }
        if (IsShown("LevelUpPage/TapToContinue"))
            Tap("LevelUpPage/Continue");
        Step();
    }
    EXPECT_TRUE(sawTheCenter);
    Wait(1);
    EXPECT_EQ(ReadPlayer(CenterPath(BeesCenter) + "/level"), 1);
    EXPECT_EQ(StoredStock(BeesItem), 1);

    Place(BeesItem);
    DragCurrentTo({-11, -31});
    UseTool("Done");
    Wait(1.5);
    // The controller hangs below the placed item, so it can be looked up only once the center
    // stands on the island.
    const auto& controller = *Item(BeesItem).GetObject().GetInChildren<VolunteersCenterController>();
    EXPECT_TRUE(Center().IsDeployed());
    EXPECT_EQ(controller._volunteerCenterIcon3D->IconType(), Icon::Center);
    // With no task running, the first volunteer is in the first sleeping place.
    EXPECT_TRUE(controller.VolunteerCharacterSleepZoneSlotTransform()[0]->Find("abe_volunteer_001"));
    PanTo(Item(BeesItem).GetObject().Position());
    Screenshot("volunteers/placed");

    OpenCenter();
    Screenshot("volunteers/panel");
    EXPECT_EQ(TextOf("VolunteersPanel/Header/Level"), "Level 1");
    // The player is at level 3, and this tab's center opens at 5. The tab itself takes no tap, so
    // its Info button is what explains the lock.
    EXPECT_FALSE(Find("Tabs/animaux/Tab")->Require<Button>().IsInteractable());
    EXPECT_TRUE(IsShown("Tabs/animaux/Lock"));
    EXPECT_TRUE(IsShown("abe_task_003/Lock"));
    EXPECT_EQ(TextOf("abe_task_003/Lock/Unlock"), "Opens at Beekeepers' lodge level 2");

    Tap("Tabs/animaux/Info");
    WaitFor("VolunteerPopUp/Message");
    EXPECT_EQ(TextOf("VolunteerPopUp/Message"), "This center opens at level 5.");
    Wait(0.6);
    Screenshot("volunteers/locked_tab");
    Tap("VolunteerPopUp/Close");
    WaitUntilGone("VolunteerPopUp/Message");

    // The lock of a volunteer depends on the center's level, not on the player's as the tab's
    // does.
    Tap("abe_volunteer_002/Lock");
    WaitFor("VolunteerPopUp/Message");
    EXPECT_EQ(TextOf("VolunteerPopUp/Message"), "This volunteer joins when the center reaches level 2.");
    Tap("VolunteerPopUp/Close");
    WaitUntilGone("VolunteerPopUp/Message");
    Tap("VolunteersPanel/Close");
    WaitUntil([] { return !Panel().IsDisplayed(); }, "the panel closes");
    EXPECT_EQ(CountAnalytics("UILumoVolunteers"), 2);
}

TEST_F(VolunteersPlay, AStartedTaskCountsDownAtWorkAndIsDoneAfterAnAbsence)
{
    StartOnIsland({{"level", 3}, {"stars/count", 10}, PlacedCenter(), {CenterPath(BeesCenter), CenterRecord(1, 0)}});
    int starts = 0;
    App_Broadcast::OnVolunteersTaskStarted.Add(*this, [&starts] { ++starts; });
    OpenCenter();
    // Read from the clock with the server's offset, so that it can be compared with the start that
    // the game records.
    const std::int64_t before = ClockManager::GetUnixTimeWithServerOffset();
    Tap("abe_task_002/Start");
    Wait(1.2);
    EXPECT_EQ(ReadPlayer("stars/count"), 8);
    // Read once, so that the checks below look at a single state of the record.
    const Value task = ReadPlayer(TaskPath("abe_task_002"));
    EXPECT_EQ(task["isRunning"], true);
    EXPECT_EQ(task["isNew"], false);
    EXPECT_EQ(task["indexSlot"], 0);
    EXPECT_GE(task["startTimeStamp"].AsInt64(), before);
    // Five minutes are 300 s, kept in the record as 300'000 ms.
    EXPECT_EQ(task["endTimeStamp"].AsInt64() - task["startTimeStamp"].AsInt64(), 300'000);
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001")),
              Value(Value::Map{{"isNew", false}, {"runningTask", "abe_task_002"}}));
    EXPECT_EQ(starts, 1);
    // After 1.2 s just under 299 s are left, and minutes are cut off rather than rounded: 4, not
    // 5.
    EXPECT_EQ(TextOf("abe_task_002/Skip/Countdown/Time"), "4min");
    // A center at level 1 has one volunteer, now at work. Enough tickets are left, so the button
    // is off for want of a volunteer.
    EXPECT_FALSE(Find("abe_task_001/Start")->Require<Button>().IsInteractable()) << "nobody is free";
    Screenshot("volunteers/started");

    Tap("VolunteersPanel/Close");
    Wait(1);
    const Object& item = Item(BeesItem).GetObject();
    const auto& controller = *item.GetInChildren<VolunteersCenterController>();
    EXPECT_EQ(controller._volunteerCenterIcon3D->IconType(), Icon::Timer);
    EXPECT_EQ(controller._volunteerCenterIcon3D->_timerDisplay->_countDownWorldText->Text(), "4min");
    EXPECT_TRUE(controller._volunteerTaskZoneSlotTransform[0]->Find("zone_abe_task_002"));
    // The volunteer at work remains a child of its sleeping place and is only moved, so its
    // position tells where it is, and its parent does not.
    const Object& volunteer = *controller.VolunteerCharacterSleepZoneSlotTransform()[0]->Find("abe_volunteer_001");
    EXPECT_LT(glm::distance(volunteer.Position(), controller.VolunteerCharacterWorkZoneSlotTransform()[0]->Position()),
              0.01f);
    // Counted before the wait, since the sound may already have played; only a rise proves that
    // the scene goes on playing it.
    const int sparkles = TimesPlayed("Sparkling");
    Wait(9);
    EXPECT_GT(TimesPlayed("Sparkling"), sparkles) << "the scene plays its sounds";
    PanTo(item.Position());
    Scroll(OnScreen(item.Position()), 4);
    Wait(1);
    Screenshot("volunteers/at_work");

    // An absence of 400 s outlasts the 300 s task, so it ends while the game is not running and
    // has to be found done at the next start.
    Restart(400);
    Wait(1);
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_002") + "/isCompleted"), true);
    // Looked up anew, because the restart builds the island again and the earlier references
    // belong to the run that ended.
    const auto& again = *Item(BeesItem).GetObject().GetInChildren<VolunteersCenterController>();
    EXPECT_EQ(again._volunteerCenterIcon3D->IconType(), Icon::Reward);
    PanTo(Item(BeesItem).GetObject().Position());
    Scroll(OnScreen(Item(BeesItem).GetObject().Position()), 4);
    Wait(1);
    Screenshot("volunteers/reward_waits");
}

TEST_F(VolunteersPlay, ASkippedTaskIsClaimedForXpAndSeedsAndTheCenterGrows)
{
    // The center begins with 10 xp and the task brings 25. The resulting 35 is enough for level 2,
    // so this one claim also shows the level-up.
    StartOnIsland({{"level", 3},
                   {"stars/count", 10},
                   {"seeds/count", 0},
                   PlacedCenter(),
                   {CenterPath(BeesCenter), CenterRecord(1, 10)}});
    OpenCenter();
    Tap("abe_task_002/Start");
    Wait(1);
    Tap("abe_task_002/Skip");
    WaitFor("VolunteerPopUp/SkipByAd");
    EXPECT_EQ(TextOf("VolunteerPopUp/SkipByTicket/Cost"), "1");
    Wait(0.5);
    Screenshot("volunteers/speed_up");
    Tap("VolunteerPopUp/SkipByAd");
    WatchAd();
    WaitUntil([] { return Center().IsTaskCompleted(); }, "the task is done");
    Wait(0.5);
    // The start took 2 of the 10 tickets. A speed-up paid by ticket would have left 7.
    EXPECT_EQ(ReadPlayer("stars/count"), 8) << "the video paid";
    EXPECT_FALSE(VolunteersCenterDisplayManager::Instance()->volunteerPopUp->IsDisplayed());

    Tap("abe_task_002/Claim");
    WaitFor("ChestPage/TapToContinue");
    EXPECT_EQ(TextOf("ChestPage/seeds/Count"), "x15");
    EXPECT_EQ(TextOf("ChestPage/xpCenter/Count"), "x25");
    Screenshot("volunteers/claim_page");
    // The page waits: a second tap pays nothing more.
    EXPECT_FALSE(Find("abe_task_002/Claim")->Require<Button>().IsInteractable());
    Tap("ChestPage/Continue");
    WaitUntilGone("ChestPage/Continue");
    WaitFor("LevelUp/Accept");
    // The level-up has to wait for the counters, or it would cover the seeds on their way.
    EXPECT_FALSE(CurrencyHolderCanvas::Instance()->IsOneCounterBusy()) << "the seeds have landed first";
    Wait(0.5);
    Screenshot("volunteers/center_level_up");
    EXPECT_EQ(ReadPlayer("seeds/count"), 15);
    EXPECT_EQ(ReadPlayer(CenterPath(BeesCenter) + "/xp"), 35);
    // The record already holds level 2 while the popup is open, so a game closed before Accept
    // loses nothing. The header alone waits for the player; the model on the island has changed
    // too.
    EXPECT_EQ(ReadPlayer(CenterPath(BeesCenter) + "/level"), 2);
    const Value task = ReadPlayer(TaskPath("abe_task_002"));
    EXPECT_EQ(task["iteration"], 1);
    EXPECT_EQ(task["isCompleted"], false);
    EXPECT_EQ(task["indexSlot"], -1);
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001") + "/runningTask"), "none");
    EXPECT_TRUE(ReadPlayer(VolunteerPath("abe_volunteer_002")).Exists());
    EXPECT_EQ(TextOf("VolunteersPanel/Header/Level"), "Level 1") << "until the player accepts";
    EXPECT_TRUE(Item(BeesItem).GetObject().FindBelow("Level2")->IsActive());

    Tap("LevelUp/Accept");
    Wait(1);
    EXPECT_EQ(TextOf("VolunteersPanel/Header/Level"), "Level 2");
    // The second volunteer joins at center level 2, so its card has gone from locked to free
    // without the panel being reopened.
    const auto& card = Find("abe_volunteer_002")->Require<VolunteerItem2D>();
    EXPECT_EQ(card.State(), VolunteerItem2D::StateType::Free);
    EXPECT_TRUE(IsShown("abe_task_003/Start"));
    Screenshot("volunteers/new_volunteer");
    EXPECT_FALSE(Center().VolunteersInCenter()[1]->HasBeenUnlockRecently);

    // A ticket for each ten minutes begun.
    ScrollToRow("abe_task_003");
    Tap("abe_task_003/Start");
    Wait(1);
    // From 8 tickets to 5: this task costs 3 to start.
    EXPECT_EQ(ReadPlayer("stars/count"), 5);
    Tap("abe_task_003/Skip");
    WaitFor("VolunteerPopUp/SkipByTicket");
    // Just under 900 s are left, which is one full ten minutes and a second one begun, so 2
    // tickets. With more than ten minutes left, no video is offered.
    EXPECT_EQ(TextOf("VolunteerPopUp/SkipByTicket/Cost"), "2");
    EXPECT_FALSE(IsShown("VolunteerPopUp/SkipByAd"));
    Tap("VolunteerPopUp/SkipByTicket");
    WaitUntil([] { return Center().IsTaskCompleted(); }, "the task is done");
    // The 5 tickets left after the start, less the 2 of the speed-up.
    EXPECT_EQ(ReadPlayer("stars/count"), 3);
}

TEST(VolunteerSpeedUp, CostsATicketForEachTenMinutesBegun)
{
    using Price = VolunteerPopUp::Price;
    // The first value is the number of tickets, the second whether a video may pay instead. The
    // border lies at 600 s: exactly 600 is one ticket with a video, 601 begins the next ten
    // minutes and gives two without.
    const std::pair<double, Price> cases[] = {{0.5, {1, true}},   {600, {1, true}},   {601, {2, false}},
                                              {1200, {2, false}}, {3600, {6, false}}, {14400, {24, false}}};
    for (const auto& [remaining, price] : cases)
        EXPECT_EQ(Price::For(remaining), price) << remaining;
}
} // namespace tov

namespace tov
{
TEST_F(VolunteersPlay, EachCauseDrawsItsCenterInItsOwnShapes)
{
    // Level 5 is where the animals' center opens. It is placed through its own item, since the
    // helper for a placed center knows the bees' one only.
    StartOnIsland({{"level", 5},
                   {"maps/1694624409999",
                    Value::Map{{"IdCollectable", "ge_nes_ani_volunteers_center"}, {"data", "-11$-31$0$0$0000"}}}});
    TapItemPart("ge_nes_ani_volunteers_center", "Tap");
    WaitUntil([] { return Panel().IsDisplayedAndFullyOpened(); }, "the panel is open");
    const auto pictureOf = [this](const std::string& path) { return Find(path)->Require<Image>().GetSprite(); };
    // The last row is the lock on another cause's tab: it keeps the shapes of its own cause even
    // while the animals' center is open.
    const std::pair<std::string, std::string> pictures[] = {
        {"VolunteersPanel/Header/Badge", "volunteers/label_animaux"},
        {"VolunteersPanel/Header/Xp/Fill", "volunteers/xp_animaux"},
        {"ani_task_001/Card/Picture/Outline", "volunteers/outline_animaux"},
        {"ani_volunteer_002/Card/Lock/Padlock", "volunteers/lock_animaux"},
        {"Tabs/dechets/Lock", "volunteers/lock_dechets"},
    };
    for (const auto& [path, sprite] : pictures)
        EXPECT_EQ(pictureOf(path), kit::SpriteNamed(sprite)) << path;
    Screenshot("volunteers/animals_center");
}

TEST_F(VolunteersPlay, AnOpenPanelFollowsAChangeOfLanguage)
{
    // Set before the start, because the game takes its language from the options as it launches.
    _options.platform.language = "en";
    StartOnIsland({{"level", 3}, PlacedCenter(), {CenterPath(BeesCenter), CenterRecord(1, 25)}});
    OpenCenter();
    EXPECT_EQ(TextOf("abe_task_001/Card/Title"), "Fill the feeders");
    // The texts of a language chosen earlier may arrive while the panel is open.
    TranslationManager::Instance()->ChangeTranslation(1);
    // The panel is neither closed nor opened again, so each text has to be renewed in place.
    Wait(0.5);
    EXPECT_EQ(TextOf("VolunteersPanel/Title"), "Maison des apiculteurs");
    EXPECT_EQ(TextOf("VolunteersPanel/Header/Level"), "Niveau 1");
    EXPECT_EQ(TextOf("abe_task_001/Card/Title"), "Remplir les abreuvoirs");
    // This text is put together from a level and the center's name, so both the sentence and the
    // name inside it must change.
    EXPECT_EQ(TextOf("abe_task_003/Lock/Unlock"), "Ouvre au niveau 2 de : Maison des apiculteurs");
    EXPECT_EQ(TextOf("VolunteersPanel/TeamTitle"), "L'équipe");
}

TEST_F(VolunteersPlay, ACountdownReadsInSecondsMinutesThenTotalHoursInThePlayersLanguage)
{
    _options.platform.language = "en";
    StartOnIsland();
    // Below a minute the seconds round up, so 0.4 still reads 1. From a minute to 1800 s the
    // minutes are cut off, so 119 reads 1. Beyond that come hours and minutes, and hours run on
    // past a day: 90000 s is 25h00. French differs by the space before s and min.
    const struct
    {
        double seconds;
        const char* english;
        const char* french;
    } cases[] = {{45.2, "46s", "46 s"},        {0.4, "1s", "1 s"},       {60, "1min", "1 min"},
                 {119, "1min", "1 min"},       {120, "2min", "2 min"},   {1800, "30min", "30 min"},
                 {1801, "00h30", "00h30"},     {3900, "01h05", "01h05"}, {90000, "25h00", "25h00"},
                 {360000, "100h00", "100h00"}, {0, "0s", "0 s"}};
    for (const auto& each : cases)
        EXPECT_EQ(Timer::TimerText(each.seconds, false), each.english) << each.seconds;
    // Once ended, the overdue seconds are rounded.
    EXPECT_EQ(Timer::TimerText(-2.6, true), "-3s");
    TranslationManager::Instance()->ChangeTranslation(1);
    // The new texts may take a moment to arrive, so the French cases wait until a known word has
    // changed.
    WaitUntil([] { return Translate("p_yes") == "Oui"; }, "the game speaks French", 10);
    for (const auto& each : cases)
        EXPECT_EQ(Timer::TimerText(each.seconds, false), each.french) << each.seconds;
}

TEST_F(VolunteersPlay, InFrenchEveryTextOfThePanelFits)
{
    _options.platform.language = "fr";
    // The center has 25 xp and the second task adds 25, which takes it to level 2, so the level-up
    // popup can be seen in French too.
    StartOnIsland({{"level", 3}, {"stars/count", 10}, PlacedCenter(), {CenterPath(BeesCenter), CenterRecord(1, 25)}});
    OpenCenter();
    EXPECT_EQ(TextOf("VolunteersPanel/Title"), "Maison des apiculteurs");
    EXPECT_EQ(TextOf("abe_task_003/Lock/Unlock"), "Ouvre au niveau 2 de : Maison des apiculteurs");
    Tap("abe_task_002/Start");
    Wait(1.2);
    // The checks compare the wording; whether the texts fit is seen in the screenshots.
    EXPECT_EQ(TextOf("abe_task_002/Skip/Countdown/Time"), "4 min");
    Screenshot("volunteers/panel_french");
    Tap("abe_task_002/Skip");
    WaitFor("VolunteerPopUp/SkipByAd");
    Wait(0.5);
    Screenshot("volunteers/speed_up_french");
    Tap("VolunteerPopUp/SkipByTicket");
    WaitUntil([] { return Center().IsTaskCompleted(); }, "the task is done");
    Tap("abe_task_002/Claim");
    WaitFor("ChestPage/TapToContinue");
    Tap("ChestPage/Continue");
    WaitFor("LevelUp/Accept");
    Wait(0.5);
    Screenshot("volunteers/level_up_french");
}
} // namespace tov

namespace tov
{
TEST_F(VolunteersPlay, TheFirstTaskDoneShowsTheRewardWhileTheOtherCountsOnUnseen)
{
    // Two tasks can run at once only with two free volunteers, hence center level 2 and a record
    // for the second one.
    StartOnIsland({{"level", 3},
                   {"stars/count", 10},
                   PlacedCenter(),
                   {CenterPath(BeesCenter), CenterRecord(2, 40)},
                   {VolunteerPath("abe_volunteer_002"), Volunteer()}});
    OpenCenter();
    Tap("abe_task_001/Start");
    Wait(1);
    Tap("abe_task_002/Start");
    Wait(1);
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_002") + "/runningTask"), "abe_task_002");
    // Each start takes the next place, and the third stays empty at -1.
    EXPECT_EQ(Center().Slots(), (std::array{0, 1, -1}));
    Tap("VolunteersPanel/Close");
    Wait(1);
    PanTo(Item(BeesItem).GetObject().Position());
    const auto& icon = *Item(BeesItem).GetObject().GetInChildren<VolunteerCenterIcon3D>();
    // Only a countdown in sight is refreshed, and notices its end.
    ASSERT_TRUE(icon._visibleEvents->IsVisible());
    EXPECT_EQ(icon.IconType(), Icon::Timer);
    // Of two running tasks, the one that ends first is given: 30 s against 5 min.
    EXPECT_EQ(Center().RunningTask()->ID(), "abe_task_001");

    // The first task ends within this wait, while the second still has more than four minutes to
    // go.
    Wait(31);
    EXPECT_EQ(icon.IconType(), Icon::Reward);
    EXPECT_EQ(Center().RunningTask()->ID(), "abe_task_002");
    // The countdown must stay active behind the reward, since it is what notices the end of the
    // second task. Only its text is hidden.
    EXPECT_TRUE(icon._timerDisplay->IsShowing()) << "the other countdown goes on unseen";
    EXPECT_FALSE(icon._timerDisplay->_countDownWorldText->GetObject().IsActive());
    // Skips more than the second task has left, so its end is due at once.
    SkipTime(300);
    WaitUntil([] { return !Center().IsRunningTask(); }, "the second task is done too");
    // Neither task has been claimed, so the reward stays.
    EXPECT_EQ(icon.IconType(), Icon::Reward);
}
} // namespace tov
