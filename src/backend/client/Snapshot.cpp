/*
 * Gives read access to an immutable tree of values that a snapshot shares with the snapshots of
 * its children.
 */
#include "backend/client/Snapshot.h"

#include "core/Text.h"

namespace tov::backend
{

Snapshot::Snapshot(std::string key, Value value, std::vector<std::string> order)
    : _key(std::move(key)), _value(std::make_shared<const Value>(std::move(value))), _order(std::move(order))
{
}

const Value& Snapshot::GetValue() const
{
    // Static, because the reference returned must outlive the call.
    static const Value absent;
    return _value ? *_value : absent;
}

bool Snapshot::Exists() const
{
    return GetValue().Exists();
}

Snapshot Snapshot::Child(std::string_view path) const
{
    const std::vector<std::string> keys = text::Split(path, '/', text::Empty::Skip);
    // A path without keys gives this snapshot itself, order included. Children carry no order of
    // their own.
    return keys.empty() ? *this : Part(keys.back(), GetValue().At(path));
}

std::vector<Snapshot> Snapshot::Children() const
{
    std::vector<Snapshot> children;
    children.reserve(ChildCount());
    for (const std::string& key : _order)
        children.push_back(Part(key, GetValue()[key]));
    if (_order.empty())
    {
        for (const auto& [key, child] : GetValue().Children())
            children.push_back(Part(key, child));
    }
    return children;
}

size_t Snapshot::ChildCount() const
{
    return GetValue().Size();
}

Snapshot Snapshot::Part(std::string key, const Value& value) const
{
    Snapshot part;
    part._key = std::move(key);
    // Shares ownership of the whole tree but points at one node in it, so a child keeps its
    // parent's tree alive without a copy. `value` must therefore lie in that tree or live as long
    // as the program.
    part._value = std::shared_ptr<const Value>(_value, &value);
    return part;
}

} // namespace tov::backend
