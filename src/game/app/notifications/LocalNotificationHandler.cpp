/*
 * Plans the local notifications that call a player back, and reacts when one is delivered or
 * opened. Initialize works out the account's age in days and connects the handlers. Once the
 * island is ready, and again at each pause, ScheduleNotifications picks reminders by that age;
 * they pass through SendTranslated to SendNotification, which builds the request and hands it to
 * the notification center. In the other direction, CheckOpenedByNotif and deliveries end in
 * HandleTrigger, which moves the island camera.
 */
#include "game/app/notifications/LocalNotificationHandler.h"

#include "core/Clock.h"
#include "game/Scenes.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/dealers/Dealer.h"
#include "game/services/Analytics.h"
#include "game/services/DB.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "platform/Platform.h"

#include <charconv>

namespace tov
{
namespace
{
using IdType = LocalNotificationHandler::IdType;
constexpr std::int64_t MillisPerDay = 24 * 60 * 60 * 1000;

platform::NotificationCenter& Center()
{
    return platform::Platform::Get().Notifications();
}

bool IsOnIsland()
{
    return AppManager::GetActiveScene() == scenes::Island;
}

// The dealer that a notification is about, if the island has it.
Dealer* DealerOf(IdType type)
{
    // Any type but SeedDispenser means the stars dealer, so callers should pass only the two
    // dispenser types.
    const auto kind = type == IdType::SeedDispenser ? Dealer::DealerTypeEnum::seeds : Dealer::DealerTypeEnum::stars;
    std::vector<Dealer*> dealers = World::Get().FindAll<Dealer>();
    std::erase_if(dealers, [&](const Dealer* dealer) { return dealer->DealerType() != kind; });
    return dealers.empty() ? nullptr : dealers.back();
}

double SecondsSinceUse(const Dealer& dealer)
{
    // One that was never used counts from 1970.
    constexpr double Decade = 10 * 365.0 * 24 * 60 * 60;
    // Ten years are 315,360,000 seconds, while 1970 lies more than 1.7 billion seconds back, so an
    // unused dealer gives 0.
    return dealer.Delta() < Decade ? dealer.Delta() : 0;
}

// Of one cause, or of all.
int RealDonations(std::optional<Impact::ImpactTypeEnum> cause = {})
{
    int total = 0;
    // Without the manager the total stays 0, which ScheduleD7Notifs takes as no donation yet.
    if (Impacts_Manager::Exists())
        for (const auto& [kind, count] : Impacts_Manager::Instance()->PlayerRealImpact)
            total += !cause || kind == cause ? std::max(count, 0) : 0;
    return total;
}
} // namespace

void LocalNotificationHandler::Initialize()
{
    if (!Center().HasPermission())
    {
        DB::Log("Asking for the permission to notify");
        Center().RequestPermission();
    }
    const std::int64_t age = Clock::UnixMillis() - Auth_Manager::GetCurrentUser().value().createdAt;
    // Whole days: an account 36 hours old is on day 1. A device clock that lies before the
    // creation time gives day 0 rather than a negative day.
    _playerFlowDay = static_cast<int>(std::max<std::int64_t>(age, 0) / MillisPerDay);

    // Connected before the center is initialized, so that anything it raises while starting finds
    // its handler.
    Center().Delivered.Add(*this, &LocalNotificationHandler::HandleTrigger);
    Center().Expired.Add(*this, [](const platform::Notification& expired) { DB::Log("Expired", expired.title); });
    Center().Opened.Add(*this, &LocalNotificationHandler::CheckOpenedByNotif);
    Center().Initialize({{"DefaultChannel", "Default Game Channel", "Generic notifications"},
                         {"DispenserChannel", "Dispenser Channel", "Dispenser notifications"},
                         {"TutoChannel", "Tuto Channel", "Tuto notifications"},
                         {"ComebackChannel", "ComeBack Channel", "Come back incentive notifications"}});
    AppManager::Instance()->OnSceneIslandLoaded.Add(*this, &LocalNotificationHandler::OnIslandShown);
    _isInitialized = true;
}

void LocalNotificationHandler::OnIslandShown()
{
    // The island may load again while an earlier wait is still pending; removing first keeps it to
    // one subscription.
    IslandBuilder_SceneManager::OnInitDone.Remove(*this);
    if (IslandBuilder_SceneManager::Instance()->IsInitialized())
        CheckAndSchedule();
    else
        IslandBuilder_SceneManager::OnInitDone.Add(*this, &LocalNotificationHandler::CheckAndSchedule);
}

void LocalNotificationHandler::CheckAndSchedule()
{
    CheckOpenedByNotif();
    ScheduleNotifications();
}

void LocalNotificationHandler::OnPause(bool paused)
{
    // Leaving the app plans the reminders, and coming back looks for the one that was tapped.
    if (_isInitialized)
        paused ? ScheduleNotifications() : CheckOpenedByNotif();
}

void LocalNotificationHandler::ScheduleNotifications()
{
    // This reminder comes before the island check because it needs no dealer, so it is planned
    // from any scene.
    if (_playerFlowDay == 0 && Tutorial_Manager::IsFlowRunning())
        SendPendingTutoNotif();
    if (!IsOnIsland())
        return;
    // From day 8 on, the offsets count from the day of planning instead of from the account's
    // creation.
    if (_playerFlowDay <= 7)
        return ScheduleD7Notifs();
    SendDispenserFullTicketNotif(1);
    SendDispenserFullSeedNotif(2);
}

void LocalNotificationHandler::ScheduleD7Notifs()
{
    // Subtracting the day aims each reminder at a fixed day of the account: the ticket offset is 1
    // on day 0 and 0 on day 1, which is day 1 both times. Seeds aim at day 2, the first tree at
    // day 4 and the first impact at day 7.
    const int day = _playerFlowDay;
    if (day <= 1)
        SendDispenserFullTicketNotif(1 - day);
    if (day <= 2)
        SendDispenserFullSeedNotif(2 - day);
    if (day <= 4 && RealDonations(Impact::ImpactTypeEnum::reforestation) == 0)
        SendPendingFirstRealTreeNotif(4 - day);
    // Needs no check of the day, since the caller comes here only up to day 7 and the offset
    // cannot fall below 0.
    if (RealDonations() == 0)
        SendPendingFirstImpactNotif(7 - day);
}

// Gives the minutes from now to 20:00 local time, offsetDay days after the moment that lies
// secondsAhead from now. At 15:00, with 0 seconds and an offset of 1, that is 29 hours, or 1740
// minutes.
double LocalNotificationHandler::MinutesUntilEvening(double secondsAhead, int offsetDay)
{
    constexpr int Evening = 20;
    const std::int64_t now = Clock::UnixMillis();
    const Date base = Date::Local(now + std::llround(secondsAhead * 1000));
    Date delivery{base.year, base.month, base.day + offsetDay, Evening};
    // A base hour of 21 or later moves the delivery on by a day, whatever the offset. The second
    // test catches an evening already past: at 20:30 with offset 0 the hour is not above 20, but
    // 20:00 is gone, so it becomes tomorrow.
    if (base.hour > Evening || delivery.AsLocal() <= now)
        ++delivery.day;
    return static_cast<double>(delivery.AsLocal() - now) / 60'000;
}

void LocalNotificationHandler::SendTranslated(const std::string& subject, double delayInMinutes, ChannelType channel,
                                              IdType type)
{
    // The subject selects both texts: "seed_ready" reads notif_seed_ready_title and
    // notif_seed_ready_body. Only the dispenser channel asks for rescheduling.
    SendNotification(Translate("notif_" + subject + "_title"), Translate("notif_" + subject + "_body"), delayInMinutes,
                     channel == ChannelType::DispenserChannel, channel, type);
}

void LocalNotificationHandler::SendPendingTutoNotif()
{
    SendTranslated("tuto_pending", 15, ChannelType::TutoChannel, IdType::TutoInfo);
}

void LocalNotificationHandler::SendDispenserFullTicketNotif(int offsetDay)
{
    // If the island has no such dealer, nothing is planned.
    if (const Dealer* dealer = DealerOf(IdType::TicketDispenser))
        SendTranslated("ticket_ready", MinutesUntilEvening(SecondsSinceUse(*dealer), offsetDay),
                       ChannelType::DispenserChannel, IdType::TicketDispenser);
}

void LocalNotificationHandler::SendDispenserFullSeedNotif(int offsetDay)
{
    if (const Dealer* dealer = DealerOf(IdType::SeedDispenser))
        SendTranslated("seed_ready", MinutesUntilEvening(SecondsSinceUse(*dealer), offsetDay),
                       ChannelType::DispenserChannel, IdType::SeedDispenser);
}

void LocalNotificationHandler::SendPendingFirstRealTreeNotif(int offsetDay)
{
    SendTranslated("realtree_pending", MinutesUntilEvening(0, offsetDay), ChannelType::ComebackChannel,
                   IdType::RealTreePending);
}

void LocalNotificationHandler::SendPendingFirstImpactNotif(int offsetDay)
{
    SendTranslated("impact_pending", MinutesUntilEvening(0, offsetDay), ChannelType::ComebackChannel,
                   IdType::ImpactPending);
}

void LocalNotificationHandler::SendFreeDonationNotif(int offsetDay)
{
    const std::int64_t now = Clock::UnixMillis();
    const double sinceMidnight = static_cast<double>(now - Date::Local(now).Midnight().AsLocal()) / 1000;
    // Going back to midnight makes the base hour 0, so a late hour alone adds no day. At 21:00
    // with offset 1 this gives tomorrow at 20:00, 23 hours away, where a base of now would give
    // 47.
    SendTranslated("free_donation", MinutesUntilEvening(-sinceMidnight, offsetDay), ChannelType::ComebackChannel,
                   IdType::FreeDonation);
}

std::string LocalNotificationHandler::WithEmojis(std::string words)
{
    // A code is "0x" and eight hex digits, as in 0x0001F333. Once fewer than ten characters
    // remain, no code can fit and the search ends.
    constexpr std::size_t CodeLength = 10;
    for (std::size_t at = words.find("0x"); at != std::string::npos && at + CodeLength <= words.size();
         at = words.find("0x", at + 1))
    {
        std::uint32_t code = 0;
        const char* end = words.data() + at + CodeLength;
        // Parsing stops at the first character that is no hex digit, so reaching the end proves
        // that all eight were.
        const bool isWhole = std::from_chars(words.data() + at + 2, end, code, 16).ptr == end;
        // Surrogates and values above 0x10ffff are no characters; such a code stays in the text as
        // it was written.
        if (isWhole && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff))
            words.replace(at, CodeLength, text::Encode(std::u32string(1, code)));
    }
    return words;
}

