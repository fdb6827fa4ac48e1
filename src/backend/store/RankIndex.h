#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <functional>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tov::backend
{

// The sort keys of every ranked node's children, in order and counted, so that how many children sort above a value
// costs the logarithm of the node's size and not the node. A store keeps it in step with its `ranks` table.
//
// The writing thread's changes are staged: they count at once for that thread (CountAfter), and only reach the
// committed order with Keep, which Undo spares. Other threads read the committed order alone (CountCommitted), beside
// the writer, and wait only while a commit is being taken in.
class RankIndex
{
public:
    // The writing thread's side.
    void Put(const std::string& node, const std::string& key, const std::string& sortKey);
    void Delete(const std::string& node, const std::string& key);
    // Every node whose text starts with `prefix`.
    void DeleteBelow(std::string_view prefix);
    // How many children of `node` sort after `sortKey`, the staged changes counted.
    int64_t CountAfter(const std::string& node, const std::string& sortKey) const;

    // The transaction's changes are committed, or rolled back.
    void Keep();
    void Undo() { _staged.clear(); }

    // From any thread: the same count in the committed order.
    int64_t CountCommitted(const std::string& node, const std::string& sortKey) const;

private:
    using Ordered = __gnu_pbds::tree<std::string, __gnu_pbds::null_type, std::less<>, __gnu_pbds::rb_tree_tag,
                                     __gnu_pbds::tree_order_statistics_node_update>;
    struct Node
    {
        Ordered order;
        std::unordered_map<std::string, Ordered::point_iterator> children;
    };
    // A node's changes in the running transaction: no sort key for a child that goes.
    struct Staged
    {
        // All the committed children are gone, and `children` is what the node holds now.
        bool isCleared = false;
        std::unordered_map<std::string, std::optional<std::string>> children;
    };

    int64_t CountIn(const std::string& node, const std::string& sortKey) const;
    void Set(const std::string& node, const std::string& key, const std::optional<std::string>& sortKey);

    // Only the writing thread changes it, under the lock.
    std::map<std::string, Node, std::less<>> _nodes;
    mutable std::shared_mutex _mutex;
    std::map<std::string, Staged, std::less<>> _staged;
};

} // namespace tov::backend
