#include "backend/store/RankIndex.h"

#include <ranges>

namespace tov::backend
{

void RankIndex::Put(const std::string& node, const std::string& key, const std::string& sortKey)
{
    Set(node, key, sortKey);
}

void RankIndex::Delete(const std::string& node, const std::string& key)
{
    Set(node, key, std::nullopt);
}

void RankIndex::DeleteBelow(std::string_view prefix)
{
    for (auto at = _nodes.lower_bound(prefix); at != _nodes.end() && at->first.starts_with(prefix);)
    {
        for (const auto& [key, sortKey] : at->second.children)
            _undo.push_back({at->first, key, *sortKey});
        at = _nodes.erase(at);
    }
}

int64_t RankIndex::CountAfter(const std::string& node, const std::string& sortKey) const
{
    const auto found = _nodes.find(node);
    if (found == _nodes.end())
        return 0;
    const Ordered& order = found->second.order;
    // Every sort key ends in its child's key, so none is the bound itself.
    return static_cast<int64_t>(order.size() - order.order_of_key(sortKey));
}

void RankIndex::Undo()
{
    std::vector<Replaced> undo = std::exchange(_undo, {});
    for (const Replaced& replaced : std::views::reverse(undo))
        Set(replaced.node, replaced.key, replaced.sortKey);
    _undo.clear();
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
    std::optional<std::string> previous;
    if (child != ranked.children.end())
    {
        previous = *child->second;
        if (previous == sortKey)
            return;
        ranked.order.erase(child->second);
        ranked.children.erase(child);
    }
    _undo.push_back({node, key, std::move(previous)});
    if (sortKey)
        ranked.children.emplace(key, ranked.order.insert(*sortKey).first);
    else if (ranked.children.empty())
        _nodes.erase(found);
}

} // namespace tov::backend