void LocalNotificationHandler::SendNotification(std::string title, std::string body, double delayInMinutes,
                                                bool reschedule, ChannelType channelType, IdType type)
{
    DB::Log(title, body);
    LogAnalytics("LocalNotification",
                 {{AnalyticsParameters::Type, EnumName(type)}, {AnalyticsParameters::Action, "pushed"}});
    // Minutes become milliseconds here: a delay of 15 is delivered 900,000 ms from now.
    platform::Notification notification{.title = WithEmojis(std::move(title)),
                                        .body = WithEmojis(std::move(body)),
                                        .group = EnumName(channelType),
                                        .smallIcon = "small_whitelogo",
                                        .largeIcon = "big_logo",
                                        .deliveryTime = Clock::UnixMillis() + std::llround(delayInMinutes * 60'000),
                                        .reschedule = reschedule};
    if (type != IdType::Other)
    {
        // The type doubles as the id, from which HandleTrigger later tells where to point the
        // camera.
        notification.id = static_cast<int>(type);
        notification.data = "Set data to handle";
    }
    else if (!text::Trim(notification.title).empty())
    {
        // An untyped notification has no id of its own, so a pending one with the same title and
        // channel is taken as its predecessor and cancelled. The titles are compared after the
        // emoji codes were replaced, and a blank title skips the search.
        const auto twin = std::ranges::find_if(Center().Pending(), [&](const platform::Notification& other) {
            return other.title == notification.title && other.group == notification.group;
        });
        if (twin != Center().Pending().end())
            Center().Cancel(twin->id.value_or(static_cast<int>(IdType::Other)));
    }
    Center().Schedule(std::move(notification));
}

void LocalNotificationHandler::DeleteNotification(int id)
{
    Center().Cancel(id);
}

void LocalNotificationHandler::DeleteAllPendingNotification()
{
    Center().CancelAll();
}

void LocalNotificationHandler::CheckOpenedByNotif()
{
    const auto opener = Center().TakeOpenedBy();
    if (!opener)
        return;
    // Relies on Other being the lowest value and FreeDonation the highest: a type added above it
    // would be logged as "False". A missing id also gives "False".
    const bool isTyped =
        opener->id >= static_cast<int>(IdType::Other) && opener->id <= static_cast<int>(IdType::FreeDonation);
    LogAnalytics("LocalNotification",
                 {{AnalyticsParameters::Type, isTyped ? "True" : "False"}, {AnalyticsParameters::Action, "openBy"}});
    HandleTrigger(*opener);
}

void LocalNotificationHandler::HandleTrigger(const platform::Notification& notification)
{
    DB::Log(notification.data);
    // The camera is left alone during the tutorial and away from the island. The id is tested here
    // because it is dereferenced below.
    if (Tutorial_Manager::IsFlowRunning() || !IsOnIsland() || !notification.id)
        return;
    const Ref<BuildMode_CameraMover> camera = BuildMode_Manager::Instance()->CameraMover();
    const auto type = static_cast<IdType>(*notification.id);
    if (type != IdType::SeedDispenser && type != IdType::TicketDispenser)
        camera->ClicOnCenterCam(false);
    else if (const Dealer* dealer = DealerOf(type))
        camera->CenterOn(dealer->GetObject(), 1);
}

void LocalNotificationHandler::SendEmojis()
{
    // Three codes in one body make WithEmojis carry on after a replacement.
    SendNotification("titre 0x0001F333", "Corps 1 0x0001F30D 2 0x0001F331 3 0x0001F39F", 1);
}

void LocalNotificationHandler::SendTest()
{
    SendNotification("Notif de test", "Un peu de détail pour l'utilisateur ici", 2, true);
}

void LocalNotificationHandler::SeedDispenserTestNotif()
{
    // Uses the real dispenser type, so opening it also takes the path to the dealer in
    // HandleTrigger.
    SendNotification("Graines disponibles", "Viens récupérer tes nouvelles graines au distributeur", 3, false,
                     ChannelType::DispenserChannel, IdType::SeedDispenser);
}

void LocalNotificationHandler::ReconnectTestNotif()
{
    SendNotification("Reviens jouer !", "Nous avons besoin de ton aide pour sauver la planète", 4);
}
} // namespace tov
