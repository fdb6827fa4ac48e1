/*
 * Turns calls on references and queries into requests for the client's Link, and its replies into
 * the results of tasks. Reads pass through RunRead and writes through RunWrite, and both end in
 * Run, which Add uses directly. The request is built and checked inside Run, so a bad path or
 * value fails the task instead of throwing at the caller. References, listeners and queries hold
 * the Link weakly, so they may outlive the client.
 */
#include "backend/client/Reference.h"

#include "backend/client/Database.h"
#include "backend/client/Link.h"
#include "core/Log.h"
#include "core/Text.h"

namespace tov::backend
{

namespace
{

Error NoClient()
{
    return Error(ErrorCode::Invalid, "The reference is empty, or its client is gone.");
}

// Issues the request that `make` builds, and ends the task with what `read` makes of the reply.
template <class T, class Make, class Read>
Task<T> Run(const std::weak_ptr<Link>& weakLink, Make make, Read read)
{
    // Shared by this call and the reply's callback, which may run long after Run has returned. An
    // Error thrown by `make` or Issue reaches the task by the catch below.
    const TaskSource<T> source;
    try
    {
        const std::shared_ptr<Link> link = weakLink.lock();
        if (!link)
            throw NoClient();
        link->Issue(make(), [source, read](Reply reply) {
            if (reply.error)
                source.Fail(*reply.error);
            else
                source.Complete(read(std::move(reply)));
        });
    }
    catch (const Error& error)
    {
        source.Fail(error);
    }
    return source.GetTask();
}

template <class MakeChanges>
Task<void> RunWrite(const std::weak_ptr<Link>& link, MakeChanges makeChanges)
{
    // Captures by reference, which holds because Run calls `make` before it returns, and never
    // later.
    const auto make = [&] {
        Request request{.operation = Operation::Write, .changes = makeChanges()};
        // Checked before the write is issued, so a refused one never shows in the listeners.
        CheckWrite(request.changes);
        return request;
    };
    return Run<void>(link, make, [](const Reply&) { return std::monostate(); });
}

Task<Snapshot> RunRead(const std::weak_ptr<Link>& link, const Reference& reference, std::optional<Range> range)
{
    const auto make = [&] {
        if (range)
            CheckRange(*range);
        return Request{.operation = Operation::Get, .path = Path::Parse(reference.FullPath()), .range = range};
    };
    // The key is copied into the callback, since the reference may be gone when the reply comes.
    return Run<Snapshot>(link, make, [key = reference.Key()](Reply reply) {
        return Snapshot(key, std::move(reply.value), std::move(reply.order));
    });
}

} // namespace

Value ServerTimestamp()
{
    return TimestampPlaceholder();
}

void Listener::Remove()
{
    // Ids are counted from 1, so an empty or already used handle passes 0, which names no
    // listener.
    const int64_t id = std::exchange(_id, 0);
    if (const std::shared_ptr<Link> link = _link.lock())
        link->Unlisten(id);
}

// Rebuilds the path from its non-empty parts, so "/a//b/" becomes "a/b". Equality and the
// comparison with the clock offset's path work on this text and rely on the one form.
Reference::Reference(std::weak_ptr<Link> link, std::string_view path)
    : _link(std::move(link)), _path(text::Join(text::Split(path, '/', text::Empty::Skip), "/"))
{
}

Reference Reference::Child(std::string_view path) const
{
    // At the root this makes "/x", whose leading slash the constructor drops.
    return {_link, _path + '/' + std::string(path)};
}

Reference Reference::Push() const
{
    const std::shared_ptr<Link> link = _link.lock();
    return link ? Child(link->NewPushKey()) : Reference();
}

std::string Reference::Key() const
{
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so "board" is its own key. The
    // root's key is empty.
    return _path.substr(_path.rfind('/') + 1);
}

Task<Snapshot> Reference::Get() const
{
    // Answered from what the link already knows, with no request. With the link gone it falls
    // through to RunRead, which fails the task.
    if (const std::shared_ptr<Link> link = _link.lock(); link && _path == Database::ClockOffsetPath)
        return Task<Snapshot>::Done(Snapshot(Key(), link->ClockOffset()));
    return RunRead(_link, *this, std::nullopt);
}

Query Reference::OrderBy(std::string child) const
{
    return {*this, {std::move(child)}};
}

Task<void> Reference::Set(Value value) const
{
    // Moves the value out, so this may run only once, as Run does.
    return RunWrite(_link, [&] { return Changes{{Path::Parse(_path), std::move(value)}}; });
}

Task<void> Reference::Remove() const
{
    return Set(Value());
}

Task<void> Reference::Update(Value children) const
{
    return RunWrite(_link, [&] {
        if (!children.IsMap())
            throw Error(ErrorCode::Invalid, "An update takes a map.");
        const Path path = Path::Parse(_path);
        Changes changes;
        for (auto& [key, child] : children.EditChildren())
        {
            // A key may go down several levels: "a/b" in an update of "x" writes x/a/b.
            changes.push_back({path / Path::Parse(key), std::move(child)});
            // A key that adds nothing to the path would replace the whole node instead of one
            // member.
            if (changes.back().path == path)
                throw Error(ErrorCode::Invalid, "An update's key may not be empty.");
        }
        return changes;
    });
}

Task<int> Reference::Add(int amount) const
{
    const auto make = [&] {
        return Request{.operation = Operation::Add, .path = Path::Parse(_path), .amount = amount};
    };
    return Run<int>(_link, make, [](const Reply& reply) { return reply.value.AsInt(); });
}

Listener Reference::Listen(ListenerKind kind, LifeId life, Callback callback) const
{
    try
    {
        const std::shared_ptr<Link> link = _link.lock();
        if (!link)
            throw NoClient();
        // The clock offset is listened to under the link's own path for it, while the snapshots
        // keep the key of the public path.
        const Path path = _path == Database::ClockOffsetPath ? Link::ClockOffsetPath() : Path::Parse(_path);
        return {_link, link->Listen({path, Key(), kind, life, std::move(callback)})};
    }
    catch (const Error& error)
    {
        // There is no task to fail here, so the error goes to the log and the caller gets a handle
        // that tests false.
        log::Error("Cannot listen to /{}: {}", _path, error.what());
        return {};
    }
}

Query Query::StartAt(Value value) const
{
    // Works on a copy, as the other builders do, so one query can be the base of several.
    Query query = *this;
    query._range.startAt = std::move(value);
    return query;
}

Query Query::EndAt(Value value) const
{
    Query query = *this;
    query._range.endAt = std::move(value);
    return query;
}

Query Query::First(int count) const
{
    Query query = *this;
    // A negative count becomes a limit of 0, not an absent limit.
    query._range.limit = std::max(count, 0);
    query._range.fromEnd = false;
    return query;
}

Query Query::Last(int count) const
{
    // First sets the limit and clears `fromEnd`, so the flag must be set after it. The later call
    // wins: First(10).Last(3) leaves a limit of 3 from the end.
    Query query = First(count);
    query._range.fromEnd = true;
    return query;
}

Task<Snapshot> Query::Get() const
{
    return RunRead(_reference._link, _reference, _range);
}

} // namespace tov::backend
