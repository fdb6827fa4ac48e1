/*
 * Keeps an event's listeners in the order they were added, apart from the argument types, which
 * the Event template handles. The removals share RemoveIf, which drops entries from this list
 * only, so a raise that holds its own copy goes on with them.
 */
#include "core/Event.h"

namespace tov::detail
{
// With room for 4 and one of 4 lapsed, the sweep lets the new entry fit without a reallocation.
Subscription ListenerList::Append(std::shared_ptr<Entry> entry)
{
    // Shared by all events; the first id is 1, so none equals None.
    static std::uint64_t lastId = 0;
    // Lapsed listeners are swept whenever the list would grow.
    if (_entries.size() == _entries.capacity())
        RemoveIf([](const Entry& other) { return !other.IsLive(); });
    entry->id = Subscription{++lastId};
    return _entries.emplace_back(std::move(entry))->id;
}

void ListenerList::Remove(Subscription subscription)
{
    RemoveIf([&](const Entry& entry) { return entry.id == subscription; });
}

void ListenerList::Remove(const Tracked& owner)
{
    RemoveIf([&](const Entry& entry) { return entry.owner == owner.Life(); });
}

void ListenerList::RemoveMethod(LifeId owner, MethodKey method)
{
    // Searched from the back, then removed by id, so earlier additions of the same method stay.
    const auto last = std::find_if(_entries.rbegin(), _entries.rend(),
                                   [&](const auto& entry) { return entry->owner == owner && entry->method == method; });
    if (last != _entries.rend())
        Remove((*last)->id);
}

void ListenerList::Clear()
{
    RemoveIf([](const Entry&) { return true; });
}

bool ListenerList::HasListeners() const
{
    return std::ranges::any_of(_entries, [](const auto& entry) { return entry->IsLive(); });
}

void ListenerList::RemoveIf(const std::function<bool(const Entry&)>& matches)
{
    std::erase_if(_entries, [&](const auto& entry) { return entry->removed = matches(*entry); });
}
} // namespace tov::detail
