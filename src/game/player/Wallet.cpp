/*
 * Works out a currency's new total from what the player holds and writes it to the player's
 * record, alone or in one update with other paths. Store, StoreWith and ChangeWith leave a refused
 * write to the caller, while Keep files it in a per-player ledger in the device's preferences.
 * Retry goes through that ledger and hands each entry to Land, which writes the total and a
 * receipt together and then strikes the entry. The receipt is what makes a repeated try harmless,
 * so the order of steps in Land matters.
 */
#include "game/player/Wallet.h"

#include "core/Clock.h"
#include "core/PerRun.h"
#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/services/CloudDatabase.h"
#include "platform/Platform.h"

#include <set>

namespace tov::wallet
{
namespace
{
// Those being written now, which the ledger must not write a second time.
PerRun<std::set<std::string>> Landing;
PerRun<int> KeptCount;

const char* PathOf(GainType currency)
{
    // Whatever is not SEED goes to the stars path, which is where tickets are stored.
    return currency == GainType::SEED ? "seeds/count" : "stars/count";
}

std::string LedgerKey(const std::string& playerId)
{
    return "KeptWallet_" + playerId;
}

void SaveLedger(const std::string& playerId, const Value& ledger)
{
    // An empty ledger removes the preference, so nothing stays behind for a player who has no kept
    // changes.
    if (ledger.Size() == 0)
        platform::Prefs().Remove(LedgerKey(playerId));
    else
        platform::Prefs().SetText(LedgerKey(playerId), ledger.ToJson());
    platform::Prefs().Save();
}

std::string ReceiptOf(const std::string& key)
{
    return fmt::format("{}/{}", Ledger::ReceiptsPath, key);
}

// Stores one kept change, unless its receipt shows that it already has. True once it is off the ledger.
Task<bool> Land(std::string playerId, std::string key, GainType currency, int amount)
{
    // A key that is already in the set belongs to another Land still waiting on the backend.
    // Adding the amount here as well could count it twice.
    if (!Landing->insert(key).second)
        co_return false;
    // Frees the key on each way out of the coroutine, an exception included. Without it, a failed
    // try would block this change for the rest of the run.
    struct Release
    {
        std::string key;
        ~Release() { Landing->erase(key); }
    } release{key};

    const Outcome<Snapshot> receipt =
        co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, ReceiptOf(key)).Settled();
    // Another player may have signed in during the wait, and Held would then give that player's
    // total.
    if (!receipt || PlayerManager::playerKeyId() != playerId)
        co_return false;
    if (!receipt->Exists())
    {
        // A charge never takes the total below nothing.
        const int total = std::max(Held(currency) + amount, 0);
        // Total and receipt go in one update. If it lands but the answer is lost, the next try
        // finds the receipt and only strikes the entry.
        const Outcome<> written =
            co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Player),
                                                        {{PathOf(currency), total}, {ReceiptOf(key), true}})
                .Settled();
        if (!written)
            co_return false;
        log::Info("A kept change of {} {} has landed", amount, PathOf(currency));
    }
    // Read afresh, as Keep may have added entries during the waits above. The entry must be off
    // the device before the receipt goes: a stop in between would otherwise leave a change with no
    // sign that it had landed, and it would be added again.
    Value ledger = Ledger::Kept(playerId);
    ledger.Erase(key);
    SaveLedger(playerId, ledger);
    // Only tidiness: a receipt left behind names a change that is no longer kept.
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, ReceiptOf(key), nullptr).Settled();
    co_return true;
}
} // namespace

int Held(GainType currency)
{
    if (currency == GainType::SEED)
        return PlayerManager::Instance()->Seeds();
    if (currency == GainType::TICKET)
        return PlayerManager::Instance()->Tickets();
    throw std::invalid_argument("Only seeds and tickets are currencies");
}

Task<> Store(GainType currency, int amount)
{
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, PathOf(currency), Held(currency) + amount);
}

void AddTo(Value::Map& write, GainType currency, int amount)
{
    // Held is used only when the path is not there yet. With 100 held, adding -30 to an empty
    // write gives 70, and adding 5 to the same write then gives 75.
    Value& total = write.try_emplace(PathOf(currency), Held(currency)).first->second;
    total = total.AsInt() + amount;
}

Task<> StoreWith(GainType currency, int amount, Value::Map bought)
{
    AddTo(bought, currency, amount);
    return CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Player), std::move(bought));
}

Task<> Change(GainType currency, int amount, Ref<Object> source)
{
    return ChangeWith(currency, amount, {}, std::move(source));
}

Task<> ChangeWith(GainType currency, int amount, Value::Map bought, Ref<Object> source)
{
    // A change that outlasts a sign-out is not the next player's to see.
    const Ref<CurrencyHolderCanvas> counters = CurrencyHolderCanvas::Instance();
    co_await StoreWith(currency, amount, std::move(bought));
    if (counters)
        counters->AddResourceChangeAsync({currency, amount}, source);
}

Task<> Keep(GainType currency, int amount)
{
    // Taken before the wait, so that the change is filed under the player it was made for.
    const std::string playerId = PlayerManager::playerKeyId();
    const Outcome<> stored = co_await Store(currency, amount).Settled();
    // A cancelled write is not kept, and neither is a change of nothing or one without a player to
    // file it under.
    if (stored || stored.IsCancelled() || playerId.empty() || amount == 0)
        co_return;
    log::Warning("A change of {} {} is kept, to be stored once the backend takes it: {}", amount, PathOf(currency),
                 stored.Error());
    Value ledger = Ledger::Kept(playerId);
    // The time followed by a three-digit counter, so a count of 7 ends the key in 007. Changes
    // kept within the same millisecond thus get different keys.
    const std::string key = fmt::format("{}{:03}", Clock::UnixMillis(), ++*KeptCount % 1000);
    ledger.Set(key, Value::Map{{"currency", currency == GainType::SEED ? "seeds" : "tickets"}, {"amount", amount}});
    SaveLedger(playerId, ledger);
}

Task<> KeepChange(GainType currency, int amount, Ref<Object> source)
{
    const Ref<CurrencyHolderCanvas> counters = CurrencyHolderCanvas::Instance();
    // Keep returns normally after a refused write too, so the counters play the change either way.
    co_await Keep(currency, amount);
    if (counters)
        counters->AddResourceChangeAsync({currency, amount}, source);
}

Value Ledger::Kept(const std::string& playerId)
{
    // A missing preference reads as an empty map, without the warning below.
    const std::optional<Value> stored = Value::TryParse(platform::Prefs().GetText(LedgerKey(playerId), "{}"));
    if (stored && stored->IsMap())
        return *stored;
    log::Warning("The changes kept on this device are damaged, and are dropped");
    return Value::Map{};
}

Routine Ledger::Retry()
{
    while (true)
    {
        co_await Seconds(RetrySeconds);
        const std::string playerId = PlayerManager::playerKeyId();
        // The totals that a change is added to are known once the profile has loaded.
        if (playerId.empty() || !AppManager::Instance() || !AppManager::Instance()->InitDone())
            continue;
        const Value kept = Kept(playerId);
        for (const auto& [key, change] : kept.Children())
        {
            const GainType currency = change["currency"].AsText() == "seeds" ? GainType::SEED : GainType::TICKET;
            // The first change that does not land ends this pass. It and those after it stay in
            // the ledger for a later one.
            if (!co_await Land(playerId, key, currency, change["amount"].AsInt()))
                break;
        }
    }
}
} // namespace tov::wallet
