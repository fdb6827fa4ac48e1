/*
 * Computes what each listener should see and queues a call when that changes. A view's committed
 * value comes from Load and from the notices in replies; Propose adds an unanswered write, and
 * Receive takes it away again. Each change ends in Refresh, which lays the proposals over the
 * committed value and compares the result with what was last shown. Announce then makes the queued
 * calls, so no listener runs while the views are being updated.
 */
#include "backend/client/Views.h"

#include <algorithm>
#include <set>

namespace tov::backend
{

bool Views::Proposal::Touches(const Path& path) const
{
    return std::ranges::any_of(changes, [&](const Change& change) { return change.path.Overlaps(path); });
}

int64_t Views::Add(View view)
{
    _views.emplace(++_lastId, std::make_shared<View>(std::move(view)));
    return _lastId;
}

void Views::Clear()
{
    // Emptied before any callback is destroyed, since that may remove a listener.
    const auto views = std::exchange(_views, {});
    _calls.clear();
}

void Views::Load(int64_t id, Value committed)
{
    // The listener may have been removed while its request was under way.
    const auto found = _views.find(id);
    if (found == _views.end())
        return;
    View& view = *found->second;
    view.committed = std::move(committed);
    view.live = true;
    Refresh(id, view);
}

// Committed values stay, so listeners keep what they see until Load brings the new session's
// value.
void Views::LoseSession()
{
    for (const auto& [id, view] : _views)
        view->live = false;
}

void Views::Propose(const Request& write, int64_t now)
{
    Proposal& proposal = _proposals.emplace_back(Proposal{write.id, write.changes, std::nullopt});
    // An Add carries no changes of its own, so one with a null value is made to name its path.
    if (write.operation == Operation::Add)
        proposal = {write.id, {{write.path, Value()}}, write.amount};
    // Resolves the proposal's own copy; the request itself keeps its placeholders.
    for (Change& change : proposal.changes)
        ResolveTimestamps(change.value, now);
    for (const auto& [id, view] : _views)
    {
        if (proposal.Touches(view->path))
            Refresh(id, *view);
    }
}

void Views::Receive(const Reply& reply)
{
    // Collected first and refreshed once at the end, so a write's notice and the removal of its
    // proposal count as one step. With 5 committed and a Set of 6 shown, an accepting reply that
    // notices 6 causes no call, while a refusal brings 5 back.
    std::set<int64_t> touched;
    for (const auto& [id, change] : reply.notices)
    {
        if (const auto view = _views.find(id); view != _views.end() && view->second->live)
        {
            Place(*view->second->committed, change.path, change.value);
            touched.insert(id);
        }
    }
    // Proposals lie in the order issued, so only the front one can match. Replies to other
    // requests leave them alone.
    if (!_proposals.empty() && _proposals.front().id == reply.id)
    {
        const Proposal proposal = std::move(_proposals.front());
        _proposals.pop_front();
        if (!reply.error)
            Settle(proposal, reply);
        for (const auto& [id, view] : _views)
        {
            if (proposal.Touches(view->path))
                touched.insert(id);
        }
    }
    for (const int64_t id : touched)
        Refresh(id, *_views.at(id));
}

// A view that waits to be attached again gets no notice of the write, and would fall back to the value before it.
void Views::Settle(const Proposal& proposal, const Reply& answer)
{
    for (const auto& [id, view] : _views)
    {
        if (view->live || !view->committed)
            continue;
        // An Add's change holds no value, so the sum from the answer takes its place.
        for (const Change& change : proposal.changes)
            Mirror(*view->committed, view->path, proposal.amount ? Change{change.path, answer.value} : change);
    }
}

std::optional<Value> Views::Overlay(const View& view) const
{
    // Starts from a copy and applies the proposals oldest first, each on top of the one before.
    // With 5 committed, an Add of 2 and then one of 3 show 10.
    std::optional<Value> value = view.committed;
    for (const Proposal& proposal : _proposals)
    {
        for (const Change& change : proposal.changes)
        {
            // A write that replaces the whole node tells its value even before the service has.
            if (!value && !proposal.amount && view.kind == ListenerKind::Value && change.path.Contains(view.path))
                value.emplace();
            if (value && !proposal.amount)
            {
                Mirror(*value, view.path, change);
            }
            else if (value && view.path.Contains(change.path))
            {
                const Path below = change.path.Below(view.path);
                // Without a sum the value stays as it is, and the service's answer decides.
                if (const std::optional<int> sum = Sum(Find(*value, below), *proposal.amount))
                    Place(*value, below, *sum);
            }
        }
    }
    return value;
}

void Views::Refresh(int64_t id, View& view)
{
    std::optional<Value> value = Overlay(view);
    // A view whose value is still unknown stays silent, and so does one whose value has not
    // changed.
    if (!value || (view.shown && view.shown->GetValue() == *value))
        return;
    // Empty at the first showing, so every existing child then counts as added and none as changed
    // or removed.
    const Snapshot before = view.shown.value_or(Snapshot());
    view.shown = Snapshot(view.key, std::move(*value));
    if (view.kind == ListenerKind::Value)
        _calls.emplace_back(id, *view.shown);
    else
        QueueChildCalls(id, view.kind, before, *view.shown);
}

// From {a: 1, b: 2} to {b: 3, c: 4}, ChildAdded tells c, ChildChanged tells b as 3, and
// ChildRemoved tells a as 1, taken from the older snapshot.
void Views::QueueChildCalls(int64_t id, ListenerKind kind, const Snapshot& before, const Snapshot& after)
{
    const bool removals = kind == ListenerKind::ChildRemoved;
    const Snapshot& told = removals ? before : after;
    const Value& other = (removals ? after : before).GetValue();
    for (const auto& [key, child] : told.GetValue().Children())
    {
        const bool inOther = other.Has(key);
        if (kind == ListenerKind::ChildChanged ? inOther && other[key] != child : !inOther)
            _calls.emplace_back(id, told.Child(key));
    }
}

void Views::Announce()
{
    if (std::exchange(_announcing, true))
        return;
    // Calls queued by a listener join the end and are made by this same loop.
    while (!_calls.empty())
    {
        // Taken off the queue before the callback runs, since that may add to the queue or clear
        // it.
        const auto [id, snapshot] = std::move(_calls.front());
        _calls.pop_front();
        const auto found = _views.find(id);
        // A call may have been queued before its view was removed or its owner's life ended.
        if (found == _views.end() || !found->second->owner.IsAlive())
            continue;
        // Held, since the listener may remove itself.
        const std::shared_ptr<View> view = found->second;
        Guard([&] { view->callback(snapshot); });
    }
    _announcing = false;
}

} // namespace tov::backend
