/*
 * Plays the volunteer centers while the server refuses chosen writes, and checks that the tickets,
 * the task, its volunteer and its slot still agree afterwards. A failure set with FailWrites stays
 * in force until ClearFailures, so a test first looks at the half-done state, then clears the
 * failure and tries again. Values are read back from the player's record as well as from the
 * center in memory, since the two could part when a write is refused. The errors that a failure
 * logs are announced before the taps that cause them. The last test refuses nothing: it takes a
 * busy center off the island.
 */
#include "engine/ui/controls/Button.h"
#include "game/player/PlayerManager.h"
#include "game/volunteers/panel/VolunteerItem2D.h"
#include "main/TestLog.h"
#include "play/volunteers/VolunteersPlay.h"

namespace tov
{
namespace
{
// A missing button fails the test, whichever answer it expects.
bool IsUsable(VolunteersPlay& play, const std::string& path)
{
    const Object* widget = play.Find(path);
    if (!widget)
        ADD_FAILURE() << "There is no " << path;
    // ADD_FAILURE records the failure but lets the function go on, so the null check keeps a
    // missing widget from being dereferenced. The false it then returns would satisfy an
    // EXPECT_FALSE by itself.
    return widget && widget->Require<Button>().IsInteractable();
}

// Claims a completed task of the bees' center, whose seeds are paid while the center refuses the writes that end it.
void ClaimWhileTheCenterRefusesItsWrites(VolunteersPlay& play)
{
    test::ExpectError("could not be finished");
    // Started 60 s ago for 30 s, the task ended 30 s before now. RunningTask writes a task still
    // under way, so the two flags below turn it into one that is done and waits for its claim.
    Value done = VolunteersPlay::RunningTask(VolunteersPlay::Now() - 60'000, 30, 0);
    done.Set("isRunning", false);
    done.Set("isCompleted", true);
    const std::string task = VolunteersPlay::TaskPath("abe_task_001");
    const std::string center = VolunteersPlay::CenterPath(VolunteersPlay::BeesCenter);
    // Seeds and center xp both begin at 0, so what the callers read later is exactly what the
    // claims paid.
    play.StartOnIsland(
        {{"level", 3},
         {"seeds/count", 0},
         VolunteersPlay::PlacedCenter(),
         {center, VolunteersPlay::CenterRecord(1, 0)},
         {task, done},
         {VolunteersPlay::VolunteerPath("abe_volunteer_001"), VolunteersPlay::Volunteer("abe_task_001")}});
    play.OpenCenter();
    // The refusal begins once the panel is open, so that loading and opening are not disturbed.
    // The seeds lie outside this path and can still be paid.
    play.Server().FailWrites(play.PlayerPath(center));
    play.Tap("abe_task_001/Claim");
    play.WaitFor("ChestPage/TapToContinue");
    play.Tap("ChestPage/Continue");
    play.WaitUntilGone("ChestPage/Continue");
    play.Wait(1);
    // The claim is now half done, and the center's writes are still refused on return: the caller
    // has to clear the failures before it can finish the claim.
    EXPECT_EQ(play.ReadPlayer("seeds/count"), 5);
}
} // namespace

TEST_F(VolunteersPlay, AFailedStartGivesTheTicketsBackAndAFailedEndTriesAgain)
{
    test::ExpectError("could not start, and its tickets go back");
    test::ExpectError("could not be completed");
    // One ticket pays for the first task, which costs 1, but not for the second.
    StartOnIsland({{"level", 3}, {"stars/count", 1}, PlacedCenter(), {CenterPath(BeesCenter), CenterRecord(1, 0)}});
    OpenCenter();
    EXPECT_TRUE(IsUsable(*this, "abe_task_001/Start"));
    EXPECT_FALSE(IsUsable(*this, "abe_task_002/Start")) << "it costs 2";
    // The count changes while the panel stays open, so the button has to follow it without a
    // reopening.
    WritePlayer("stars/count", 3);
    Wait(0.3);
    EXPECT_TRUE(IsUsable(*this, "abe_task_002/Start"));

    // Tickets and volunteers can still be written here, so a charge could stand although the task
    // never started. The count has to end at 3 again, not at 2.
    Server().FailWrites(PlayerPath("Lumo_Volunteers/Tasks"));
    Tap("abe_task_001/Start");
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 3);
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_001") + "/isRunning"), false);
    // At center level 1 there is a single volunteer. If the failed start kept it, no task could be
    // started any more.
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001") + "/runningTask"), "none");
    EXPECT_TRUE(IsUsable(*this, "abe_task_001/Start"));

