#pragma once

#include "core/Task.h"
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
// Writes the new total, then has the counters play the change. A gain flies from the source, or from the screen's
// centre.
Task<> Change(GainType currency, int amount, Ref<Object> source = {});
} // namespace tov::wallet
