/*
 * Maps the tree onto rows of leaves and ranks, leaving the row access to a derived store. Apply
 * replaces leaves first and then brings the ranks in step, both in the table and in the index.
 * KeepRanks or UndoRanks must follow at the end of the transaction, while LoadRanks and
 * FollowRanks keep their own index changes.
 */
#include "backend/store/TableStore.h"

#include "backend/store/Ranking.h"

namespace tov::backend
{

Value TableStore::Read(const Path& path)
{
    Value tree;
    size_t bytes = 0;
    ForEachLeaf(path, [&](std::string_view leaf, Value value) {
        bytes += Weigh(value, leaf.size());
        if (bytes > MaxReadBytes)
            throw Error(ErrorCode::TooLarge, "The node is too large to read at once.");
        // The leaf's path is cut to the part below `path`, so the result is rooted at the node
        // asked for.
        tree.EditAt(leaf.substr(path.Text().size())) = std::move(value);
    });
    return tree;
}

std::vector<std::string> TableStore::Keys(const Path& path, std::string_view after, size_t limit)
{
    const std::string& prefix = path.Text();
    const auto past = [&](std::string_view key) { return End(prefix + std::string(key) + '/'); };
    std::vector<std::string> keys;
    // Each round jumps past the whole subtree of the last key, so a child costs one lookup however
    // many leaves it has. With "a/b/c/" and "a/d/" below "a/", the first round gives "b", and the
    // next starts after everything under "a/b/" and gives "d".
    for (std::string from = after.empty() ? prefix : past(after); keys.size() < limit; from = past(keys.back()))
    {
        const std::string leaf = NextLeaf(from, End(prefix));
        if (leaf.empty())
            break;
        const std::string_view below = std::string_view(leaf).substr(prefix.size());
        keys.emplace_back(below.substr(0, below.find('/')));
    }
    return keys;
}

void TableStore::Apply(const Changes& changes)
{
    for (const Change& change : changes)
    {
        Replace(change.path, change.value);
        // Must follow Replace, because Rerank may read the child back from the leaves.
        Rerank(change.path, change.value);
    }
}

int64_t TableStore::CountAbove(const Path& path, const Value& value)
{
    const std::string bound = LastSortKey(value);
    return _readsCommitted ? _index->CountCommitted(path.Text(), bound) : _index->CountAfter(path.Text(), bound);
}

void TableStore::LoadRanks()
{
    _index->DeleteBelow("");
    LoadRanks("");
    _index->Keep();
}

void TableStore::LoadRanks(const std::string& prefix)
{
    ForEachRank(prefix, [this](std::string_view node, std::string_view key, std::string_view sortKey) {
        _index->Put(std::string(node), std::string(key), std::string(sortKey));
    });
}

void TableStore::FollowRanks(const Changes& changes)
{
    for (const Change& change : changes)
    {
        const std::optional<Path> node = RankedAncestor(change.path);
        // A change inside one child touches that child's rank alone; a change at or above a ranked
        // node reloads all ranks below it.
        if (node && *node != change.path)
        {
            const std::string key(change.path.Prefix(node->Depth() + 1).Key());
            if (const std::optional<std::string> sortKey = SortKeyOf(*node, key))
                _index->Put(node->Text(), key, *sortKey);
            else
                _index->Delete(node->Text(), key);
        }
        else if (node || IsAboveRanked(change.path))
        {
            _index->DeleteBelow(change.path.Text());
            LoadRanks(change.path.Text());
        }
    }
    _index->Keep();
}

void TableStore::Rerank(const Path& path, const Value& value)
{
    const std::optional<Path> node = RankedAncestor(path);
    if (node && *node != path)
    {
        const Path child = path.Prefix(node->Depth() + 1);
        // The change may lie deeper than the child, so its value alone need not hold what the
        // child is ranked by.
        Rank(*node, std::string(child.Key()), Read(child));
    }
    else if (node || IsAboveRanked(path))
    {
        // The old ranks go first, since children that the new value lacks would otherwise stay
        // ranked.
        DeleteRanks(path);
        _index->DeleteBelow(path.Text());
        RankAllBelow(path, value);
    }
}

void TableStore::RankAllBelow(const Path& path, const Value& value)
{
    const bool ranked = IsRanked(path);
    if (!ranked && !IsAboveRanked(path))
        return;
    for (const auto& [key, child] : value.Children())
    {
        if (ranked)
            Rank(path, key, child);
        else
            RankAllBelow(path / key, child);
    }
}

void TableStore::Rank(const Path& node, const std::string& key, const Value& child)
{
    if (child.IsNull())
    {
        DeleteRank(node, key);
        _index->Delete(node.Text(), key);
        return;
    }
    std::string sortKey = SortKey(child[RankingChild], key);
    PutRank(node, key, sortKey);
    _index->Put(node.Text(), key, sortKey);
}

} // namespace tov::backend
