#include "backend/service/Receipts.h"

#include "backend/common/Protocol.h"

#include <charconv>
#include <fmt/format.h>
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
    std::string text = fmt::format("{} {}", receipt.updatedAt, receipt.last);
    for (const auto& [id, result] : receipt.results)
        fmt::format_to(std::back_inserter(text), " {} {}", id, result);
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

Receipt& Receipts::Load(const std::string& client)
{
    if (const auto known = _receipts.find(client); known != _receipts.end())
        return known->second;
    const Value stored = _store.Read(Folder() / client);
    return _receipts[client] = stored.IsNull() ? Receipt() : Parse(stored.AsText());
}

const Receipt& Receipts::Of(const std::string& client)
{
    return Load(client);
}

void Receipts::Record(const std::string& client, int64_t id, int64_t result, int64_t answered, int64_t now)
{
    Receipt& receipt = Load(client);
    receipt.updatedAt = now;
    receipt.last = id;
    receipt.results.erase(receipt.results.begin(), receipt.results.upper_bound(answered));
    if (receipt.results.size() >= MaxUnanswered)
        receipt.results.erase(receipt.results.begin());
    receipt.results[id] = result;
    _changed.insert(client);
}

void Receipts::Save()
{
    const Path folder = Folder();
    Changes changes;
    for (const std::string& client : std::exchange(_changed, {}))
        changes.push_back({folder / client, Format(_receipts.at(client))});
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
