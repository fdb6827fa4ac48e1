#include "backend/service/Receipts.h"

#include "backend/common/Protocol.h"

#include <charconv>
#include <utility>

namespace tov::backend
{

namespace
{

constexpr int64_t KeptMilliseconds = 30LL * 24 * 3600 * 1000;
constexpr size_t SweptAtOnce = 1000;
constexpr size_t MaxInMemory = 50'000;

Path Folder()
{
    return Path::System() / "receipts";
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

Receipts::Kept& Receipts::Load(const std::string& client)
{
    if (const auto known = _receipts.find(client); known != _receipts.end())
        return known->second;
    Path path = Folder() / client;
    const Value stored = _store.Read(path);
    return _receipts[client] = {stored.IsNull() ? Receipt() : Parse(stored.AsText()), std::move(path)};
}

const Receipt& Receipts::Of(const std::string& client)
{
    return Load(client).receipt;
}

int64_t Receipts::StoredLast(const std::string& client)
{
    const Value stored = _store.Read(Folder() / client);
    return stored.IsNull() ? 0 : Parse(stored.AsText()).last;
}

void Receipts::Record(const std::string& client, int64_t id, int64_t result, int64_t answered, int64_t now)
{
    Kept& kept = Load(client);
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
        if (folder.Contains(change.path))
            _receipts.erase(std::string(change.path.Key()));
    }
}

std::string Receipts::Sweep(const std::string& cursor, int64_t now)
{
    const std::vector<std::string> clients = _store.Keys(Folder(), cursor, SweptAtOnce);
    for (const std::string& client : clients)
    {
        if (Of(client).updatedAt < now - KeptMilliseconds)
        {
            _store.Apply({{Folder() / client, Value()}});
            _receipts.erase(client);
        }
    }
    return clients.size() < SweptAtOnce ? "" : clients.back();
}

} // namespace tov::backend
