/*
 * Checks which notifications are pending for a new player and what the dealer's one does to the
 * camera. Time is skipped to just past a delivery, and camera moves are measured by where the
 * booth lands on the screen.
 */
#include "core/Clock.h"
#include "play/island/IslandPlaythrough.h"

namespace tov
{
namespace
{
using Notices = IslandPlaythrough;

platform::NotificationCenter& Center()
{
    return platform::Platform::Get().Notifications();
}

// The reference points into the pending list, so use it before that list changes. An id that is
// not pending throws.
const platform::Notification& PendingOf(int id)
{
    const auto found = std::ranges::find(Center().Pending(), std::optional(id), &platform::Notification::id);
    if (found == Center().Pending().end())
        throw std::runtime_error(fmt::format("No notification {} is pending", id));
    return *found;
}

Vec2 BoothOnScreen()
{
    return IslandPlaythrough::OnScreen(IslandPlaythrough::Item("ge_age_Dealer_Tickets").GetObject().Position());
}
} // namespace

TEST_F(Notices, ANewPlayerIsCalledBackOnLaterEveningsAndADealersNoticeFramesIt)
{
    StartOnIsland();
    const auto expectEvenings = [] {
        std::vector<int> ids;
        for (const platform::Notification& notification : Center().Pending())
        {
            ids.push_back(notification.id.value());
            const Date delivery = Date::Local(notification.deliveryTime);
            EXPECT_EQ(delivery.hour, 20);
            EXPECT_EQ(delivery.minute, 0);
            // Later than today's midnight plus 86,400,000 ms, one day, so nothing is due this
            // evening.
            EXPECT_GT(notification.deliveryTime, Date::Local(Clock::UnixMillis()).Midnight().AsLocal() + 86'400'000);
        }
        EXPECT_THAT(ids, testing::UnorderedElementsAre(1003, 1004, 1008, 1009));
    };
    expectEvenings();
    // The same four ids must be there after a relaunch, with none doubled.
    Restart();
    expectEvenings();

    // The camera frames the booth when its notice comes, and again when the banner is tapped.
    const Vec2 before = BoothOnScreen();
    // Milliseconds become seconds, and 60 more put the clock a minute past the delivery.
    SkipTime(static_cast<double>(PendingOf(1004).deliveryTime - Clock::UnixMillis()) / 1000 + 60);
    WaitFor("Notices/SafeArea/Banner");
    Wait(1.2);
    Screenshot("app/notice");
    const Vec2 framed = BoothOnScreen();
    EXPECT_GT(glm::distance(framed, before), 60);
    // Drags about 447 units, well over the 200 checked below, so the tap has a real distance to
    // undo.
    Drag(Screen::Size() / 2.f, Screen::Size() / 2.f + Vec2(400, 200));
    Wait(0.3);
    EXPECT_GT(glm::distance(BoothOnScreen(), framed), 200);
    Tap("Notices/SafeArea/Banner");
    Wait(1.2);
    EXPECT_LT(glm::distance(BoothOnScreen(), framed), 10);
}
} // namespace tov
