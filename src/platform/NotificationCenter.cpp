/*
 * Keeps a list of pending notifications sorted by delivery time and mirrors it to a file with the
 * permission. Schedule and Cancel change the list, and Step takes the earliest one that is due and
 * raises the events that fit its case. Those already due on loading are remembered as missed,
 * which decides whether they expire or still get a banner. A tapped banner comes back through Open
 * and waits for TakeOpenedBy.
 */
#include "platform/NotificationCenter.h"

#include "core/Clock.h"
#include "platform/StoredMap.h"

#include <algorithm>
#include <utility>

namespace tov::platform
{
namespace
{

// The notification must have an id; Schedule gives one to everything it stores.
Value ToValue(const Notification& notification)
{
    return Value::Map{{"id", *notification.id},
                      {"title", notification.title},
                      {"body", notification.body},
                      {"group", notification.group},
                      {"data", notification.data},
                      {"smallIcon", notification.smallIcon},
                      {"largeIcon", notification.largeIcon},
                      {"deliveryTime", notification.deliveryTime},
                      {"autoCancel", notification.autoCancel},
                      {"reschedule", notification.reschedule}};
}

Notification FromValue(const Value& stored)
{
    return {.id = stored["id"].AsInt(),
            .title = stored["title"].AsText(),
            .body = stored["body"].AsText(),
            .group = stored["group"].AsText(),
            .data = stored["data"].AsText(),
            .smallIcon = stored["smallIcon"].AsText(),
            .largeIcon = stored["largeIcon"].AsText(),
            .deliveryTime = stored["deliveryTime"].AsInt64(),
            .autoCancel = stored["autoCancel"].AsBool(),
            .reschedule = stored["reschedule"].AsBool()};
}

} // namespace

NotificationCenter::NotificationCenter(std::filesystem::path file) : _file(std::move(file))
{
    const Value stored = LoadMap(_file);
    _hasPermission = stored["permission"].AsBool();
    // No sorting is needed on loading, as Save writes the list in delivery order.
    for (const Value& item : stored["pending"].Items())
    {
        const Notification& notification = _pending.emplace_back(FromValue(item));
        if (notification.deliveryTime <= Clock::UnixMillis())
            _missedIds.push_back(*notification.id);
    }
}

void NotificationCenter::RequestPermission()
{
    if (!std::exchange(_hasPermission, true))
        Save();
}

void NotificationCenter::Initialize(std::vector<NotificationChannel> channels)
{
    _channels = std::move(channels);
    _isInitialized = true;
}

std::optional<int> NotificationCenter::Schedule(Notification notification)
{
    if (!_isInitialized)
        return std::nullopt;
    const int id = notification.id.value_or(UnusedId());
    notification.id = id;
    // Done before the place is searched, since erasing shifts the list. It also clears a missed
    // mark, so a replacement is not treated as overdue from the last run.
    Forget(id);
    // Equal times keep their order of scheduling: a new 200 among 100, 200, 300 goes after the
    // existing 200.
    const auto place = std::ranges::upper_bound(_pending, notification.deliveryTime, {}, &Notification::deliveryTime);
    _pending.insert(place, std::move(notification));
    Save();
    return id;
}

void NotificationCenter::Cancel(int id)
{
    if (Forget(id))
        Save();
}

void NotificationCenter::CancelAll()
{
    _pending.clear();
    _missedIds.clear();
    Save();
}

void NotificationCenter::Open(Notification notification)
{
    // Stored before the event, so a listener can already take it, and one that asks later still
    // finds it.
    _openedBy = notification;
    Opened.Raise(notification);
}

std::optional<Notification> NotificationCenter::TakeOpenedBy()
{
    return std::exchange(_openedBy, std::nullopt);
}

void NotificationCenter::Step()
{
    // One a frame, so that a listener which schedules another for the present cannot hold the frame up.
    if (!_isInitialized || _pending.empty() || _pending.front().deliveryTime > Clock::UnixMillis())
        return;
    // A copy, because Cancel erases the entry from the list.
    const Notification due = _pending.front();
    // Must be read before Cancel, which also erases the missed mark.
    const bool wasMissed = std::ranges::count(_missedIds, *due.id) > 0;
    // Removed and saved before delivery, so a listener may schedule the same id again without
    // losing it.
    Cancel(*due.id);
    Deliver(due, wasMissed);
}

// Without permission, or when missed and not marked to reschedule, it only expires. A missed one
// that is marked gets a banner but no Delivered; one on time gets both.
void NotificationCenter::Deliver(const Notification& notification, bool wasMissed)
{
    if (!_hasPermission || (wasMissed && !notification.reschedule))
    {
        Expired.Raise(notification);
        return;
    }
    BannerRequested.Raise(notification);
    if (!wasMissed)
        Delivered.Raise(notification);
}

// The result tells whether a pending entry went, which is what makes Cancel save.
bool NotificationCenter::Forget(int id)
{
    std::erase(_missedIds, id);
    return std::erase_if(_pending, [id](const Notification& pending) { return pending.id == id; }) > 0;
}

// Unused means not pending now: with 1,000,000 taken it gives 1,000,001, and an id is free again
// after delivery.
int NotificationCenter::UnusedId() const
{
    // Well clear of the ids that a game would choose by hand.
    int id = 1'000'000;
    while (std::ranges::count(_pending, id, &Notification::id) > 0)
        ++id;
    return id;
}

// Missed marks are not stored; the constructor works them out again from the delivery times.
void NotificationCenter::Save() const
{
    Value::Array pending;
    for (const Notification& notification : _pending)
        pending.push_back(ToValue(notification));
    StoreMap(_file, Value::Map{{"permission", _hasPermission}, {"pending", std::move(pending)}});
}

} // namespace tov::platform
