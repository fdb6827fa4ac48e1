/*
 * Exercises the platform's device services through a fixture that owns a temporary folder and can
 * restart the platform on it. Restarting shows what was really stored, as with preferences, the
 * device id and pending notifications. Most tests attach listeners that write down each event,
 * then compare the whole sequence, so a missing, extra or misplaced event fails. Time is passed in
 * through Step or a frozen clock, except where a real child process has to finish.
 */
#include "core/Clock.h"
#include "main/TestLog.h"
#include "platform/PlatformFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

namespace tov::platform
{
namespace
{

using testing::ElementsAre;
using DeviceServices = PlatformFixture;

TEST_F(DeviceServices, PreferencesAndDeviceIdSurviveARestart)
{
    const std::string id = _platform->Device().id;
    Prefs().SetInt("lives", 3);
    Prefs().SetFloat("volume", 1);
    Prefs().SetText("mail", "zoé@example.invalid");
    Prefs().SetInt("gone", 1);
    Prefs().Remove("gone");
    // A step of no length is enough to write the changes. The file is then read by a second
    // Preferences object while the platform is still running.
    _platform->Step(0);
    EXPECT_EQ(Preferences(_folder.Path() / "preferences.json").GetInt("lives"), 3) << "saved without a clean exit";

    Restart({.language = "fr_CA.UTF-8"});
    EXPECT_EQ(Prefs().GetFloat("volume"), 1);
    EXPECT_EQ(Prefs().GetText("mail"), "zoé@example.invalid");
    // A value stored as text is not converted: asking for a number gives the fallback.
    EXPECT_EQ(Prefs().GetInt("mail", -1), -1);
    EXPECT_FALSE(Prefs().Has("gone"));
    EXPECT_EQ(_platform->Device().id, id);
    EXPECT_EQ(_platform->Device().language, "fr");
    // The C locale names no language, so English is used.
    EXPECT_EQ(LanguageOfLocale("C.UTF-8"), "en");
    // Another folder gets another id, so the id belongs to the stored data and not to the machine.
    EXPECT_NE(DeviceInfo::Load(_folder.Path() / "other", "").id, id);
}

TEST_F(DeviceServices, DamagedPreferencesAreSetAsideAndAFailedWriteIsTriedAgain)
{
    const auto file = _folder.Path() / "preferences.json";
    // JSON cut off in the middle, as an interrupted write could leave it. The restart must keep
    // its exact content under another name.
    WriteFileAtomically(file, R"({"lives": )");
    Restart();
    EXPECT_EQ(ReadFile(file.string() + ".damaged"), R"({"lives": )");

    // A directory that is not empty now stands at the file's path, so the file cannot be put in
    // place.
    std::filesystem::create_directories(file / "in the way");
    Prefs().SetInt("lives", 2);
    test::ExpectError("Could not save");
    EXPECT_FALSE(Prefs().Save());
    std::filesystem::remove_all(file);
    // The failed save leaves the change pending, so once the path is free the restart writes it
    // and reads back 2.
    Restart();
    EXPECT_EQ(Prefs().GetInt("lives"), 2);
}

TEST_F(DeviceServices, NotificationsAreReplacedStoredAndDeliveredOnce)
{
    constexpr std::int64_t Start = 1'700'000'000'000;
    // Delivery times are in milliseconds but the clock advances in seconds, so the restart below
    // happens at Start + 5000.
    Clock::Freeze(Start);
    std::vector<std::string> seen;
    // Attaches the listeners anew after each restart, so the reference returned by an earlier call
    // must not be used once this runs again.
    const auto startCenter = [&]() -> NotificationCenter& {
        Restart();
        auto& center = _platform->Notifications();
        center.Initialize({});
        center.Delivered.Add(*this, [&](const Notification& due) { seen.push_back("delivered " + due.title); });
        center.Expired.Add(*this, [&](const Notification& due) { seen.push_back("expired " + due.title); });
        center.BannerRequested.Add(*this, [&](const Notification& due) {
            seen.push_back("banner " + due.title);
            _platform->Notifications().Open(due);
        });
        return center;
    };

    auto& first = startCenter();
    first.RequestPermission();
    first.Schedule({.id = 1, .title = "replaced", .deliveryTime = Start + 500});
    first.Schedule({.id = 1, .title = "seeds", .deliveryTime = Start + 9000});
    first.Schedule({.id = 2, .title = "come back", .deliveryTime = Start + 1000});
    first.Schedule({.id = 3, .title = "tickets", .deliveryTime = Start + 2000, .reschedule = true});
    // Due at once, but cancelled before any step, so it must not appear among the events.
    first.Cancel(*first.Schedule({.title = "cancelled", .deliveryTime = Start}));

    Clock::Advance(5);
    auto& second = startCenter();
    for (int elapsed = 0; elapsed < 10; ++elapsed)
    {
        _platform->Step(1);
        Clock::Advance(1);
    }
    // At the restart, 5 seconds in, two notifications are overdue: the one due at 1000 just
    // expires, while the one due at 2000 is marked for rescheduling and still gets its banner. The
    // one due at 9000 arrives during the loop, with the title of its second scheduling.
    EXPECT_THAT(seen, ElementsAre("expired come back", "banner tickets", "banner seeds", "delivered seeds"));
    // Both banners were opened, and the later one is remembered. Taking it clears it, so the next
    // call finds nothing.
    EXPECT_EQ(second.TakeOpenedBy()->id, 1);
    EXPECT_FALSE(second.TakeOpenedBy());
    EXPECT_TRUE(startCenter().Pending().empty());
    Clock::Unfreeze();
}

TEST_F(DeviceServices, AnAdPaysOnlyWhenWatchedToTheEnd)
{
    RewardedAds ads(1);
    std::vector<std::string> seen;
    ads.Started.Add(*this, [&] { seen.push_back("started"); });
    ads.Rewarded.Add(*this, [&] { seen.push_back("rewarded"); });
    ads.Failed.Add(*this, [&] { seen.push_back("failed"); });
    ads.Closed.Add(*this, [&](bool earned) { seen.push_back(earned ? "ended" : "left"); });

    // Showing before initialization reports a failure and starts nothing.
    ads.Show();
    ads.Initialize("1234567");
    ads.Show();
    // One huge step, as after a long stall, must not count as watching the ad. Nor does time spent
    // paused, so closing now earns nothing.
    ads.Step(600);
    ads.SetPaused(true);
    ads.Step(0.5f);
    ads.SetPaused(false);
    ads.Close();
    ads.Show();
    // These steps add up to 2.5 seconds for a 1-second ad, yet the reward comes once.
    for (int i = 0; i < 5; ++i)
        ads.Step(0.5f);
    ads.Close();
    EXPECT_THAT(seen, ElementsAre("failed", "started", "left", "started", "rewarded", "ended"));
}

TEST_F(DeviceServices, AttributionWaitsForItsStartAndLogsStayBounded)
{
    auto& attribution = _platform->Attribution();
    attribution.Send(AttributionEvent{.token = "early1", .revenue = 0.5, .currency = "EUR"});
    // The event is held back until Start, which also settles the environment written with it.
    EXPECT_TRUE(attribution.Read().empty());
    attribution.Start({.isProduction = true});
    const Value sent = attribution.Read().back();
    EXPECT_EQ(sent["token"], "early1");
    EXPECT_EQ(sent["revenue"], 0.5);
    EXPECT_EQ(sent["environment"], "production");

    EventLog log(_folder.Path() / "small.jsonl", 1000);
    for (int i = 0; i < 200; ++i)
        log.Append(Value::Map{{"number", i}});
    // The bounds are loose on purpose: what matters is that old entries are dropped while the
    // newest, 199, stays last.
    EXPECT_THAT(log.Read().size(), testing::AllOf(testing::Gt(10), testing::Lt(40)));
    EXPECT_EQ(log.Read().back()["number"], 199);
}

TEST_F(DeviceServices, OnlyWebAndMailAddressesAreOpened)
{
    std::vector<std::string> opened;
    _platform->Addresses().SetLauncher([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    // Refused are other schemes, bare paths, an empty text, something a program would read as an
    // option, and a line break inside a web address. Shell characters do not bar an address, which
    // reaches the launcher unchanged.
    for (const char* address : {"file:///etc/passwd", "--help", "", "/bin/sh", "https://a\nb", "https://a/?b=$(c)",
                                "mailto:help@example.invalid"})
        _platform->Addresses().Open(address);
    EXPECT_THAT(opened, ElementsAre("https://a/?b=$(c)", "mailto:help@example.invalid"));
}

TEST_F(DeviceServices, APageOfTheGameOpensAsAFileAndEveryFailureIsSaid)
{
    AddressOpener& addresses = _platform->Addresses();
    int failures = 0;
    addresses.Failed.Add(*this, [&failures] { ++failures; });
    std::vector<std::string> opened;
    addresses.SetLauncher([&](const std::string& address) {
        opened.push_back(address);
        // Lets a test address simulate a launcher that fails.
        return address.find("down") == std::string::npos;
    });

    // The space in the folder name shows that the path is percent-encoded in the file address.
    const auto page = _folder.Path() / "pages 1" / "terms.fr.html";
    std::filesystem::create_directories(page.parent_path());
    std::ofstream(page) << "<p>Conditions</p>";
    EXPECT_TRUE(addresses.OpenFile(page));
    EXPECT_EQ(opened.back(), FileAddress(page));
    EXPECT_TRUE(opened.back().starts_with("file:///") && opened.back().ends_with("/pages%201/terms.fr.html"));
    EXPECT_EQ(failures, 0);

    EXPECT_FALSE(addresses.OpenFile(_folder.Path() / "pages 1" / "missing.html"));
    EXPECT_FALSE(addresses.OpenFile("pages 1/terms.fr.html")) << "relative";
    EXPECT_FALSE(addresses.Open("https://down.example/terms"));
    EXPECT_FALSE(addresses.Open("javascript:alert(1)"));
    // One failure for each of the four calls above. Only the third got as far as the launcher, so
    // with the page it has seen two addresses.
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(opened.size(), 2U);

    // The system's own program starts, and gives up later.
    const auto programs = _folder.Path() / "bin";
    std::filesystem::create_directories(programs);
    std::ofstream(programs / "xdg-open") << "#!/bin/sh\necho no browser here >&2\nexit 4\n";
    std::filesystem::permissions(programs / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", programs.c_str(), 1);
    // An empty launcher brings back the system's own program, looked up through PATH.
    addresses.SetLauncher({});
    testing::internal::CaptureStderr();
    // True means only that the program started. Its exit code comes later, through Step.
    EXPECT_TRUE(addresses.Open("https://example.org/help"));
    setenv("PATH", path.c_str(), 1);
    // Waits for a real process, so it allows up to 500 × 10 ms, about 5 seconds, and stops as soon
    // as the fifth failure is reported.
    for (int step = 0; step < 500 && failures == 4; ++step)
    {
        addresses.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(failures, 5);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("no browser")))
        << "its chatter";
}

} // namespace
} // namespace tov::platform
