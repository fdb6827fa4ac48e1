/*
 * These tests seed a player's record, start the game on it and check what the start makes of it.
 * They look from two sides: ReadPlayer shows the stored record, while Center() and the manager
 * show the live objects, and the two must agree. Where the server or the templates must be changed
 * first, PreparePlayer, Launch and WaitForIsland stand in for StartOnIsland, with the change made
 * before Launch.
 */
#include "main/TestLog.h"
#include "play/volunteers/VolunteersPlay.h"

namespace tov
{
namespace
{
using EcologicalType = EnumManager::EcologicalType;
} // namespace

// The seed holds nothing but the level, so every task, volunteer, center and item found afterwards
// was made by the start itself.
TEST_F(VolunteersPlay, ANewPlayerGetsTheFirstTasksAndTheCenterOfTheirLevel)
{
    StartOnIsland({{"level", 3}});
    Wait(0.5);
    const Value task = ReadPlayer(TaskPath("abe_task_001"));
    EXPECT_EQ(task["isUnlocked"], true);
    EXPECT_EQ(task["isNew"], true);
    EXPECT_EQ(task["iteration"], 0);
    EXPECT_TRUE(ReadPlayer(TaskPath("abe_task_002")).Exists());
    EXPECT_FALSE(ReadPlayer(TaskPath("abe_task_003")).Exists()) << "it waits for the center's level 2";
    // First tasks and volunteers come with the player, before their center does.
    EXPECT_TRUE(ReadPlayer(TaskPath("ani_task_001")).Exists());
    EXPECT_TRUE(ReadPlayer(VolunteerPath("ani_volunteer_001")).Exists());

    const Value center = ReadPlayer(CenterPath(BeesCenter));
    EXPECT_EQ(center["level"], 1);
    EXPECT_EQ(center["isNew"], true);
    EXPECT_EQ(center.At("volunteersInCenter/volunteerInCenter_003"), "abe_volunteer_003");
    // Only the center within the player's level gets a record; the one still locked has none, and
    // Center() below must tell the same.
    EXPECT_FALSE(ReadPlayer(CenterPath("center_animaux")).Exists());
    // The center arrives as an item still in the inventory, so one is owned and that same one
    // remains to be placed.
    EXPECT_EQ(ReadPlayer("inventory/collectables/" + std::string(BeesItem) + "/remain_count"), 1);
    EXPECT_EQ(ReadPlayer("inventory/collectables/" + std::string(BeesItem) + "/owned"), 1);
    // Compares the whole record at once, so a field with another value fails the test as well as a
    // missing one.
    EXPECT_EQ(
        ReadPlayer(VolunteerPath("abe_volunteer_001")),
        Value(Value::Map{{"isNew", true}, {"completedTaskCount", 0}, {"gainedSeedCount", 0}, {"runningTask", "none"}}));
    EXPECT_FALSE(ReadPlayer(VolunteerPath("abe_volunteer_002")).Exists());
    EXPECT_TRUE(Center().IsUnlocked());
    EXPECT_FALSE(Center(EcologicalType::animaux).IsUnlocked());
}

TEST_F(VolunteersPlay, TasksThatEndedWhileAwayAreCompletedAtStart)
{
    const std::int64_t now = Now();
    // Times are in milliseconds and durations in seconds, and the last argument is the slot. Task
    // 001 began an hour ago and took 30 s, and task 004 began two hours ago and took one, so both
    // are over. Task 003 began a minute ago and takes 900 s, so 840 s are left.
    StartOnIsland({{"level", 10},
                   {CenterPath(BeesCenter), CenterRecord(3, 150)},
                   {TaskPath("abe_task_001"), RunningTask(now - 3600'000, 30, 0)},
                   {TaskPath("abe_task_003"), RunningTask(now - 60'000, 900, 2)},
                   {TaskPath("abe_task_004"), RunningTask(now - 7200'000, 3600, 1)},
                   {VolunteerPath("abe_volunteer_001"), Volunteer("abe_task_001")},
                   {VolunteerPath("abe_volunteer_002"), Volunteer("abe_task_003")},
                   {VolunteerPath("abe_volunteer_003"), Volunteer("abe_task_004")}});
    Wait(0.5);
    for (const char* id : {"abe_task_001", "abe_task_004"})
    {
        EXPECT_EQ(ReadPlayer(TaskPath(id) + "/isCompleted"), true) << id;
        EXPECT_EQ(ReadPlayer(TaskPath(id) + "/isRunning"), false) << id;
    }
    EXPECT_EQ(ReadPlayer(TaskPath("abe_task_003") + "/isRunning"), true);
    const VolunteersCenterData& center = Center();
    // Both hold at once, because the center answers for all its slots: one task runs while two
    // wait to be claimed.
    EXPECT_TRUE(center.IsRunningTask());
    EXPECT_TRUE(center.IsTaskCompleted());
    EXPECT_EQ(center.RunningTask()->ID(), "abe_task_003");
    // A slot holds the position of its task in the list, counted from 0. Slot 0 has task 001 (0),
    // slot 1 has task 004 (3) and slot 2 has task 003 (2), so completed tasks keep their slots.
    EXPECT_EQ(center.Slots(), (std::array{0, 3, 2}));
    // Completion does not free a volunteer; only the claim does.
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001") + "/runningTask"), "abe_task_001");
    // All three volunteers are still bound to a task, two of them to completed ones, so none can
    // be sent out.
    EXPECT_EQ(center.IsOneVolunteerAvailable(), nullptr);
    // Two tasks ended and each is reported once; the one still running adds nothing.
    EXPECT_EQ(CountAnalytics("LumoVolunteers_Tasks"), 2);
}

TEST_F(VolunteersPlay, StoredSlotsComeFirstAndATaskWithoutRoomIsDropped)
{
    const std::int64_t now = Now();
    // This task claims to run but names no slot, while the three others name slots 0, 1 and 2. It
    // comes first in the list, so filling slots in list order would wrongly push out a task that
    // has a stored one. All tasks start now, so none can end during the wait.
    Value orphan = RunningTask(now, 30, 0);
    orphan.Erase("indexSlot");
    StartOnIsland({{"level", 10},
                   {CenterPath(BeesCenter), CenterRecord(4, 400)},
                   {TaskPath("abe_task_001"), orphan},
                   {TaskPath("abe_task_002"), RunningTask(now, 300, 0)},
                   {TaskPath("abe_task_003"), RunningTask(now, 900, 1)},
                   {TaskPath("abe_task_004"), RunningTask(now, 3600, 2)},
                   {VolunteerPath("abe_volunteer_001"), Volunteer("abe_task_001")},
                   {VolunteerPath("abe_volunteer_002"), Volunteer("abe_task_retired_007")}});
    Wait(0.5);
    const Value dropped = ReadPlayer(TaskPath("abe_task_001"));
    EXPECT_EQ(dropped["isRunning"], false);
    // A slot of -1 marks a task that has none.
    EXPECT_EQ(dropped["indexSlot"], -1);
    // Positions again: tasks 002, 003 and 004 sit in the slots they were stored with.
    EXPECT_EQ(Center().Slots(), (std::array{1, 2, 3}));
    for (const char* id : {"abe_task_002", "abe_task_003", "abe_task_004"})
        EXPECT_EQ(ReadPlayer(TaskPath(id) + "/isRunning"), true) << id;
    // Three tasks run here, and the one reported is in the first slot, which also has the shortest
    // duration.
    EXPECT_EQ(Center().RunningTask()->ID(), "abe_task_002");
    // A volunteer whose task has no slot, or no longer exists, is free again.
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_001") + "/runningTask"), "none");
    EXPECT_EQ(ReadPlayer(VolunteerPath("abe_volunteer_002") + "/runningTask"), "none");
    EXPECT_NE(Center().IsOneVolunteerAvailable(), nullptr);
}

TEST_F(VolunteersPlay, AnUnreadableRecordLeavesTheFeatureClosedAndUntouched)
{
    // The error is announced before the launch that raises it.
    test::ExpectError("The volunteers could not be loaded");
    PreparePlayer({{"level", 3}, PlacedCenter()});
    // Must come before Launch, since the record is read during the start.
    Server().FailReads(PlayerPath("Lumo_Volunteers"));
    Launch();
    WaitForIsland();
    Wait(0.5);
    EXPECT_FALSE(LumoVolunteersManager::Instance()->IsStarted());
    // A failed read must not be taken for a new player: writing first records here could replace
    // progress that merely could not be read.
    EXPECT_FALSE(ReadPlayer("Lumo_Volunteers").Exists());

    // With the reads working again, the same player starts normally and gets the records that were
    // held back.
    Server().ClearFailures();
    Restart();
    EXPECT_TRUE(LumoVolunteersManager::Instance()->IsStarted());
    EXPECT_TRUE(ReadPlayer(CenterPath(BeesCenter)).Exists());
}

TEST_F(VolunteersPlay, ADamagedCopyOnTheDeviceIsReadAgain)
{
    StartOnIsland({{"level", 3}});
    const auto copy = LumoVolunteersDatabase::CacheFile();
    // The first start must have left a copy, or the test would damage nothing and prove nothing.
    ASSERT_TRUE(std::filesystem::exists(copy));
    WriteFileAtomically(copy, "{ not json");
    Restart();
    EXPECT_TRUE(LumoVolunteersManager::Instance()->IsStarted());
    // The full list of five tasks shows that the templates were read from elsewhere, and the next
    // check that the broken copy was replaced by one that parses.
    EXPECT_EQ(Center().VolunteersTasksList().size(), 5u);
    EXPECT_TRUE(Value::TryParse(*ReadFile(copy)).has_value());
}

TEST_F(VolunteersPlay, AnUnknownCauseInTheTemplateLeavesOnlyItsCenterOut)
{
    test::ExpectError("unknown cause \"sea\"");
    PreparePlayer({{"level", 3}});
    // Its unlock level of 1 is below the player's 3, so only the unknown type can keep this center
    // out.
    Write("Data/1_7_3/Prod/Lumo_Volunteers/Centers/center_sea", Value::Map{{"unlockLevel", 1}, {"type", "sea"}});
    Write("Data/1_7_3/Prod/Lumo_Volunteers/version", 999);
    Launch();
    WaitForIsland();
    // The four known centers are still built, without the added one.
    EXPECT_EQ(LumoVolunteersManager::Instance()->CenterCreator()->VolunteerCenterList().size(), 4u);
    EXPECT_TRUE(Center().IsUnlocked());
}
} // namespace tov

namespace tov
{
TEST_F(VolunteersPlay, ALostCenterItemComesBackToTheInventoryOnceAndIsOwnedOnce)
{
    // The seed contradicts itself: the center has a record but is not placed, no item remains in
    // the inventory, and two are said to be owned. The start must bring the stock from 0 to 1 and
    // the owned count from 2 down to 1.
    StartOnIsland({{"level", 3},
                   {CenterPath(BeesCenter), CenterRecord(1, 0)},
                   {PlayerCollectable::PathOf(BeesItem),
                    Value::Map{{"collected_count", 1}, {"bought_count", 0}, {"remain_count", 0}, {"owned", 2}}}});
    Wait(0.5);
    EXPECT_EQ(ReadPlayer(PlayerCollectable::PathOf(BeesItem) + "/owned"), 1);
    EXPECT_EQ(StoredStock(BeesItem), 1);
    EXPECT_FALSE(Center().IsDeployed());
}
} // namespace tov