    Server().ClearFailures();
    Tap("abe_task_001/Start");
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 2);
    // This time the start is already recorded, so the refusal hits the write that ends the task.
    Server().FailWrites(PlayerPath("Lumo_Volunteers/Tasks"));
    // The task lasts 30 s, so this wait carries it past its end while its completion is refused.
    Wait(32);
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_001") + "/isRunning"), true);
    EXPECT_TRUE(Center().IsRunningTask()) << "still running, its countdown armed again";
    Server().ClearFailures();
    // Nothing is tapped in between: the countdown has to bring the completion about by itself.
    WaitUntil([] { return Center().IsTaskCompleted(); }, "the next check completes it");
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_001") + "/isCompleted"), true);
    EXPECT_TRUE(IsShown("abe_task_001/Claim"));
}

TEST_F(VolunteersPlay, AGameStoppedOnceTheTicketsOfAStartAreChargedHasTheTaskRunning)
{
    test::AllowError("");
    StartOnIsland({{"level", 3}, {"stars/count", 3}, PlacedCenter(), {CenterPath(BeesCenter), CenterRecord(1, 0)}});
    OpenCenter();
    // From the first change of the tickets on, no write of this player goes through. The record
    // can then read as running only if that was written before the listener was called.
    PlayerManager::OnStarsChanged.Add(*this, &VolunteersPlay::FailPlayerWrites);
    Tap("abe_task_001/Start");
    Wait(1);
    // Removed before the failures are cleared, or a later change of the tickets would set them
    // again.
    PlayerManager::OnStarsChanged.Remove(*this);
    Server().ClearFailures();
    EXPECT_EQ(ReadPlayer("stars/count"), 2);
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_001") + "/isRunning"), true);
}

TEST_F(VolunteersPlay, AStartThatNoVolunteerCouldTakeIsTakenBack)
{
    test::ExpectError("No volunteer could take the task");
    StartOnIsland({{"level", 3}, {"stars/count", 3}, PlacedCenter(), {CenterPath(BeesCenter), CenterRecord(2, 50)}});
    OpenCenter();
    // The volunteers' records alone refuse, so the charge and the task's own writes may already be
    // through and must be undone.
    Server().FailWrites(PlayerPath("Lumo_Volunteers/Volunteers"));
    Tap("abe_task_001/Start");
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 3) << "the tickets went back";
    const Value task = ReadPlayer(TaskPath("abe_task_001"));
    EXPECT_EQ(task["isRunning"], false);
    EXPECT_EQ(task["indexSlot"], -1);
    EXPECT_FALSE(Center().IsRunningTask());
    // In the record and in this array alike, -1 means that no slot is taken. Both are checked,
    // because a slot left taken in memory would not show in the record.
    EXPECT_EQ(Center().Slots(), (std::array{-1, -1, -1}));
    EXPECT_EQ(Find("abe_volunteer_001")->Require<VolunteerItem2D>().State(), VolunteerItem2D::StateType::Free);
    EXPECT_TRUE(IsUsable(*this, "abe_task_001/Start"));

    // Once the writes go through, each start takes its own volunteer.
    Server().ClearFailures();
    Tap("abe_task_001/Start");
    Wait(1);
    Tap("abe_task_002/Start");
    Wait(1);
    // The two starts cost 1 and 2, which uses up the three tickets; a charge left over from the
    // failed start would have prevented the second one.
    EXPECT_EQ(ReadPlayer("stars/count"), 0);
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001") + "/runningTask"), "abe_task_001");
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_002") + "/runningTask"), "abe_task_002");
}

