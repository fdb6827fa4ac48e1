#pragma once

#include "backend/service/Session.h"

#include <mutex>
#include <set>

namespace tov::backend
{

// Who listens where, and the passing on of commits to them. The service's thread and the one that settles flushed
// batches both use it.
class Listeners
{
public:
    // A session must be cleared from here before it goes.
    void Add(Session& session, int64_t id, const Path& path);
    void Remove(Session& session, int64_t id);
    void RemoveAll(Session& session);
    size_t CountOf(const Session& session) const;
    std::vector<Path> PathsOf(const Session& session) const;
    // Called, from the thread that publishes, with the user id of each account that a commit changes.
    void WatchAccounts(std::function<void(const std::string&)> onChange) { _onAccountChange = std::move(onChange); }

    // Sends each session concerned one reply with its notices. The `author`'s are added to `answer`, which it gets too.
    void Publish(const Changes& changes, Session* author, Reply answer) const;
    // The value that `read` yields for each path listened to, to be told with PublishCurrent.
    Changes Current(const std::function<Value(const Path&)>& read) const;
    // Tells every listener of each path its value.
    void PublishCurrent(const Changes& current) const;

private:
    using Entry = std::pair<Session*, int64_t>;

    void RemoveLocked(Session& session, int64_t id);

    mutable std::mutex _mutex;
    // By the text of the path, so that all listeners below a node are neighbours.
    std::map<std::string, std::set<Entry>, std::less<>> _byPath;
    std::function<void(const std::string&)> _onAccountChange;
};

} // namespace tov::backend
