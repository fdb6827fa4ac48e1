/*
 * Turns nodes and paths into database references and guards the reads and writes made through
 * them. A bad path gives an empty reference, which a read answers with a finished task and no
 * request, and a write with a failed task. Reads of whole nodes can be started early through
 * ReadAhead; GetValueAsync then answers from them for any place at or below such a node before it
 * turns to the backend.
 */
#include "game/services/CloudDatabase.h"

#include "game/Game.h"
#include "game/services/Analytics.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
using backend::Reference;

bool HasForbiddenChar(std::string_view path)
{
    // The slash is not among them, since paths use it between their levels.
    return path.find_first_of(".#$[]") != std::string_view::npos;
}

// A place below a node that is being read ahead. When that read fails, the place is asked for on its own.
Task<Snapshot> ChildOf(Task<Snapshot> node, Reference place, std::string path)
{
    // Settled delivers a failure as an outcome to test, which leaves room for the separate read
    // below.
    const Outcome<Snapshot> whole = co_await node.Settled();
    if (!whole)
        co_return co_await place.Get();
    co_return whole->Child(path);
}

template <class T = void>
Task<T> Rejected()
{
    return Task<T>::Failed(std::invalid_argument("The database write was rejected before it was sent"));
}
} // namespace

Task<> CloudDatabase::Initialize()
{
    DB::BDD("Environment", GetDBFromDBNode(DatabaseNode::Environment).FullPath());
    // The result is dropped and a failure tolerated, so that analytics is set up even when this
    // read does not succeed.
    co_await GetValueAsync(DatabaseNode::Data, "Online").Settled();
    DB::BDD("Database initialized");

    platform::AnalyticsLog& analytics = platform::Platform::Get().Analytics();
    analytics.SetCollecting(true);
    analytics.SetUserProperty(AnalyticsParameters::DataBase, EnvironmentDBPath);
    DB::BDD("Storage and analytics initialized");
}

Reference CloudDatabase::GetDBFromDBNode(DatabaseNode node)
{
    const Reference root = Backend().GetDatabase().Root();
    const Reference environment = root.Child(EnvironmentDBPath);
    switch (node)
    {
    case DatabaseNode::Root: return root;
    case DatabaseNode::Environment: return environment;
    case DatabaseNode::Player:
        // Without a player id the path would end at "Players/", the parent of all players. The
        // empty reference makes later reads and writes stop before they reach it.
        return PlayerKeyId().empty() ? Reference() : environment.Child("Players/" + PlayerKeyId());
    case DatabaseNode::Matchmaker: return environment.Child("MatchMaker");
    case DatabaseNode::Communaute: return environment.Child("Communauté");
    case DatabaseNode::Challenges: return environment.Child("Challenges");
    case DatabaseNode::Data: return environment.Child("Data").Child(AppDataVersion).Child(AppDataEnv);
    case DatabaseNode::Feedbacks: return GetDBFromDBNode(DatabaseNode::Communaute).Child("Feedbacks");
    case DatabaseNode::UDID: return environment.Child("UDID/" + platform::Platform::Get().Device().id);
    case DatabaseNode::Language: return GetDBFromDBNode(DatabaseNode::Data).Child("Languages");
    case DatabaseNode::Test: break;
    }
    // Reached by Test, which has no place in the database.
    return {};
}

Reference CloudDatabase::Child(DatabaseNode node, std::string_view path)
{
    return Child(GetDBFromDBNode(node), path);
}

Reference CloudDatabase::Child(const Reference& origin, std::string_view path)
{
    // The origin is tested first, so a missing player is logged as a null origin whatever the
    // path. Each refused call logs one reason and falls through to the empty reference.
    if (!origin)
        log::Error("CloudDatabase.Child called on a null origin with path {}", path);
    else if (path.empty())
        log::Error("CloudDatabase.Child called with a null or empty path");
    else if (HasForbiddenChar(path))
        log::Error("CloudDatabase.Child called with a forbidden char {}", path);
    else
        return origin.Child(path);
    return {};
}