TEST_F(VolunteersPlay, AStartWhoseZoneCannotBeShownFailsAndGivesTheTicketsBack)
{
    test::ExpectError("has no zone to show");
    // A task that the game data gained after this build, which has no scene for it.
    Write("Data/1_7_3/Prod/Lumo_Volunteers/Tasks/task_000", Value::Map{{"duration", 30},
                                                                       {"unlockLevel", 1},
                                                                       {"rewardVolunteerCenterXp", 10},
                                                                       {"rewardSeeds", 5},
                                                                       {"ticketsCost", 1}});
    // The task is written before the game starts, so that it is there when the data loads. Written
    // as "task_000", it appears in the bees' center as "abe_task_000".
    StartOnIsland({{"level", 3}, {"stars/count", 3}, PlacedCenter(), {CenterPath(BeesCenter), CenterRecord(1, 0)}});
    OpenCenter();
    Tap("abe_task_000/Start");
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 3);
    const Value task = ReadPlayer(TaskPath("abe_task_000"));
    EXPECT_EQ(task["isRunning"], false);
    EXPECT_EQ(task["indexSlot"], -1);
    EXPECT_FALSE(Center().IsRunningTask());
    EXPECT_EQ(Center().Slots(), (std::array{-1, -1, -1}));
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001") + "/runningTask"), "none");
    EXPECT_TRUE(IsUsable(*this, "abe_task_000/Start"));

    // A game stopped before the tickets come back, as a failed write leaves it: the task still runs on what it cost,
    // or it has stopped and given them back, never stopped with them spent.
    test::AllowError("did not start well");
    const auto& tasks = Center().VolunteersTasksList();
    const auto added = std::ranges::find_if(tasks, [](const auto& each) { return each->ID() == "abe_task_000"; });
    // An ASSERT, because going on would dereference the end of the list.
    ASSERT_NE(added, tasks.end());
    (*added)->OnStartTaskAsync.Add(*this, &VolunteersPlay::FailTicketWrites);
    Tap("abe_task_000/Start");
    Wait(1);
    Server().ClearFailures();
    const bool isRunning = ReadPlayer(TaskPath("abe_task_000") + "/isRunning").AsBool();
    // With 3 tickets and a cost of 1, two outcomes are accepted: running with 2 left, or stopped
    // with 3.
    EXPECT_EQ(ReadPlayer("stars/count"), isRunning ? 2 : 3);
}

TEST_F(VolunteersPlay, ASpeedUpThatDoesNotFinishTheTaskGivesItsTicketsBack)
{
    test::ExpectError("could not be completed");
    StartOnIsland({{"level", 3}, {"stars/count", 10}, PlacedCenter(), {CenterPath(BeesCenter), CenterRecord(1, 0)}});
    OpenCenter();
    Tap("abe_task_002/Start");
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 8);
    Tap("abe_task_002/Skip");
    WaitFor("VolunteerPopUp/SkipByTicket");

    // The popup is already open, so the refusal hits only the completion that the ticket pays for.
    // The count goes from 8 to 7 and has to return to 8.
    Server().FailWrites(PlayerPath("Lumo_Volunteers/Tasks"));
    Tap("VolunteerPopUp/SkipByTicket");
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 8) << "the ticket went back";
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_002") + "/isRunning"), true);
    // The popup stays open and usable, so that the player can try again at once.
    EXPECT_TRUE(IsShown("VolunteerPopUp/SkipByTicket"));
    EXPECT_TRUE(IsUsable(*this, "VolunteerPopUp/SkipByTicket"));

    Server().ClearFailures();
    Tap("VolunteerPopUp/SkipByTicket");
    WaitUntil([] { return Center().IsTaskCompleted(); }, "the task is done");
    // Less than ten minutes were left, so the speed-up costs one ticket, and the failed attempt
    // costs nothing.
    EXPECT_EQ(ReadPlayer("stars/count"), 7);
    // Its planned end, and a late second speed-up, complete it no more.
    Wait(300);
    // The second entry is "abe_task_002". Its completion must count once, whether asked for by the
    // popup, the countdown or this call.
    Center().VolunteersTasksList()[1]->CompleteTask();
    Wait(1);
    EXPECT_EQ(CountAnalytics("LumoVolunteers_Tasks"), 1);
}

