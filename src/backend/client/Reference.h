#pragma once

#include "backend/client/Error.h"
#include "backend/client/Snapshot.h"
#include "backend/common/Range.h"
#include "core/Ref.h"
#include "core/Task.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace tov::backend
{

class Link;
class Query;

// Written in place of a value, at any depth, this becomes the server's time in Unix milliseconds.
Value ServerTimestamp();

// Names one attached listener. Dropping the handle leaves the listener attached.
class Listener
{
public:
    Listener() = default;
    Listener(std::weak_ptr<Link> link, int64_t id) : _link(std::move(link)), _id(id) {}

    // The listener is never called again. Safe on an empty handle, twice, and from inside the listener.
    void Remove();
    explicit operator bool() const { return _id != 0; }

private:
    std::weak_ptr<Link> _link;
    int64_t _id = 0;
};

enum class ListenerKind
{
    Value,
    ChildAdded,
    ChildChanged,
    ChildRemoved
};

// A place in the database.
//
// Operations start at once, awaited or not, and apply and answer in the order issued, each as the user who was signed
// in at the call. Offline they wait. A refusal or a bad path fails the task with an Error.
//
// A write calls this client's own listeners BEFORE Set, Update, Remove or Add returns (or, when made inside a
// listener, as soon as that listener has returned). If the backend refuses it, they are called again with the old
// value.
class Reference
{
public:
    using Callback = std::function<void(const Snapshot&)>;

    // An empty reference: it tests false, and its operations fail.
    Reference() = default;
    Reference(std::weak_ptr<Link> link, std::string_view path);

    explicit operator bool() const { return !_link.expired(); }
    bool operator==(const Reference& other) const { return _path == other._path && bool(*this) == bool(other); }

    // Leading, trailing and doubled "/" are ignored.
    Reference Child(std::string_view path) const;
    // A child under a new key. Keys made this way sort by time.
    Reference Push() const;
    std::string Key() const;
    // From the root, without a leading "/".
    const std::string& FullPath() const { return _path; }

    Task<Snapshot> Get() const;
    Query OrderBy(std::string child) const;

    // Null deletes the node, and parents left empty vanish. Arrays are stored as maps with the keys 0, 1, 2...
    Task<void> Set(Value value) const;
    Task<void> Remove() const;
    // Writes all members of a map, or none. Each key is a path below this node.
    Task<void> Update(Value children) const;
    // The transaction: adds to a 32-bit integer (absent counts as 0) atomically, and yields the committed sum.
    Task<int> Add(int amount) const;

    // Each listener takes a function of (const Snapshot&), or such a method of `owner`, and lapses with `owner`, or
    // when the life given before it ends, which is no later than the owner's (a component's WhileEnabled).

    // The current value first (it may not exist), then every change.
    template <class Owner, class Function>
    Listener OnValue(Owner& owner, Function function) const
    {
        return OnValue(owner.Life(), owner, std::move(function));
    }
    template <class Owner, class Function>
    Listener OnValue(LifeId life, Owner& owner, Function function) const
    {
        return Listen(ListenerKind::Value, life, Bind(owner, std::move(function)));
    }

    // The existing children first, then each new one.
    template <class Owner, class Function>
    Listener OnChildAdded(Owner& owner, Function function) const
    {
        return OnChildAdded(owner.Life(), owner, std::move(function));
    }
    template <class Owner, class Function>
    Listener OnChildAdded(LifeId life, Owner& owner, Function function) const
    {
        return Listen(ListenerKind::ChildAdded, life, Bind(owner, std::move(function)));
    }

    // The whole child, whatever the depth of the change.
    template <class Owner, class Function>
    Listener OnChildChanged(Owner& owner, Function function) const
    {
        return OnChildChanged(owner.Life(), owner, std::move(function));
    }
    template <class Owner, class Function>
    Listener OnChildChanged(LifeId life, Owner& owner, Function function) const
    {
        return Listen(ListenerKind::ChildChanged, life, Bind(owner, std::move(function)));
    }

    // The child as it last was.
    template <class Owner, class Function>
    Listener OnChildRemoved(Owner& owner, Function function) const
    {
        return OnChildRemoved(owner.Life(), owner, std::move(function));
    }
    template <class Owner, class Function>
    Listener OnChildRemoved(LifeId life, Owner& owner, Function function) const
    {
        return Listen(ListenerKind::ChildRemoved, life, Bind(owner, std::move(function)));
    }

private:
    friend class Query;

    template <class Owner, class Function>
    static Callback Bind(Owner& owner, Function function)
    {
        if constexpr (std::is_member_function_pointer_v<Function>)
            return [&owner, function](const Snapshot& snapshot) { (owner.*function)(snapshot); };
        else
            return function;
    }

    Listener Listen(ListenerKind kind, LifeId life, Callback callback) const;

    std::weak_ptr<Link> _link;
    std::string _path;
};

// The children of a node, ascending by one of their own children and then by key:
// `board.OrderBy("score").EndAt(mine).Last(25).Get()`.
class Query
{
public:
    Query(Reference reference, Range range) : _reference(std::move(reference)), _range(std::move(range)) {}

    // Both bounds are included.
    Query StartAt(Value value) const;
    Query EndAt(Value value) const;
    Query First(int count) const;
    Query Last(int count) const;

    // The snapshot's Children() come in the query's order.
    Task<Snapshot> Get() const;

private:
    Reference _reference;
    Range _range;
};

} // namespace tov::backend
