#pragma once

#include "core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/player/hud/ResourceChange.h"

// Granting and spending seeds and tickets. The total is worked out from what the player holds at the call, and the
// profile follows it at once. A negative amount spends; whether the player can afford it is the caller's to check.
//
//     co_await wallet::Change(GainType::TICKET, -price);
namespace tov::wallet
{
int Held(GainType currency);
// Only writes the new total, for flows that show the change later or in their own way.
Task<> Store(GainType currency, int amount);
// Writes the new total together with `bought` (paths below the player's record), all or nothing: for what a payment
// buys, so that a game stopped in between has either both or neither.
Task<> StoreWith(GainType currency, int amount, Value::Map bought);
// Puts the total after `amount` into `write` (paths below the player's record), on top of a total that is already
// there, for a write that also holds what the change pays for or what pays it.
void AddTo(Value::Map& write, GainType currency, int amount);
// Writes the new total, then has the counters play the change. A gain flies from the source, or from the screen's
// centre.
Task<> Change(GainType currency, int amount, Ref<Object> source = {});
Task<> ChangeWith(GainType currency, int amount, Value::Map bought, Ref<Object> source = {});
// Like Store, for what a player has won or been charged: a write that the backend refuses is kept on the device and
// tried again until it lands, after a restart too, and never counted twice. It settles after the first try, so the
// flow goes on as if it had landed.
Task<> Keep(GainType currency, int amount);
Task<> KeepChange(GainType currency, int amount, Ref<Object> source = {});

// Tries the kept changes of the signed-in player again, every few seconds. It sits beside the player's profile.
class Ledger : public Component
{
public:
    static constexpr double RetrySeconds = 4;
    // Where a retried change leaves its mark, so that a restart can tell whether it landed.
    static constexpr std::string_view ReceiptsPath = "wallet/receipts";

    // The changes kept on this device for that player, by key: {"currency": "seeds" or "tickets", "amount": n}.
    static Value Kept(const std::string& playerId);

private:
    void OnCreate() override { Start(Retry()); }
    Routine Retry();
};
} // namespace tov::wallet
