/*
 * Counts the children of a node that sort at or above a bound, from one order-statistics tree per
 * node overlaid with the running transaction's changes. Put, Delete and DeleteBelow write to the
 * overlay alone. Keep applies it to the trees through Set under the exclusive lock, while
 * CountCommitted reads them under the shared one.
 */
#include "backend/store/RankIndex.h"

#include <mutex>

namespace tov::backend
{

void RankIndex::Put(const std::string& node, const std::string& key, const std::string& sortKey)
{
    _staged[node].children.insert_or_assign(key, sortKey);
}

void RankIndex::Delete(const std::string& node, const std::string& key)
{
    _staged[node].children.insert_or_assign(key, std::nullopt);
}

void RankIndex::DeleteBelow(std::string_view prefix)
{
    // Texts with a common prefix lie side by side in the map, so the scan stops at the first
    // without it. The new entry also drops what was staged for the node before.
    for (auto at = _staged.lower_bound(prefix); at != _staged.end() && at->first.starts_with(prefix); ++at)
        at->second = {.isCleared = true};
    for (auto at = _nodes.lower_bound(prefix); at != _nodes.end() && at->first.starts_with(prefix); ++at)
        _staged[at->first] = {.isCleared = true};
}

int64_t RankIndex::CountAfter(const std::string& node, const std::string& sortKey) const
{
    // No lock is needed here, since only this thread changes `_nodes`.
    const auto staged = _staged.find(node);
    if (staged == _staged.end())
        return CountIn(node, sortKey);
    const bool isCleared = staged->second.isCleared;
    const auto committed = _nodes.find(node);
    int64_t count = isCleared ? 0 : CountIn(node, sortKey);
    for (const auto& [key, changed] : staged->second.children)
    {
        // A staged child replaces its committed sort key, so that one is taken off first: with 5
        // counted and one of them moved below the bound, 5 - 1 + 0 = 4.
        if (!isCleared && committed != _nodes.end())
        {
            const auto child = committed->second.children.find(key);
            if (child != committed->second.children.end() && *child->second >= sortKey)
                --count;
        }
        if (changed && *changed >= sortKey)
            ++count;
    }
    return count;
}

int64_t RankIndex::CountCommitted(const std::string& node, const std::string& sortKey) const
{
    const std::shared_lock lock(_mutex);
    return CountIn(node, sortKey);
}

int64_t RankIndex::CountIn(const std::string& node, const std::string& sortKey) const
{
    const auto found = _nodes.find(node);
    if (found == _nodes.end())
        return 0;
    // order_of_key gives the number of keys below the bound: of 5 keys with 3 below, 2 are left.
    const Ordered& order = found->second.order;
    // Every sort key ends in its child's key, so none is the bound itself.
    return static_cast<int64_t>(order.size() - order.order_of_key(sortKey));
}

void RankIndex::Keep()
{
    if (_staged.empty())
        return;
    const std::unique_lock lock(_mutex);
    for (const auto& [node, staged] : _staged)
    {
        // This goes first, since a cleared node's staged children are all it holds afterwards.
        if (staged.isCleared)
            _nodes.erase(node);
        for (const auto& [key, sortKey] : staged.children)
            Set(node, key, sortKey);
    }
    _staged.clear();
}

void RankIndex::Set(const std::string& node, const std::string& key, const std::optional<std::string>& sortKey)
{
    auto found = _nodes.find(node);
    if (found == _nodes.end())
    {
        if (!sortKey)
            return;
        found = _nodes.try_emplace(node).first;
    }
    Node& ranked = found->second;
    const auto child = ranked.children.find(key);
    if (child != ranked.children.end())
    {
        if (*child->second == sortKey)
            return;
        // The tree's entry goes first, while the map still holds the iterator to it.
        ranked.order.erase(child->second);
        ranked.children.erase(child);
    }
    if (sortKey)
        ranked.children.emplace(key, ranked.order.insert(*sortKey).first);
    else if (ranked.children.empty())
        _nodes.erase(found);
}

} // namespace tov::backend
