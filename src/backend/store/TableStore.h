#pragma once

#include "backend/store/RankIndex.h"
#include "backend/store/Store.h"

namespace tov::backend
{

// The tree as two tables, whatever database holds them. `leaves` has a row for each value that is no map, under the
// text of its path, so that a subtree is one range of rows. `ranks` has a row for each child of a ranked node, and the
// store keeps them counted in memory too (RankIndex), so that a rank costs no scan of its node.
class TableStore : public Store
{
public:
    using LeafVisitor = std::function<void(std::string_view path, Value value)>;
    using RankVisitor = std::function<void(std::string_view node, std::string_view key, std::string_view sortKey)>;

    // Sorts after every text that starts with `prefix`: no UTF-8 holds this byte.
    static std::string End(const std::string& prefix) { return prefix + '\xff'; }

    TableStore() : _index(std::make_shared<RankIndex>()) {}

    Value Read(const Path& path) final;
    std::vector<std::string> Keys(const Path& path, std::string_view after, size_t limit) final;
    void Apply(const Changes& changes) override;
    int64_t CountAbove(const Path& path, const Value& value) override;

protected:
    // A store for another thread, which counts ranks in the order that the writer who shares `index` has committed.
    explicit TableStore(std::shared_ptr<RankIndex> index) : _index(std::move(index)), _readsCommitted(true) {}
    const std::shared_ptr<RankIndex>& SharedRanks() const { return _index; }

    virtual void ForEachLeaf(const Path& below, const LeafVisitor& visit) = 0;
    // The first path between the two, neither included. Empty when there is none.
    virtual std::string NextLeaf(const std::string& after, const std::string& before) = 0;
    // Removes the leaves at and below `path` and, unless `value` is null, one above it; then stores the value's.
    virtual void Replace(const Path& path, const Value& value) = 0;

    virtual void PutRank(const Path& node, const std::string& key, const std::string& sortKey) = 0;
    virtual void DeleteRank(const Path& node, const std::string& key) = 0;
    virtual void DeleteRanks(const Path& below) = 0;
    // The rows of `ranks` whose node starts with `prefix`.
    virtual void ForEachRank(const std::string& prefix, const RankVisitor& visit) = 0;
    // The sort key of the row of `ranks` of that child, or nothing where there is none.
    virtual std::optional<std::string> SortKeyOf(const Path& node, const std::string& key) = 0;

    // Reads the whole of `ranks` into the index. Once the store is open, and whenever it may have missed changes.
    void LoadRanks();
    // Brings the index in step with `ranks` for changes that another server has committed.
    void FollowRanks(const Changes& changes);
    // Whenever the transaction ends.
    void KeepRanks() { _index->Keep(); }
    void UndoRanks() { _index->Undo(); }

private:
    void LoadRanks(const std::string& prefix);

    void Rerank(const Path& path, const Value& value);
    void RankAllBelow(const Path& path, const Value& value);
    void Rank(const Path& node, const std::string& key, const Value& child);

    // Shared with the readers, which only count in it.
    std::shared_ptr<RankIndex> _index;
    bool _readsCommitted = false;
};

} // namespace tov::backend
