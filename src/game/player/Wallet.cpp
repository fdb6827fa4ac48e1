#include "game/player/Wallet.h"

#include "game/app/data/CloudDatabase.h"
#include "game/player/PlayerManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"

namespace tov::wallet
{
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
    const char* path = currency == GainType::SEED ? "seeds/count" : "stars/count";
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, path, Held(currency) + amount);
}

Task<> Change(GainType currency, int amount, Ref<Object> source)
{
    // A change that outlasts a sign-out is not the next player's to see.
    const Ref<CurrencyHolderCanvas> counters = CurrencyHolderCanvas::Instance();
    co_await Store(currency, amount);
    if (counters)
        counters->AddResourceChangeAsync({currency, amount}, source);
}
} // namespace tov::wallet
