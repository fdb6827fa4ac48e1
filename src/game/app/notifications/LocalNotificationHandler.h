#pragma once

#include "core/Enum.h"
#include "engine/scene/Component.h"

namespace tov
{
namespace platform
{
struct Notification;
}

// Schedules the reminders by the age of the account, and shows the dealer that one of them is about.
class LocalNotificationHandler : public Component
{
public:
    enum class ChannelType
    {
        DefaultChannel,
        DispenserChannel,
        TutoChannel,
        MissionChannel,
        RewardChannel,
        ComebackChannel
    };
    BOOST_DESCRIBE_NESTED_ENUM(ChannelType, DefaultChannel, DispenserChannel, TutoChannel, MissionChannel,
                               RewardChannel, ComebackChannel)

    // A type's value is its notification's id, so at most one of each is pending.
    enum class IdType
    {
        Other = 1000,
        DailyMission,
        WeeklyGameReward,
        SeedDispenser,
        TicketDispenser,
        MissionDone,
        MissionNew,
        TutoInfo,
        RealTreePending,
        ImpactPending,
        FreeDonation,
    };
    BOOST_DESCRIBE_NESTED_ENUM(IdType, Other, DailyMission, WeeklyGameReward, SeedDispenser, TicketDispenser,
                               MissionDone, MissionNew, TutoInfo, RealTreePending, ImpactPending, FreeDonation)

    void Initialize();
    void ScheduleNotifications();

    void SendNotification(std::string title, std::string body, double delayInMinutes, bool reschedule = false,
                          ChannelType channelType = ChannelType::DefaultChannel, IdType type = IdType::Other);
    void SendPendingTutoNotif();
    void SendDispenserFullTicketNotif(int offsetDay);
    void SendDispenserFullSeedNotif(int offsetDay);
    void SendPendingFirstRealTreeNotif(int offsetDay);
    void SendPendingFirstImpactNotif(int offsetDay);
    void SendFreeDonationNotif(int offsetDay);
    void DeleteNotification(int id);
    void DeleteAllPendingNotification();

    // For trying notifications out.
    void SendEmojis();
    void SendTest();
    void SeedDispenserTestNotif();
    void ReconnectTestNotif();

    // From now to 20:00 on the day that lies `secondsAhead` and `offsetDay` days ahead, or on the next day when that
    // moment is after the hour of 20:00 or the result is not in the future.
    static double MinutesUntilEvening(double secondsAhead, int offsetDay);
    // Turns each "0x0001F333" into that character.
    static std::string WithEmojis(std::string text);

private:
    void OnPause(bool paused) override;
    void OnIslandShown();
    void CheckAndSchedule();
    void ScheduleD7Notifs();
    void SendTranslated(const std::string& subject, double delayInMinutes, ChannelType channel, IdType type);
    void CheckOpenedByNotif();
    void HandleTrigger(const platform::Notification& notification);

    bool _isInitialized = false;
    int _playerFlowDay = 0;
};
} // namespace tov
