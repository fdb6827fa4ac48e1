#pragma once

#include "backend/store/Store.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tov::backend
{

// What one client's latest writes, made as one account, came to. It is committed along with them, so a write that is
// sent again, after a lost answer or a crash, is answered from here and not applied twice.
struct Receipt
{
    int64_t updatedAt = 0;
    // The id of the last write applied. One up to here that is not in `results` was refused.
    int64_t last = 0;
    // The applied writes whose answer the client may not have had, with the sum of those that add.
    std::map<int64_t, int64_t> results;
};

// The receipts of the clients that are writing: kept in memory, and stored once per transaction. A receipt belongs to
// the account and the client id that wrote it together, so that an account that sends another's client id reads,
// blocks and spoils none of that client's receipts. `uid` is empty for a client that has not signed in.
//
// A receipt matters only while its client runs, and each run of a game is a client of its own. An account keeps at
// most a few: the first write of one more client ends the receipt that the account wrote least recently, so that no
// account can fill the disk with receipts of made-up clients.
class Receipts
{
public:
    explicit Receipts(Store& store) : _store(store) {}

    // 0 for no limit.
    void KeepPerAccount(size_t most) { _perAccount = most; }

    const Receipt& Of(const std::string& uid, const std::string& client);
    // The id of the client's last write as the account that the store holds, 0 for none, whatever this server keeps
    // in memory.
    int64_t StoredLast(const std::string& uid, const std::string& client);
    // `answered` is the id up to which the client has had its answers.
    void Record(const std::string& uid, const std::string& client, int64_t id, int64_t result, int64_t answered,
                int64_t now);
    void Save();
    // For when the store may differ from memory: after a rollback, or where another server applied `changes`.
    void Forget();
    void Forget(const Changes& changes);

    // Looks at the next few receipts after `cursor`, deletes the long unused, and yields the cursor to go on from.
    std::string Sweep(const std::string& cursor, int64_t now);

private:
    struct Kept
    {
        Receipt receipt;
        // Where it is stored.
        Path path;
        bool isChanged = false;
        // Not yet stored where the account's receipts are counted.
        bool isNew = false;
    };

    Kept& Load(const std::string& uid, const std::string& client);
    // The receipt stored for the pair, or else where it was stored before an account's receipts came together, or
    // else the one stored for the client alone before receipts had owners. `isFiled` tells the first.
    std::optional<Receipt> Stored(const std::string& uid, const std::string& client, bool& isFiled);
    // When the stored receipt, or the one in memory, was last written.
    int64_t UpdatedAt(const std::string& key);
    // Ends the account's receipts that were written least recently, until there is room for the one at `key`.
    void MakeRoom(const std::string& uid, const std::string& key);
    // `owned` for the folder whose receipts this keeps in memory.
    std::string SweepFolder(const Path& folder, bool owned, const std::string& cursor, int64_t now);

    Store& _store;
    size_t _perAccount = 0;
    // By the key under which each is stored. Their addresses stay the same as the map grows.
    std::unordered_map<std::string, Kept> _receipts;
    // The key of each account and client id, as "<uid>\n<client>".
    std::unordered_map<std::string, std::string> _keys;
    std::string _pair;
    std::vector<Kept*> _changed;
};

} // namespace tov::backend
