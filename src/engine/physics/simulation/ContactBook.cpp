/*
 * Compares the touching pairs of this step with those of the last, and raises began, stayed and
 * ended events on both sides. The new book is filled before a listener runs; endings are then told
 * ahead of beginnings and stays. Since listeners may destroy colliders, pairs are held by Ref and
 * tested again before each raise.
 */
#include "engine/physics/simulation/ContactBook.h"

#include "engine/physics/Body.h"
#include "engine/physics/Contacts.h"

namespace tov
{
namespace
{

using ContactEvent = Event<Collider&> Contacts::*;

// Listeners may destroy anything, so nothing is taken for granted after a raise.
void Tell(const Ref<Collider>& collider, const Ref<Collider>& other, ContactEvent event)
{
    if (!collider)
        return;
    const Ref<Contacts> own = collider->GetObject().Get<Contacts>();
    const Body* body = collider->GetObject().GetInParents<Body>();
    const Ref<Contacts> ofBody = body ? body->GetObject().Get<Contacts>() : nullptr;
    // When the body sits on the collider's own object, both lookups find the same Contacts, which
    // must hear of the meeting once.
    for (const Ref<Contacts>& contacts : {own, ofBody == own ? nullptr : ofBody})
    {
        if (contacts && contacts->IsLive() && other)
            (*contacts.*event).Raise(*other);
    }
}

void TellBoth(const Meeting& meeting, ContactEvent ofTrigger, ContactEvent ofCollision)
{
    const ContactEvent event = meeting.isTrigger ? ofTrigger : ofCollision;
    Tell(meeting.first, meeting.second, event);
    Tell(meeting.second, meeting.first, event);
}

bool IsLive(const Ref<Collider>& collider)
{
    return collider && collider->IsLive();
}

} // namespace

void ContactBook::Report(const std::vector<Meeting>& meetings)
{
    const auto earlier = std::exchange(_meetings, {});
    for (const Meeting& meeting : meetings)
    {
        const std::uint64_t first = KeyOf(meeting.first.Life());
        const std::uint64_t second = KeyOf(meeting.second.Life());
        // The smaller life goes first, so (a, b) and (b, a) share an entry and repeats are
        // dropped. A pair that turns from trigger to collision changes its key: one meeting ends
        // and another begins.
        _meetings.try_emplace({std::min(first, second), std::max(first, second), meeting.isTrigger}, meeting);
    }

    for (const auto& [key, meeting] : earlier)
    {
        if (!_meetings.contains(key))
            TellBoth(meeting, &Contacts::TriggerEnded, &Contacts::CollisionEnded);
    }
    for (auto entry = _meetings.begin(); entry != _meetings.end();)
    {
        const auto& [key, meeting] = *entry;
        const bool isNew = !earlier.contains(key);
        // Asked for each pair in turn, as a listener told of an earlier pair may have ended this
        // one.
        const bool stillHolds = IsLive(meeting.first) && IsLive(meeting.second);
        if (stillHolds && isNew)
            TellBoth(meeting, &Contacts::TriggerBegan, &Contacts::CollisionBegan);
        else if (stillHolds)
            TellBoth(meeting, &Contacts::TriggerStayed, &Contacts::CollisionStayed);
        // What was never reported to begin must not be reported to end.
        entry = isNew && !stillHolds ? _meetings.erase(entry) : std::next(entry);
    }
}

} // namespace tov
