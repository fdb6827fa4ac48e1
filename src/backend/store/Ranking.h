#pragma once

#include "backend/common/Range.h"
#include "backend/common/Tree.h"

#include <optional>

namespace tov::backend
{

// The leaderboards are the ranked nodes: a store keeps their children indexed by this child. Any other ordered query
// reads its whole node.
inline constexpr const char* RankingChild = "score";

// The ranked node that is `path` or lies above it.
std::optional<Path> RankedAncestor(const Path& path);
bool IsRanked(const Path& path);
// Whether there can be ranked nodes below `path`.
bool IsAboveRanked(const Path& path);

// Bytes that sort as a query does: by value (null, false, true, numbers, texts, maps), then in key order.
std::string SortKey(const Value& value, std::string_view key);
// Every sort key in a range is from its first to its last.
std::string FirstSortKey(const Value& startAt);
std::string LastSortKey(const Value& endAt);

// Runs a query on a node that has been read.
std::vector<std::string> SelectKeys(const Value& node, const Range& range);

} // namespace tov::backend
