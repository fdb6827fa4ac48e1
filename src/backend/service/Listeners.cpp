/*
 * Tracks which session listens to which path, and turns changes into notices for them. The same
 * facts are held twice, by id in each session and by path text in _byPath, and _mutex guards both,
 * so they must change together. Publish sends what a batch of changes means to each listener;
 * Current and PublishCurrent, used in that order, send whole values afresh.
 */
#include "backend/service/Listeners.h"

namespace tov::backend
{

void Listeners::Add(Session& session, int64_t id, const Path& path)
{
    std::lock_guard lock(_mutex);
    // An id that is in use moves to the new path; otherwise its old entry in _byPath would outlive
    // the session's record of it.
    RemoveLocked(session, id);
    session.listeners.emplace(id, path);
    _byPath[path.Text()].emplace(&session, id);
}

void Listeners::Remove(Session& session, int64_t id)
{
    std::lock_guard lock(_mutex);
    RemoveLocked(session, id);
}

void Listeners::RemoveLocked(Session& session, int64_t id)
{
    const auto listener = session.listeners.find(id);
    if (listener == session.listeners.end())
        return;
    // The lookup needs no check, since Add files every listener in both places.
    const auto node = _byPath.find(listener->second.Text());
    node->second.erase({&session, id});
    // No path keeps an empty set, and Current relies on that when it takes the first entry.
    if (node->second.empty())
        _byPath.erase(node);
    session.listeners.erase(listener);
}

void Listeners::RemoveAll(Session& session)
{
    std::lock_guard lock(_mutex);
    while (!session.listeners.empty())
        RemoveLocked(session, session.listeners.begin()->first);
}

size_t Listeners::CountOf(const Session& session) const
{
    std::lock_guard lock(_mutex);
    return session.listeners.size();
}

std::vector<Path> Listeners::PathsOf(const Session& session) const
{
    std::lock_guard lock(_mutex);
    std::vector<Path> paths;
    for (const auto& [id, path] : session.listeners)
        paths.push_back(path);
    return paths;
}

void Listeners::Publish(const Changes& changes, Session* author, Reply answer) const
{
    // The callback runs before the lock is taken, once for each change at or below an account's
    // node, so an account may be reported repeatedly.
    if (_onAccountChange)
    {
        static const Path accounts = Path::System() / "accounts";
        for (const Change& change : changes)
        {
            if (change.path.Depth() > accounts.Depth() && accounts.Contains(change.path))
                _onAccountChange(std::string(change.path.Prefix(accounts.Depth() + 1).Key()));
        }
    }
    std::lock_guard lock(_mutex);
    std::map<Session*, Reply> others;
    const auto notify = [&](const std::set<Entry>& entries, const Change& change) {
        for (const auto& [session, id] : entries)
        {
            // A listener on a that sees a/b change is told of b, relative to its path. A listener
            // on a/b/c is instead given the part of the new a/b value that lies at c, as its whole
            // value.
            const Path& watched = session->listeners.at(id);
            Change seen = watched.Contains(change.path)
                              ? Change{change.path.Below(watched), change.value}
                              : Change{Path(), Find(change.value, watched.Below(change.path))};
            (session == author ? answer : others[session]).notices.push_back({id, std::move(seen)});
        }
    };

    for (const Change& change : changes)
    {
        const std::string_view text = change.path.Text();
        // Looks up each path above the changed one: for "a/b/" these are "" and "a/". The loop
        // ends only because a path's text closes with a slash.
        for (size_t length = 0; length < text.size(); length = text.find('/', length) + 1)
        {
            if (const auto above = _byPath.find(text.substr(0, length)); above != _byPath.end())
                notify(above->second, change);
        }
        // The map is sorted, so the changed path and all below it stand in one run. The closing
        // slash keeps "a/bc/" out of the run of "a/b/".
        for (auto below = _byPath.lower_bound(text); below != _byPath.end() && below->first.starts_with(text); ++below)
            notify(below->second, change);
    }

    // Delivery happens under the lock, so RemoveAll cannot finish for a session while a reply to
    // it is still on its way out.
    for (auto& [session, reply] : others)
        session->deliver(std::move(reply));
    // The author gets its answer even when no notice was added to it, and both travel in one
    // reply.
    if (author)
        author->deliver(std::move(answer));
}

Changes Listeners::Current(const std::function<Value(const Path&)>& read) const
{
    std::vector<Path> paths;
    {
        // The lock covers only the copying of paths, so `read` runs without it. A path with many
        // listeners is read once.
        std::lock_guard lock(_mutex);
        for (const auto& [text, entries] : _byPath)
        {
            const auto& [firstSession, firstId] = *entries.begin();
            paths.push_back(firstSession->listeners.at(firstId));
        }
    }
    Changes current;
    for (Path& path : paths)
    {
        Value value = read(path);
        current.push_back({std::move(path), std::move(value)});
    }
    return current;
}

void Listeners::PublishCurrent(const Changes& current) const
{
    std::lock_guard lock(_mutex);
    for (const auto& [path, value] : current)
    {
        const auto entries = _byPath.find(path.Text());
        // The last listener on this path may have gone since Current collected it.
        if (entries == _byPath.end())
            continue;
        for (const auto& [session, id] : entries->second)
            session->deliver({.notices = {{id, {Path(), value}}}});
    }
}

} // namespace tov::backend
