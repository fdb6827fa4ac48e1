#pragma once

#include "core/Event.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tov::platform
{

struct NotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
};

struct Notification
{
    std::optional<int> id; // Schedule() picks an unused one when there is none.
    std::string title;
    std::string body;
    std::string group; // The id of its channel.
    std::string data;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t deliveryTime = 0; // Milliseconds since the epoch.
    bool autoCancel = true;        // A tap takes its banner away.
    bool reschedule = false;       // If it falls due while the game is closed, it shows at the next start.
};

// Local notifications: stored on the device, and handed to the game as a banner to draw when they fall due.
class NotificationCenter
{
public:
    explicit NotificationCenter(std::filesystem::path file);

    bool HasPermission() const { return _hasPermission; }
    // A desktop has nobody to ask, so this grants it.
    void RequestPermission();

    // Nothing is scheduled or delivered before this.
    void Initialize(std::vector<NotificationChannel> channels);
    bool IsInitialized() const { return _isInitialized; }
    const std::vector<NotificationChannel>& Channels() const { return _channels; }

    // Replaces the pending notification of the same id. Gives the id, or none before Initialize().
    std::optional<int> Schedule(Notification notification);
    void Cancel(int id);
    void CancelAll();
    // Soonest first.
    const std::vector<Notification>& Pending() const { return _pending; }

    // For the banner to call when it is tapped.
    void Open(Notification notification);
    // The notification that the player last came in by, once.
    std::optional<Notification> TakeOpenedBy();

    void Step();

    Event<const Notification&> Delivered;       // It fell due while the game ran.
    Event<const Notification&> Expired;         // It fell due with the game closed, or with no permission.
    Event<const Notification&> BannerRequested; // The game should show it now.
    Event<const Notification&> Opened;          // Its banner was tapped: TakeOpenedBy() now gives it.

private:
    void Deliver(const Notification& notification, bool wasMissed);
    bool Forget(int id);
    int UnusedId() const;
    void Save() const;

    std::filesystem::path _file;
    std::vector<NotificationChannel> _channels;
    std::vector<Notification> _pending;
    std::vector<int> _missedIds; // Those that were already due when the game started.
    std::optional<Notification> _openedBy;
    bool _hasPermission = false;
    bool _isInitialized = false;
};

} // namespace tov::platform