TEST_F(VolunteersPlay, AClaimWhoseWritesFailedIsFinishedByTheNextTapAndPaysOnce)
{
    ClaimWhileTheCenterRefusesItsWrites(*this);
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_001") + "/isCompleted"), true);
    EXPECT_TRUE(IsUsable(*this, "abe_task_001/Claim"));

    Server().ClearFailures();
    Tap("abe_task_001/Claim");
    Wait(1);
    // The seeds were paid by the first tap, so this one only finishes the writes that were
    // refused.
    EXPECT_FALSE(IsShown("ChestPage/Continue")) << "no second page";
    EXPECT_EQ(ReadPlayer("seeds/count"), 5);
    // The xp belongs to the center's record, so it arrives only now, while the seeds stay at 5 and
    // not 10.
    EXPECT_EQ(ReadPlayer(CenterPath(BeesCenter) + "/xp"), 10);
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_001") + "/iteration"), 1);
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001") + "/runningTask"), "none");
    EXPECT_TRUE(IsShown("abe_task_001/Start"));
}

// The same when the game stops in between: the next run finishes the claim, and pays neither its seeds nor its xp
// twice.
TEST_F(VolunteersPlay, AClaimPaidBeforeTheGameStoppedIsFinishedByTheNextRunAndPaysOnce)
{
    ClaimWhileTheCenterRefusesItsWrites(*this);

    // The restart comes before the failures are cleared, so the run that stops cannot still finish
    // the claim.
    Restart();
    Server().ClearFailures();
    OpenCenter();
    Tap("abe_task_001/Claim");
    // A page that shows again would pay again as it closes.
    WaitUntil([&] { return IsShown("ChestPage/TapToContinue") || !Center().IsTaskCompleted(); }, "the claim goes on");
    // The next run may show the page again or finish without it. Both are accepted, as long as the
    // amounts below are paid once.
    if (IsShown("ChestPage/TapToContinue"))
        Tap("ChestPage/Continue");
    Wait(1);
    EXPECT_EQ(ReadPlayer("seeds/count"), 5);
    EXPECT_EQ(ReadPlayer(CenterPath(BeesCenter) + "/xp"), 10);
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_001") + "/iteration"), 1);
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_001") + "/isCompleted"), false);
}

TEST_F(VolunteersPlay, ACenterTakenOffTheIslandDropsItsTasksAndKeepsItsLevel)
{
    const std::int64_t now = Now();
    // One task is done but unclaimed in slot 1, the other still runs in slot 0, so the removal has
    // to reset both kinds.
    Value done = RunningTask(now - 60'000, 30, 1);
    done.Set("isRunning", false);
    done.Set("isCompleted", true);
    StartOnIsland({{"level", 3},
                   PlacedCenter(),
                   {CenterPath(BeesCenter), CenterRecord(2, 50)},
                   {TaskPath("abe_task_001"), done},
                   {TaskPath("abe_task_002"), RunningTask(now, 300, 0)},
                   {VolunteerPath("abe_volunteer_001"), Volunteer("abe_task_002")},
                   {VolunteerPath("abe_volunteer_002"), Volunteer("abe_task_001")},
                   {PlayerCollectable::PathOf(BeesItem),
                    Value::Map{{"collected_count", 1}, {"bought_count", 0}, {"remain_count", 0}, {"owned", 1}}}});
    Tap("BottomLeft/Build");
    Select(BeesItem);
    UseTool("Delete");
    WaitFor("DeleteQuestion/Confirm");
    EXPECT_EQ(TextOf("DeleteQuestion/Question"),
              "This center will go back to your inventory, and its tasks will be lost.");
    Tap("DeleteQuestion/Confirm");
    Wait(1);
    UseTool("Done");
    for (const char* id : {"abe_task_001", "abe_task_002"})
    {
        const Value task = ReadPlayer(TaskPath(id));
        EXPECT_EQ(task["isRunning"], false) << id;
        EXPECT_EQ(task["isCompleted"], false) << id;
        EXPECT_EQ(task["indexSlot"], -1) << id;
    }
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001") + "/runningTask"), "none");
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_002") + "/runningTask"), "none");
    EXPECT_EQ(ReadPlayer(CenterPath(BeesCenter) + "/level"), 2);
    EXPECT_FALSE(Center().IsDeployed());
    EXPECT_EQ(Center().Slots(), (std::array{-1, -1, -1}));
    // The stock began at 0 with the center standing on the island, so the 1 is the center that
    // came back.
    EXPECT_EQ(StoredStock(BeesItem), 1);
}
} // namespace tov
