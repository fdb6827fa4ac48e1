/*
 * Runs the app's rules, first as plain functions over tables of cases, then in a started game with
 * a server whose writes can be made to fail. The game tests begin on the island and then move time
 * on with waits, skips or a restart. Expected errors are announced before the call that logs them.
 * Results are read from the database, the log, the attribution record or the scene.
 */
#include "play/Playthrough.h"

#include "game/app/ads/AttributionManager.h"
#include "game/app/data/ClockManager.h"
#include "game/app/notifications/LocalNotificationHandler.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/Gates.h"
#include "game/kit/Kit.h"
#include "game/kit/UICustomPopup.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
using AppRules = Playthrough;

TEST(AppTables, VersionsCompareAsThreeWholeNumbers)
{
    // The parts compare as numbers, so 1.7.10 is newer than 1.7.9. A missing part or one that is
    // not a number, on either side, gives no answer instead of false.
    const std::tuple<const char*, const char*, std::optional<bool>> cases[] = {
        {"1.7.3", "1.7.3", true},  {"1.7.2", "1.7.3", false}, {"1.8.0", "1.7.9", true}, {"1.7.10", "1.7.9", true},
        {"1.9.9", "2.0.0", false}, {"1.7", "1.0.0", {}},      {"1.7.3", "1.x.0", {}}};
    for (const auto& [installed, required, mayRun] : cases)
        EXPECT_EQ(CheckVersioning::IsRecentEnough(installed, required), mayRun) << installed << " " << required;
}

TEST(AppTables, BusNamesFollowTheTutorialsFormat)
{
    using Bus = App_Broadcast;
    // Names are matched by exact case, and an unmatched one falls back to OnTutoAutoAction:
    // "OnSeedGiven" does so, while "onSeedGiven" finds its event. The name "onVideoEnded" leads to
    // OnVideoSkipped, but "onVideoSkipped" itself is not known.
    const std::pair<const char*, Event<>*> names[] = {
        {"onSeedGiven", &Bus::OnSeedGiven},       {"OnSeedGiven", &Bus::OnTutoAutoAction},
        {"onVideoEnded", &Bus::OnVideoSkipped},   {"onVideoSkipped", &Bus::OnTutoAutoAction},
        {"onSwipeDone", &Bus::OnSwipedDone},      {"onTilePlaced", &Bus::OnTutoAutoAction},
        {"onSeedRewarded", &Bus::OnSeedRewarded}, {"onBuildRotation", &Bus::OnBuildRotation}};
    // Compares addresses, since the lookup must return the shared event itself for listeners to be
    // reached.
    for (const auto& [name, event] : names)
        EXPECT_EQ(&Bus::GetBroadcastEvent(name), event) << name;

    Tracked owner;
    std::string heard;
    Bus::OnSeedGiven.Add(owner, [&] { heard += "seed"; });
    Bus::OnLanguageUpdate.Add(owner, [&] { heard += "language"; });
    // The language listener has to outlive this call, whereas the seed listener must not be heard
    // again.
    Bus::CleanAllActions();
    for (const int value : {13, 72, 100})
        Bus::Broadcast(static_cast<BroadcastType>(value));
    EXPECT_EQ(heard, "language");
    EXPECT_EQ(test::CountLogged("cant find event for 100"), 1);
}

TEST(AppTables, LogLinesCarryLabelsBeaconsAndTheirCaller)
{
    // An argument starting with a dollar sign becomes a label in brackets. One starting with a
    // hash names the argument after it, so "#Score", 12 reads as "Score = 12".
    DB::Log("$Player", "#Score", 12, "b");
    DB::Error("a", "$late");
    EXPECT_EQ(test::CountLogged("[LOG] [Player]  --> Score = 12 / b"), 1);
    // The caller's name precedes the message. TestBody is the method that GoogleTest makes from
    // the body of a TEST.
    EXPECT_EQ(test::CountLogged("TestBody()a / "), 1);
}

TEST(AppTables, RemindersFallOnTheNextEveningThatIsStillAhead)
{
    // Evening is 20:00. From 10:00 it is 10 hours away, or 58 with two days added. At 20:40
    // today's has passed, and offsets 0 and 1 both give tomorrow's, 23 hours 20 minutes away. At
    // 21:30 an offset of 1 gives the day after tomorrow, 46 hours 30 minutes away.
    const std::tuple<int, int, int, double> cases[] = {{10, 0, 0, 10 * 60},
                                                       {10, 0, 2, 58 * 60},
                                                       {20, 40, 0, 23 * 60 + 20},
                                                       {20, 40, 1, 23 * 60 + 20},
                                                       {21, 30, 1, 46 * 60 + 30}};
    for (const auto& [hour, minute, offsetDay, minutes] : cases)
    {
        Clock::Freeze(Date{2027, 6, 10, hour, minute}.AsLocal());
        EXPECT_EQ(LocalNotificationHandler::MinutesUntilEvening(0, offsetDay), minutes) << hour << " +" << offsetDay;
    }
    // Eight hex digits after 0x become the character they number. Three digits are too few, and
    // 0xFFFFFFFF lies above the last Unicode code point, 0x10FFFF, so both stay as written.
    EXPECT_EQ(LocalNotificationHandler::WithEmojis("a0x0001F333 0x1F3 0xFFFFFFFF"), "a\U0001F333 0x1F3 0xFFFFFFFF");
}

