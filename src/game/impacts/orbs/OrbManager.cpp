/*
 * Takes one orb from request to reveal. Reset asks the backend for the loot, and RequestOrb turns
 * the reply into a pool of loot and one database write that also holds the price. Only when that
 * write is stored does Reset ready the screen and raise OnInitDoneForOrb. From then on each tap
 * comes in through OpenOrb, which only counts down, since everything has been granted by then.
 * Gains pile up over the orbs of a visit until PostGains hands them to the currency display.
 */
#include "game/impacts/orbs/OrbManager.h"

#include "core/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/Game.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/impacts/orbs/OrbCounters.h"
#include "game/impacts/orbs/OrbLootManager.h"
#include "game/impacts/orbs/OrbOpeningInterface.h"
#include "game/impacts/orbs/OrbReply.h"
#include "game/impacts/orbs/OrbWorldObject.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
// Nothing when the backend fails, or answers something else.
Task<std::optional<OrbReply>> FetchLoot()
{
    log::Info("RequestOrb  : OpenOrbV2 for a {} orb of {}", *Orb::OrbRarity, *Orb::OrbBiotope);
    const backend::Response response =
        co_await Backend().GetFunctions().Call("OpenOrbV2", {{"userId", PlayerManager::playerKeyId()},
                                                             {"orbeId", *Orb::OrbRarity},
                                                             {"biotopeId", *Orb::OrbBiotope},
                                                             {"dataVersion", AppManager::AppDataVersion},
                                                             {"qvy", CloudDatabase::EnvironmentDBPath}});
    // Read throws a ValueError for a malformed reply. It ends here as an empty result, so the
    // caller has a single kind of failure to handle.
    try
    {
        if (response.Ok())
            co_return OrbReply::Read(response.body);
        log::Warning("The orb could not be opened ({}): {}", response.status, response.body);
    }
    catch (const ValueError& error)
    {
        log::Error("The orb's reply cannot be read: {}", error.what());
    }
    co_return std::nullopt;
}
} // namespace

void OrbManager::OnEnable()
{
    // The request needs what the app loads at startup, so a scene shown too early waits for that
    // to be done.
    if (AppManager::Instance()->InitDone())
        Initialize();
    else
        ListenWhileEnabled(AppManager::OnInitDone, &OrbManager::Initialize);
}

Task<> OrbManager::Initialize()
{
    co_await Reset();
    AppManager::Instance()->HideLoading();
}

Task<> OrbManager::Reset()
{
    log::Info("Orb Mananger reset");
    // Closed before the first wait, so that a tap during the request finds nothing to open.
    _canOpenOrb = false;
    _orbOpeningInterface->Reset();
    _waitingSign->SetActive(true);
    const Ref<OrbsPopupManager> popup = OrbsPopupManager::Instance();
    if (!co_await RequestOrb())
    {
        popup->CancelOpening();
        // Orbs opened earlier in the same visit may have left gains, and these are still played
        // when a later one fails.
        PostGains();
        co_return;
    }
    popup->ConfirmOpening();
    _waitingSign->SetActive(false);

    // These read what RequestOrb has just set: the screen takes the loot count and the rarity from
    // this manager, and the loot index goes back to 0 for the new pool.
    _orbLootManager->Initialize();
    _orbOpeningInterface->Initialize();
    _orbWorldObject->Initialize();
    OnOrbClicked.Raise();
    // Has to be set before OnInitDoneForOrb, whose listener AppearsInterface sends the orb away at
    // once when there is nothing to open.
    _canOpenOrb = _lootCount > 0;
    OnInitDoneForOrb.Raise();
}

Task<bool> OrbManager::RequestOrb()
{
    log::Info("Orb Mananger RequestOrb");
    const std::optional<OrbReply> reply = co_await FetchLoot();
    if (!reply)
        co_return false;

    Missions_Tracker::AddTrackerToQueue("O_" + *Orb::OrbRarity, 1);
    Missions_Tracker::AddTrackerToQueue("O_Orb", 1);

    // The orb, its price and its loot are one write, so that a game stopped at any moment has opened it whole or not
    // at all.
    Value::Map write;
    const int price = OrbsPopupManager::Instance()->PayForOpeningIn(write);
    // Starts with an empty pool. RarityIndex is emptied with it because the two are read by the
    // same place.
    SelectedOrb = {.Rarity = *Orb::OrbRarity, .Biotope = *Orb::OrbBiotope};
    _orbOpeningInterface->RarityIndex.clear();
    for (const auto& [id, count] : reply->items)
        GrantItem(write, id, count);
    GrantCurrency(write, GainType::SEED, reply->seeds);
    GrantCurrency(write, GainType::TICKET, reply->stars);
    // Settled turns a failed write into a value to test, so the failure is handled here and not
    // thrown through Reset.
    const Outcome<> stored =
        co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Player), write)
            .Settled();
    if (!stored)
    {
        log::Warning("The orb could not be opened: {}", stored.Error());
        // Nothing was stored, so the loot already put in the pool must not be shown as won.
        SelectedOrb = {};
        co_return false;
    }
    // The price and the tickets won make one total, and the profile counts as spent only what that total fell by.
    if (const int unseen = std::min(price, std::max(reply->stars, 0)); unseen > 0)
        Missions_Tracker::AddTrackerToQueue("D_etoile", unseen);
    // The orb is stored by now, so a failure of this counter is logged and the opening goes on.
    if (reply->stars >= 1)
        if (const Outcome<> counted = co_await AddToOrbCounter("StarsEarnedCount", reply->stars).Settled(); !counted)
            log::Error("The orb's tickets were not counted: {}", counted.Error());

    _lootCount = static_cast<int>(SelectedOrb.LootPool.size());
    if (reply->seeds >= 1 || reply->stars >= 1)
    {
        // Both currencies are listed once either was won, so 0 seeds and 2 tickets give the
        // entries 0 and 2.
        _resourceChanges.push_back({GainType::SEED, std::max(0, reply->seeds)});
        _resourceChanges.push_back({GainType::TICKET, std::max(0, reply->stars)});
    }
    co_return true;
}

