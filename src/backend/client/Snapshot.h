#pragma once

#include "core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tov::backend
{

// A node of the database as it was at one moment. Cheap to copy: a snapshot and its children share one tree.
class Snapshot
{
public:
    Snapshot() = default;
    // `order` lists the children as a query sorted them; without it they come in key order.
    Snapshot(std::string key, Value value, std::vector<std::string> order = {});

    // The last key of the node's path.
    const std::string& Key() const { return _key; }
    // Null when the node is absent. A node with children is always a map, even when its keys are numbers.
    const Value& GetValue() const;
    bool Exists() const;

    // `path` may go down several levels; a missing child is a snapshot that does not exist.
    Snapshot Child(std::string_view path) const;
    bool HasChild(std::string_view path) const { return Child(path).Exists(); }
    std::vector<Snapshot> Children() const;
    size_t ChildCount() const;

private:
    Snapshot Part(std::string key, const Value& value) const;

    std::string _key;
    std::shared_ptr<const Value> _value;
    std::vector<std::string> _order;
};

} // namespace tov::backend