TEST_F(AppRules, ABadPathOrKeyIsLoggedAndWritesNothing)
{
    StartOnIsland();
    test::ExpectError("forbidden char a.b");
    test::ExpectError("inside key x.y");
    test::ExpectError("null origin");
    EXPECT_THROW(Await(CloudDatabase::SetValueAsync(DatabaseNode::Player, "a.b", 1)), std::invalid_argument);
    // One bad key refuses the whole update: "good" is a valid key, yet it must not be found
    // afterwards.
    EXPECT_THROW(Await(CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, "/", {{"good", 1}, {"x.y", 2}})),
                 std::invalid_argument);
    // A node without an origin logs its error and gives an empty snapshot, where a bad path
    // throws.
    EXPECT_FALSE(Await(CloudDatabase::GetValueAsync(DatabaseNode::Test, "any")).Exists());
    EXPECT_TRUE(ReadPlayer("good").IsNull());

    // Starting the game has already initialised the manager, so a second call is logged and
    // cancelled.
    test::ExpectError("a second initialization is being canceled");
    Await(AppManager::Instance()->Initialize());
}

TEST_F(AppRules, ReadsBelowANodeReadAheadAreAnsweredByItsOneReadUntilItIsForgotten)
{
    StartOnIsland();
    CloudDatabase& database = *CloudDatabase::Instance();
    database.ReadAhead(CloudDatabase::GameData());
    // Written after the read-ahead began, so the place is still missing from what that read
    // returns.
    Write("Data/1_7_3/Prod/Zones/probe", 1);
    const Task<Snapshot> below = CloudDatabase::GetValueAsync(DatabaseNode::Data, "Zones/probe");
    // Lies under another node, so the read-ahead does not answer it.
    const Task<Snapshot> outside = CloudDatabase::GetValueAsync(DatabaseNode::Player, "level");
    EXPECT_FALSE(Await(below).Exists()) << "The place came with the node, read before the write";
    EXPECT_EQ(Await(below).Key(), "probe");
    EXPECT_TRUE(Await(outside).Exists());

    // From here a read goes to the server again and finds the 1 written above.
    database.ForgetReadAhead();
    EXPECT_EQ(Await(CloudDatabase::GetValueAsync(DatabaseNode::Data, "Zones/probe")).GetValue(), 1);
}

TEST_F(AppRules, TheClockKeepsUpWithTheServerAndRetriesAfterAFailure)
{
    StartOnIsland();
    // Milliseconds by which the game's server time is behind the device's clock.
    const auto lag = [] { return Clock::UnixMillis() - ClockManager::GetUnixTimeWithServerOffset(); };
    Wait(30);
    EXPECT_LT(std::abs(lag()), 1500);
    Server().FailWrites(PlayerPath("CurrentDate"));
    test::AllowError("Unhandled error");
    // While the write of CurrentDate fails, the game's time misses the 600 skipped seconds, so the
    // lag is about 600,000 ms. Once writes succeed again, a retry within 1.5 seconds closes it.
    SkipTime(600);
    EXPECT_GT(lag(), 599'000);
    Server().ClearFailures();
    Wait(1.5);
    EXPECT_LT(std::abs(lag()), 1500);
}

TEST_F(AppRules, OnceOnlyMilestonesLeaveTheDeviceOnce)
{
    StartOnIsland();
    App_Broadcast::Broadcast(BroadcastType::onSeedGiven);
    // The milestone must be remembered across a restart, not just within one run.
    Restart();
    App_Broadcast::Broadcast(BroadcastType::onSeedGiven);
    const auto sent = [](const char* token) {
        return std::ranges::count(platform::Platform::Get().Attribution().Read(), Value(token),
                                  [](const Value& entry) { return entry["token"]; });
    };
    EXPECT_EQ(sent(AttributionEvents::tutorial_started), 1);
    // Sign-in is sent at each of the two starts. This shows that the record spans the restart and
    // that the single tutorial entry is not due to a cleared one.
    EXPECT_EQ(sent(AttributionEvents::account_sign_in), 2);
}

TEST_F(AppRules, ALoopStartedAgainDuringItsFadeOutKeepsPlaying)
{
    StartOnIsland();
    Audio_Manager& audio = *Audio_Manager::Instance();
    audio.PlaySoundEffectFromLibrary("BoatMoving", true, 0.1f);
    Wait(0.5);
    audio.StopPlayingLoopSoundEffect("BoatMoving", false);
    Wait(0.1);
    // Comes 0.1 seconds into the fade-out. If that fade went on, it would leave the source stopped
    // or quiet by the end of the wait.
    audio.PlaySoundEffectFromLibrary("BoatMoving", true, 0.1f);
    Wait(1);
    const auto& source = Find("LoopSoundEffectSource_BoatMoving")->Require<AudioSource>();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source._volume, 1);
}

TEST_F(AppRules, AnImmediateShowOrHideCancelsTheOtherAnimation)
{
    auto& popup = Instantiate<UICustomPopup>(
        [](Object& object) { kit::Popup(object, object.Add<UICustomPopup>(), {}).Id("panel"); }, Scene());
    // The popup cannot be found by its id until it has first been shown. After that it stays
    // findable even while hidden.
    EXPECT_FALSE(App_IdentifiedObject::GetById("panel"));
    popup.Show(true);
    popup.Hide();
    Step(2);
    // The hide animation is two frames in. The second of waiting gives it time to close the panel
    // if the immediate show did not cancel it.
    popup.Show(true);
    Wait(1);
    EXPECT_TRUE(IsShown("Panel/Close"));

    popup.Hide(true);
    popup.Show();
    popup.Hide(true);
    Wait(1);
    EXPECT_FALSE(IsShown("Panel"));
    EXPECT_TRUE(App_IdentifiedObject::GetById("panel"));
}
} // namespace
} // namespace tov
