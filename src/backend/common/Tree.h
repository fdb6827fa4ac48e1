#pragma once

#include "backend/common/Path.h"
#include "core/Value.h"

#include <vector>

namespace tov::backend
{

// One node replaced. Null deletes it.
struct Change
{
    Path path;
    Value value;
};

// Changes that happen together or not at all.
using Changes = std::vector<Change>;

// The value as the database keeps it: arrays become maps, whole numbers integers, and nulls and empty maps vanish.
// Throws Error for a bad key, text that is not UTF-8, a number that is not finite, or a tree too deep to hang at
// `depth`.
Value Normalize(const Value& value, size_t depth);

// The node at `path` below `tree`, or null.
const Value& Find(const Value& tree, const Path& path);
// Replaces the node at `path` below `tree` with a normalized value.
void Place(Value& tree, const Path& path, Value value);
// Carries a change over to a copy of the node at `root`.
void Mirror(Value& copy, const Path& root, const Change& change);

// Roughly the bytes that the value takes to store at a path of `pathBytes`.
size_t Weigh(const Value& value, size_t pathBytes);

Value TimestampPlaceholder();
void ResolveTimestamps(Value& value, int64_t now);

// The sum that the integer transaction stores. Nothing unless both `current` and the sum are 32-bit integers.
std::optional<int> Sum(const Value& current, int amount);

} // namespace tov::backend