Task<Snapshot> CloudDatabase::GetValueAsync(DatabaseNode node, std::string_view path)
{
    return GetValueAsync(Child(node, path));
}

Task<Snapshot> CloudDatabase::GetValueAsync(const Reference& origin, std::string_view path)
{
    return GetValueAsync(Child(origin, path));
}

Task<Snapshot> CloudDatabase::GetValueAsync(const Reference& reference)
{
    if (!reference)
        return Task<Snapshot>::Done();
    // Without an instance nothing can have been read ahead, and the backend is asked directly.
    if (std::optional<Task<Snapshot>> known = Instance() ? Instance()->FromReadAhead(reference) : std::nullopt)
        return *std::move(known);
    return reference.Get();
}

void CloudDatabase::ReadAhead(const Reference& reference)
{
    if (!reference)
        return;
    const auto known = _readAhead.find(reference.FullPath());
    // A read that is pending or has succeeded is kept, so repeated calls send nothing. Only a
    // failed one is replaced.
    if (known != _readAhead.end() && !known->second.HasFailed())
        return;
    Task<Snapshot> read = reference.Get();
    // The places below it are then asked for one by one, and their own failures are heard.
    read.IgnoreFailure();
    _readAhead.insert_or_assign(reference.FullPath(), std::move(read));
}

void CloudDatabase::ForgetReadAhead()
{
    // Until this is called, the kept reads go on answering; the write methods do not touch them.
    _readAhead.clear();
}

std::optional<Task<Snapshot>> CloudDatabase::FromReadAhead(const Reference& reference) const
{
    const std::string& path = reference.FullPath();
    for (const auto& [node, read] : _readAhead)
    {
        // A failed read is passed over here, while one still pending is accepted: ChildOf waits
        // for it and falls back if it fails later.
        if (read.HasFailed() || !path.starts_with(node))
            continue;
        if (path.size() == node.size())
            return ChildOf(read, reference, "");
        // The slash shows that the match ends at a whole key. For the node "Players/1", the path
        // "Players/12/name" also starts with it but is refused, while "Players/1/name" gives the
        // child path "name".
        if (path[node.size()] == '/')
            return ChildOf(read, reference, path.substr(node.size() + 1));
    }
    return std::nullopt;
}

Task<> CloudDatabase::SetValueAsync(DatabaseNode node, std::string_view path, Value value)
{
    return SetValueAsync(Child(node, path), std::move(value));
}

Task<> CloudDatabase::SetValueAsync(const Reference& reference, Value value)
{
    // A refused write fails its task instead of finishing quietly, so whoever awaits it learns
    // that nothing was stored.
    return reference ? reference.Set(std::move(value)) : Rejected();
}

Task<> CloudDatabase::UpdateChildrenAsync(DatabaseNode node, std::string_view path, Value::Map children)
{
    return UpdateChildrenAsync(Child(node, path), std::move(children));
}

Task<> CloudDatabase::UpdateChildrenAsync(const Reference& reference, Value::Map children)
{
    if (!reference || children.empty())
        return Rejected();
    // The loop runs through all keys even after a bad one, so that each is logged. A single bad
    // key rejects the whole update, and no part of it is sent.
    bool keysAreSound = true;
    for (const auto& [key, child] : children)
    {
        if (!key.empty() && !HasForbiddenChar(key))
            continue;
        log::Error("CloudDatabase.UpdateChildrenAsync called with a forbidden char inside key {}",
                   key.empty() ? "Null or Empty" : key);
        keysAreSound = false;
    }
    return keysAreSound ? reference.Update(std::move(children)) : Rejected();
}

Task<int> CloudDatabase::TransactionAsync(DatabaseNode node, std::string_view path, int delta)
{
    return TransactionAsync(Child(node, path), delta);
}

Task<int> CloudDatabase::TransactionAsync(const Reference& reference, int delta)
{
    // The backend is given the difference, not a new total worked out here from an earlier read.
    return reference ? reference.Add(delta) : Rejected<int>();
}
} // namespace tov
