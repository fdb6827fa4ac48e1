/*
 * Keeps trees in a normal form without null children or empty maps, so that writing null and
 * removing a node come to the same. Values are normalized first; placing them in a tree or in a
 * listener's copy then preserves the form by clearing parents that a removal leaves empty.
 * Timestamp placeholders pass through unchanged until they are resolved.
 */
#include "backend/common/Tree.h"

#include "backend/client/Error.h"
#include "core/Text.h"

#include <cmath>
#include <span>
#include <utility>

namespace tov::backend
{

namespace
{

// No real key holds a ".", so the placeholder cannot be mistaken for data.
constexpr const char* PlaceholderKey = ".server";

bool IsTimestampPlaceholder(const Value& value)
{
    // The comparison demands that the map hold nothing else. A map with further members is treated
    // as data, and its key then fails CheckKey.
    return value.Has(PlaceholderKey) && value == TimestampPlaceholder();
}

Value NormalizeScalar(const Value& value)
{
    if (value.IsText() && !text::IsValidUtf8(value.Text()))
        throw Error(ErrorCode::Invalid, "A text must be UTF-8.");
    if (!value.IsDouble())
        return value;
    if (!std::isfinite(value.AsDouble()))
        throw Error(ErrorCode::Invalid, "A number must be finite.");
    const std::optional<int64_t> whole = value.TryInt64();
    // A whole double such as 3.0 is stored as the integer 3, so that one number has one form.
    return whole ? Value(*whole) : value;
}

void Remove(Value& tree, std::span<const std::string_view> keys)
{
    if (keys.empty())
    {
        tree = Value();
        return;
    }
    // Tested first, because Edit would add the missing key.
    if (!tree.Has(keys.front()))
        return;
    Value& child = tree.Edit(keys.front());
    Remove(child, keys.subspan(1));
    // Emptied parents go on the way back up: removing "a/b/" from {"a": {"b": 1}} leaves null.
    if (child.IsNull())
        tree.Erase(keys.front());
    if (tree.Size() == 0)
        tree = Value();
}

} // namespace

Value Normalize(const Value& value, size_t depth)
{
    if (depth > Path::MaxDepth)
        throw Error(ErrorCode::Invalid, "The value is nested too deeply.");
    if (!value.IsMap() && !value.IsArray())
        return NormalizeScalar(value);
    // Must come before the children are checked, as the placeholder's own key is not a valid one.
    if (IsTimestampPlaceholder(value))
        return value;

    Value::Map children;
    const auto add = [&](const std::string& key, const Value& child) {
        Path::CheckKey(key);
        if (Value normal = Normalize(child, depth + 1); !normal.IsNull())
            children.emplace_hint(children.end(), key, std::move(normal));
    };
    // A list becomes a map by index, and its nulls leave gaps: ["x", null, "y"] gives the keys "0"
    // and "2".
    for (size_t index = 0; index < value.Items().size(); ++index)
        add(std::to_string(index), value[index]);
    for (const auto& [key, child] : value.Children())
        add(key, child);
    return children.empty() ? Value() : Value(std::move(children));
}

const Value& Find(const Value& tree, const Path& path)
{
    return tree.At(path.Text());
}

void Place(Value& tree, const Path& path, Value value)
{
    if (value.IsNull())
        Remove(tree, path.Keys());
    else
        tree.EditAt(path.Text()) = std::move(value);
}

// A change at or below `root` is placed at its relative path. One above replaces the whole copy
// with its part for `root`: with `root` at "a/b/", writing {"b": 1} to "a/" makes the copy 1.
// Others leave it alone.
void Mirror(Value& copy, const Path& root, const Change& change)
{
    if (root.Contains(change.path))
        Place(copy, change.path.Below(root), change.value);
    else if (change.path.Contains(root))
        copy = Find(change.value, root.Below(change.path));
}

// Each leaf pays for its full path, and maps cost nothing themselves. With 2 path bytes, {"a":
// "xy"} weighs 2 + 2 + 16 + 2 = 22.
size_t Weigh(const Value& value, size_t pathBytes)
{
    constexpr size_t LeafBytes = 16;
    if (!value.IsMap())
        return pathBytes + LeafBytes + (value.IsText() ? value.Text().size() : 0);
    size_t bytes = 0;
    for (const auto& [key, child] : value.Children())
        bytes += Weigh(child, pathBytes + key.size() + 1);
    return bytes;
}

Value TimestampPlaceholder()
{
    return Value::Map{{PlaceholderKey, "timestamp"}};
}

void ResolveTimestamps(Value& value, int64_t now)
{
    // The placeholder is itself a map, so it must be recognised before the branch that descends
    // into maps.
    if (IsTimestampPlaceholder(value))
    {
        value = now;
    }
    else if (value.IsMap())
    {
        for (auto& [key, child] : value.EditChildren())
            ResolveTimestamps(child, now);
    }
}

std::optional<int> Sum(const Value& current, int amount)
{
    const std::optional<int> held = current.IsNull() ? 0 : current.TryInt();
    // Added in 64 bits, so that 2147483647 + 1 is found out of range instead of overflowing. A
    // null counts as 0, and a value that is no int gives nullopt.
    if (!held || !std::in_range<int>(int64_t{*held} + amount))
        return std::nullopt;
    return *held + amount;
}

} // namespace tov::backend