void OrbManager::GrantItem(Value::Map& write, const std::string& id, int count)
{
    const CollectablePtr item = InventoryManager::Instance()->Find(id);
    // An unknown id is left out of the write, the pool and RarityIndex alike, so the places still
    // match and the rest of the orb is granted.
    if (!item)
    {
        log::Error("OrbManager : cant find collectable with id : {}", id);
        return;
    }
    auto loot = std::make_unique<OrbCollectableLoot>();
    loot->Name = item->Name;
    loot->ID = id;
    loot->LootAmount = count;
    loot->LootObject = Templates::Get().Find("collectables/" + id);
    loot->Rarity = item->Rarity ? item->Rarity->ID : std::string();

    if (loot->Rarity == "2")
        Missions_Tracker::AddTrackerToQueue("I_rare", 1);
    PlayerManager::Instance()->GrantCollectableIn(write, id);
    // A rarity that is not a number becomes 0, which CardIndexOf raises to the lowest card. This
    // push and the one to the pool belong together.
    _orbOpeningInterface->RarityIndex.push_back(text::ParseInt(loot->Rarity).value_or(0));
    SelectedOrb.AddLootToPool(std::move(loot));
}

void OrbManager::GrantCurrency(Value::Map& write, GainType currency, int amount)
{
    // An amount of 0 or less gives no card and no write.
    if (amount < 1)
        return;
    wallet::AddTo(write, currency, amount);
    const bool isSeeds = currency == GainType::SEED;
    auto loot = std::make_unique<OrbCurrencyLoot>();
    loot->ID = isSeeds ? "Seed" : "Star";
    loot->Name = "p_orbe_currency_" + loot->ID;
    loot->LootAmount = amount;
    loot->CurrencySprite = isSeeds ? _orbLootManager->_seedSprite : _orbLootManager->_starSprite;
    // Currencies fly on the lowest card.
    _orbOpeningInterface->RarityIndex.push_back(1);
    SelectedOrb.AddLootToPool(std::move(loot));
}

void OrbManager::OpenOrb()
{
    // Lowers the count before testing it: from 2 it goes to 1 and another tap is allowed, from 1
    // it goes to 0 and that tap was the last.
    _canOpenOrb = --_lootCount > 0;
    OnOrbClicked.Raise();
    OnOrbCountUpdate.Raise(_lootCount);
}

void OrbManager::RefreshOpenNewOrbButton()
{
    const Ref<OrbsPopupManager> popup = OrbsPopupManager::Instance();
    const bool isRare = popup->LastOrbId() == Orb::Rare;
    // Looks for a further orb of the same kind as the last one.
    const bool hasAnother = !(isRare ? popup->RareOrbs() : popup->CommonOrbs()).empty();
    const bool canPay = wallet::Held(GainType::TICKET) >= OpenAnotherCost();
    _openNewOrbButton->SetInteractable(hasAnother && canPay);
    // A grey button says why it is grey.
    std::string reason;
    if (!hasAnother)
        reason = Translate(isRare ? "p_orbe_none_left_rare" : "p_orbe_none_left_common");
    else if (!canPay)
        reason = Translate("p_orbe_short_of_tickets");
    _openAnotherReason->SetText(reason);
    _openAnotherReason->GetObject().SetActive(!reason.empty());
}

void OrbManager::ClickOnBack()
{
    App_Broadcast::Broadcast(BroadcastType::onOrbSceneClosed);
    OrbsPopupManager::Instance()->CloseOrbScene();
    PostGains();
}

void OrbManager::ClickOnOpenNewOrb()
{
    OrbsPopupManager::Instance()->OpenNewOrb();
}

void OrbManager::PostGains()
{
    // The exchange leaves the list empty, so the same gains are not played twice.
    if (!_resourceChanges.empty())
        CurrencyHolderCanvas::Instance()->AddResourceChangesAsync(std::exchange(_resourceChanges, {}));
}
} // namespace tov
