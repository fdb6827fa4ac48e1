#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tov::backend
{

// The sort keys of every ranked node's children, in order and counted, so that how many children sort above a value
// costs the logarithm of the node's size and not the node. A store keeps it in step with its `ranks` table: the changes
// of the running transaction count at once, and Undo takes them back when it is rolled back.
class RankIndex
{
public:
    void Put(const std::string& node, const std::string& key, const std::string& sortKey);
    void Delete(const std::string& node, const std::string& key);
    // Every node whose text starts with `prefix`.
    void DeleteBelow(std::string_view prefix);
    // How many children of `node` sort after `sortKey`.
    int64_t CountAfter(const std::string& node, const std::string& sortKey) const;

    // The transaction's changes are committed, or rolled back.
    void Keep() { _undo.clear(); }
    void Undo();

private:
    using Ordered = __gnu_pbds::tree<std::string, __gnu_pbds::null_type, std::less<>, __gnu_pbds::rb_tree_tag,
                                     __gnu_pbds::tree_order_statistics_node_update>;
    struct Node
    {
        Ordered order;
        std::unordered_map<std::string, Ordered::point_iterator> children;
    };
    // What a change replaced: no sort key where there was no child.
    struct Replaced
    {
        std::string node;
        std::string key;
        std::optional<std::string> sortKey;
    };

    void Set(const std::string& node, const std::string& key, const std::optional<std::string>& sortKey);

    std::map<std::string, Node, std::less<>> _nodes;
    std::vector<Replaced> _undo;
};

} // namespace tov::backend
