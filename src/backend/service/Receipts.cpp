#include "backend/service/Receipts.h"

#include "backend/common/Crypto.h"
#include "backend/common/Protocol.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace tov::backend
{

namespace
{

constexpr int64_t KeptMilliseconds = 30LL * 24 * 3600 * 1000;
constexpr size_t SweptAtOnce = 1000;
constexpr size_t MaxInMemory = 50'000;

// One receipt for each account and client id, under a digest of the account, "_" and a digest of the two, so that the
// receipts of one account follow each other in the folder's order, past the account's digest alone.
Path Folder()
{
    return Path::System() / "clientReceipts";
}

// Where receipts were kept by client id alone. They are read for any account that writes as that client, so that a
// write made before receipts had owners is still not applied twice, and are never written again: the sweep ends them.
Path OwnerlessFolder()
{
    return Path::System() / "receipts";
}

// A sweep's cursor in the ownerless folder starts with a character that no key holds.
constexpr char OwnerlessCursor = '/';

std::string OwnerPrefix(const std::string& uid)
{
    return Digest(uid);
}

// Where a receipt was kept before an account's receipts came together. It is read for its client, is never written
// again, and the sweep ends it.
std::string LooseKeyOf(const std::string& uid, const std::string& client)
{
    // Neither a uid nor a client id holds a control character, so the pair is read one way only.
    return Digest(uid + '\n' + client);
}

std::string KeyOf(const std::string& uid, const std::string& client)
{
    // A digest's characters may sort before the "/" that ends the account's digest as a path; "_" sorts after it.
    return OwnerPrefix(uid) + '_' + LooseKeyOf(uid, client);
}

bool IsLooseKey(std::string_view key)
{
    static const size_t filed = KeyOf("", "").size();
    return key.size() < filed;
}

// A receipt is a single text of numbers, so that it costs a write one row: "updatedAt last id result id result ...".
std::string Format(const Receipt& receipt)
{
    std::string text;
    text.reserve(48 + 40 * receipt.results.size());
    const auto put = [&text](int64_t number) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        if (!text.empty())
            text += ' ';
        text.append(digits, static_cast<size_t>(end - digits));
    };
    put(receipt.updatedAt);
    put(receipt.last);
    for (const auto& [id, result] : receipt.results)
    {
        put(id);
        put(result);
    }
    return text;
}

int64_t TakeNumber(std::string_view& text)
{
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc())
        throw Error(ErrorCode::Storage, "A client's receipt is damaged.");
    text.remove_prefix(std::min(text.size(), static_cast<size_t>(end - text.data()) + 1));
    return number;
}

Receipt Parse(std::string_view text)
{
    Receipt receipt;
    receipt.updatedAt = TakeNumber(text);
    receipt.last = TakeNumber(text);
    while (!text.empty())
    {
        const int64_t id = TakeNumber(text);
        receipt.results[id] = TakeNumber(text);
    }
    return receipt;
}

} // namespace

std::optional<Receipt> Receipts::Stored(const std::string& uid, const std::string& client, bool& isFiled)
{
    isFiled = false;
    if (const Value stored = _store.Read(Folder() / KeyOf(uid, client)); !stored.IsNull())
    {
        isFiled = true;
        return Parse(stored.AsText());
    }
    if (const Value loose = _store.Read(Folder() / LooseKeyOf(uid, client)); !loose.IsNull())
        return Parse(loose.AsText());
    if (const Value ownerless = _store.Read(OwnerlessFolder() / client); !ownerless.IsNull())
        return Parse(ownerless.AsText());
    return std::nullopt;
}

Receipts::Kept& Receipts::Load(const std::string& uid, const std::string& client)
{
    // The digest costs more than the rest of the lookup, so each pair's is kept. The pair is put together in a text
    // that stays, so that a lookup allocates nothing.
    _pair.assign(uid).append(1, '\n').append(client);
    auto digest = _keys.find(_pair);
    if (digest == _keys.end())
    {
        if (_keys.size() >= MaxInMemory)
            _keys.clear();
        digest = _keys.emplace(_pair, KeyOf(uid, client)).first;
    }
    const std::string& key = digest->second;
    if (const auto known = _receipts.find(key); known != _receipts.end())
        return known->second;
    Path path = Folder() / key;
    bool isFiled = false;
    std::optional<Receipt> stored = Stored(uid, client, isFiled);
    return _receipts[key] = {stored ? std::move(*stored) : Receipt(), std::move(path), false, !isFiled};
}

const Receipt& Receipts::Of(const std::string& uid, const std::string& client)
{
    return Load(uid, client).receipt;
}

