// A player's record is kept below its size from an estimate that never falls below the record, whatever becomes of the
// writes that it has counted.

#include "backend/service/RecordQuota.h"
#include "backend/common/ServiceOptions.h"
#include "backend/store/SqliteStore.h"
#include "core/Files.h"

#include <gtest/gtest.h>

namespace tov::backend
{
namespace
{

class RecordQuotaTest : public testing::Test
{
protected:
    static ServiceOptions Limited()
    {
        ServiceOptions options;
        options.recordBytes = 64 << 10;
        return options;
    }

    // Whether the quota lets the values be written at their paths in Ana's record; committed when it does, unless
    // `undone`.
    bool Writes(const std::vector<std::pair<std::string, Value>>& values, bool undone = false)
    {
        Transaction world(_ledger);
        Changes changes;
        for (const auto& [path, value] : values)
            changes.push_back({Path::Parse("QVY_prod/Players/ana/" + path), value});
        try
        {
            _quota.Check(world, changes);
        }
        catch (const Error&)
        {
            return false;
        }
        world.Write(changes);
        if (!undone)
            world.Commit();
        return true;
    }

    TemporaryFolder _folder;
    Ledger _ledger{OpenSqliteStore(_folder.Path(), false)};
    RecordQuota _quota{Limited()};
};

// Near the limit a write is weighed exactly, and one that makes the record smaller may be undone after all.
TEST_F(RecordQuotaTest, AWriteThatShrankTheRecordAndIsUndoneLeavesItAsFullAsItWas)
{
    const std::string large(40 << 10, 'x'), smaller(30 << 10, 'y');
    ASSERT_TRUE(Writes({{"junk/a", large}}));
    ASSERT_TRUE(Writes({{"junk/a", Value()}, {"junk/c", smaller}}, true));
    EXPECT_FALSE(Writes({{"junk/b", smaller}})) << "the record still holds junk/a";
    // Done for good, it makes room.
    ASSERT_TRUE(Writes({{"junk/a", Value()}, {"junk/c", smaller}}));
    EXPECT_FALSE(Writes({{"junk/b", large}}));
    EXPECT_TRUE(Writes({{"junk/b", smaller}}));
}

} // namespace
} // namespace tov::backend
