#pragma once

#include "backend/client/Reference.h"
#include "backend/common/Protocol.h"

#include <deque>
#include <map>

namespace tov::backend
{

struct Identity;

// What a client's listeners see: for each, the committed value with the client's own unanswered writes laid over it.
// Every method only queues the calls that follow from it; Announce makes them.
class Views
{
public:
    struct View
    {
        Path path;
        std::string key;
        ListenerKind kind;
        LifeId owner;
        Reference::Callback callback;
        // Who attached it, and attaches it again in each new session.
        std::shared_ptr<Identity> identity;

        // Unset until the service first tells it.
        std::optional<Value> committed;
        // What the listener was last told.
        std::optional<Snapshot> shown;
        // Whether this session's notices keep `committed` up to date.
        bool live = false;
    };

    int64_t Add(View view);
    // Out of the map before its callback is destroyed, since that may remove another listener.
    bool Remove(int64_t id) { return !_views.extract(id).empty(); }
    void Clear();
    const std::map<int64_t, std::shared_ptr<View>>& All() const { return _views; }

    // The service's answer to attaching a view.
    void Load(int64_t id, Value committed);
    void LoseSession();

    // Lays a write over the views until Receive brings its answer. `now` stands in for the server's timestamps.
    void Propose(const Request& write, int64_t now);
    void Receive(const Reply& reply);

    // Called again from inside a listener it returns at once, so that every listener hears things in order.
    void Announce();

private:
    struct Proposal
    {
        int64_t id;
        Changes changes;
        // For the integer transaction, whose one change only names the path.
        std::optional<int> amount;

        bool Touches(const Path& path) const;
    };

    void Settle(const Proposal& proposal, const Reply& answer);
    std::optional<Value> Overlay(const View& view) const;
    void Refresh(int64_t id, View& view);
    void QueueChildCalls(int64_t id, ListenerKind kind, const Snapshot& before, const Snapshot& after);

    std::map<int64_t, std::shared_ptr<View>> _views;
    int64_t _lastId = 0;
    std::deque<Proposal> _proposals;
    std::deque<std::pair<int64_t, Snapshot>> _calls;
    bool _announcing = false;
};

} // namespace tov::backend