int64_t Receipts::StoredLast(const std::string& uid, const std::string& client)
{
    bool isFiled = false;
    const std::optional<Receipt> stored = Stored(uid, client, isFiled);
    return stored ? stored->last : 0;
}

int64_t Receipts::UpdatedAt(const std::string& key)
{
    if (const auto known = _receipts.find(key); known != _receipts.end())
        return known->second.receipt.updatedAt;
    const Value stored = _store.Read(Folder() / key);
    return stored.IsNull() ? INT64_MAX : Parse(stored.AsText()).updatedAt;
}

void Receipts::MakeRoom(const std::string& uid, const std::string& key)
{
    if (_perAccount == 0)
        return;
    const std::string prefix = OwnerPrefix(uid) + '_';
    // When each of the account's other receipts was last written, by its key.
    std::vector<std::pair<int64_t, std::string>> others;
    // A store finds each key with a query of its own, and most accounts have few receipts: the pages grow.
    std::string after = OwnerPrefix(uid);
    for (size_t page = 1;; page = std::min(2 * page, _perAccount + 1))
    {
        const std::vector<std::string> keys = _store.Keys(Folder(), after, page);
        for (const std::string& other : keys)
        {
            if (!other.starts_with(prefix))
                break;
            if (other != key)
                others.emplace_back(UpdatedAt(other), other);
        }
        if (keys.size() < page || !keys.back().starts_with(prefix))
            break;
        after = keys.back();
    }
    if (others.size() < _perAccount)
        return;
    std::ranges::sort(others);
    size_t excess = others.size() + 1 - _perAccount;
    for (const auto& [updatedAt, other] : others)
    {
        const auto known = _receipts.find(other);
        // One that this transaction writes is as recent as any: it is stored at the end.
        if (excess == 0 || (known != _receipts.end() && known->second.isChanged))
            continue;
        _store.Apply({{Folder() / other, Value()}});
        if (known != _receipts.end())
            _receipts.erase(known);
        --excess;
    }
}

void Receipts::Record(const std::string& uid, const std::string& client, int64_t id, int64_t result, int64_t answered,
                      int64_t now)
{
    Kept& kept = Load(uid, client);
    if (std::exchange(kept.isNew, false))
        MakeRoom(uid, KeyOf(uid, client));
    Receipt& receipt = kept.receipt;
    receipt.updatedAt = now;
    receipt.last = id;
    receipt.results.erase(receipt.results.begin(), receipt.results.upper_bound(answered));
    if (receipt.results.size() >= MaxUnanswered)
        receipt.results.erase(receipt.results.begin());
    receipt.results[id] = result;
    if (!std::exchange(kept.isChanged, true))
        _changed.push_back(&kept);
}

void Receipts::Save()
{
    Changes changes;
    changes.reserve(_changed.size());
    for (Kept* kept : _changed)
    {
        changes.push_back({kept->path, Format(kept->receipt)});
        kept->isChanged = false;
    }
    _changed.clear();
    if (!changes.empty())
        _store.Apply(changes);
    if (_receipts.size() > MaxInMemory)
        Forget();
}

void Receipts::Forget()
{
    _receipts.clear();
    _changed.clear();
}

void Receipts::Forget(const Changes& changes)
{
    const Path folder = Folder();
    for (const Change& change : changes)
    {
        // A server from before the receipts of an account came together writes them elsewhere.
        if (folder.Contains(change.path) && IsLooseKey(change.path.Key()) && !change.value.IsNull())
            return Forget();
        if (folder.Contains(change.path))
            _receipts.erase(std::string(change.path.Key()));
        // An older server wrote by client id alone: which receipts were read from there is not kept.
        else if (OwnerlessFolder().Contains(change.path))
            return Forget();
    }
}

std::string Receipts::Sweep(const std::string& cursor, int64_t now)
{
    if (!cursor.starts_with(OwnerlessCursor))
    {
        const std::string next = SweepFolder(Folder(), true, cursor, now);
        return next.empty() ? std::string(1, OwnerlessCursor) : next;
    }
    const std::string next = SweepFolder(OwnerlessFolder(), false, cursor.substr(1), now);
    return next.empty() ? "" : OwnerlessCursor + next;
}

std::string Receipts::SweepFolder(const Path& folder, bool owned, const std::string& cursor, int64_t now)
{
    const std::vector<std::string> keys = _store.Keys(folder, cursor, SweptAtOnce);
    for (const std::string& key : keys)
    {
        const Value stored = _store.Read(folder / key);
        if (!stored.IsNull() && Parse(stored.AsText()).updatedAt < now - KeptMilliseconds)
        {
            _store.Apply({{folder / key, Value()}});
            if (owned)
                _receipts.erase(key);
        }
    }
    return keys.size() < SweptAtOnce ? "" : keys.back();
}

} // namespace tov::backend
