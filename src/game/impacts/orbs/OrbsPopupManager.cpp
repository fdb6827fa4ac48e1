/*
 * Keeps a live list of the player's orbs from database child events and spends one per opening.
 * RequestOrbOpening chooses a target and a price, then shows the orb scene. The removal and the
 * payment go into the loot write through PayForOpeningIn, and ConfirmOpening or CancelOpening ends
 * the opening. _isOpening stays set from the request until then, so _target and _targetCost belong
 * to one opening at a time.
 */
#include "game/impacts/orbs/OrbsPopupManager.h"

#include "core/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/ads/AdsManager.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/impacts/orbs/OrbCounters.h"
#include "game/impacts/orbs/OrbManager.h"
#include "game/impacts/orbs/Orbes_Collectable.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/shop/ShopManager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
const std::string OrbsPath = "inventory/orbes";

Value RecordOf(const OrbsPopupManager::Orb& orb)
{
    return Value::Map{{"orbeId", orb.OrbId}, {"biotopeId", orb.BiotopeId}};
}

std::string DrawUnlockedBiotope()
{
    std::vector<std::string> unlocked;
    for (const BiotopePtr& biotope : InventoryManager::Instance()->BiotopeList())
        if (biotope->UnlockLevel <= PlayerLevel())
            unlocked.push_back(biotope->ID);
    // Stopping here keeps an orb without a biotope from being recorded, and Pick from being given
    // an empty list.
    if (unlocked.empty())
        throw std::runtime_error("An orb cannot be granted while no biotope is unlocked");
    return random::Pick(unlocked);
}
} // namespace

Task<> OrbsPopupManager::AddOneOrbToBDD(std::string orbId, std::string biotopeId, std::string /*source*/,
                                        Value::Map earnedBy)
{
    // The rarity is kept because an empty orbId is replaced inside, and the count must name the
    // rarity that was really granted.
    const std::string rarity = AddNewOrbTo(earnedBy, std::move(orbId), std::move(biotopeId));
    co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Player),
                                                std::move(earnedBy));
    co_await CountGainedOrb(rarity);
}

std::string OrbsPopupManager::AddNewOrbTo(Value::Map& write, std::string orbId, std::string biotopeId)
{
    // Only the key is taken from the pushed child. The record itself goes in at that key's path in
    // `write`, so it lands together with the caller's other changes.
    const Orb orb{.OrbId = orbId.empty() ? tov::Orb::Common : orbId,
                  .BiotopeId = biotopeId.empty() ? DrawUnlockedBiotope() : biotopeId,
                  .Key = CloudDatabase::Child(DatabaseNode::Environment, "Players/" + OrbsPath).Push().Key()};
    write[OrbsPath + "/" + orb.Key] = RecordOf(orb);
    return orb.OrbId;
}

Task<> OrbsPopupManager::CountGainedOrb(std::string orbId)
{
    LogAnalytics("OrbGained", {{AnalyticsParameters::Type, orbId}});
    co_await AddToOrbCounter("inventory/OrbEarnedCount", 1);
}

Task<> OrbsPopupManager::Initialize()
{
    AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Add(*this, &OrbsPopupManager::Unsubscribe);
    for (const Side* side : {&_common, &_rare})
    {
        side->payButton->SetInteractable(true);
        side->costText->SetText(std::to_string(side->starCost));
    }
    co_return;
}

void OrbsPopupManager::OnEnable()
{
    const backend::Reference orbs = CloudDatabase::Child(DatabaseNode::Player, OrbsPath);
    // Only HandleOrbAdded fills the list, so entries left from an earlier enable would stand
    // beside the same orbs reported by the new listener.
    _orbs.clear();
    _listeners = {orbs.OnChildAdded(*this, &OrbsPopupManager::HandleOrbAdded),
                  orbs.OnChildRemoved(*this, &OrbsPopupManager::HandleOrbRemoved)};
    BindButtons(_common);
    BindButtons(_rare);
}

// The handlers keep `side` by reference, so it must live as long as they do. _common and _rare do,
// being members; a temporary would not.
void OrbsPopupManager::BindButtons(const Side& side)
{
    side.payButton->Clicked.Add(*this, [this, &side] { RequestOrbOpening(side.orbId, false); });
    side.adsButton->Clicked.Add(*this, [this, &side] {
        ShowRewardedVideo(*this, [this, &side](bool isWatched) {
            if (isWatched)
                RequestOrbOpening(side.orbId, true);
        });
    });
    side.shopButton->Clicked.Add(*this, &OrbsPopupManager::ClickOnShop);
}

void OrbsPopupManager::Unsubscribe()
{
    // The exchange leaves the list empty, so a second call, such as a disable after the account
    // event, finds no listener to remove twice.
    for (backend::Listener& listener : std::exchange(_listeners, {}))
        listener.Remove();
    for (const Side* side : {&_common, &_rare})
        for (const Ref<Button>& button : {side->payButton, side->adsButton, side->shopButton})
            if (button)
                button->Clicked.Remove(*this);
}

void OrbsPopupManager::HandleOrbAdded(const Snapshot& record)
{
    _orbs.push_back({record.GetValue()["orbeId"].AsText(), record.GetValue()["biotopeId"].AsText(), record.Key()});
    Populate();
}

void OrbsPopupManager::HandleOrbRemoved(const Snapshot& record)
{
    // Matched by key, because two orbs can share both rarity and biotope.
    std::erase_if(_orbs, [&](const Orb& orb) { return orb.Key == record.Key(); });
    Populate();
}

std::vector<OrbsPopupManager::Orb> OrbsPopupManager::OrbsOf(std::string_view orbId) const
{
    std::vector<Orb> orbs;
    std::ranges::copy_if(_orbs, std::back_inserter(orbs), [orbId](const Orb& orb) { return orb.OrbId == orbId; });
    return orbs;
}

// Buttons follow both the stock and the tickets. With one rare orb, a price of 3 and 2 tickets
// held, paying is off while the ad and the shop are on; with 3 tickets, paying is on and the shop
// off. Without an orb of that rarity all three are off.
void OrbsPopupManager::Populate()
{
    int total = 0;
    for (const Side* side : {&_common, &_rare})
    {
        const int count = static_cast<int>(OrbsOf(side->orbId).size());
        const bool canPay = wallet::Held(GainType::TICKET) >= side->starCost;
        side->count->SetText(std::to_string(count));
        side->payButton->SetInteractable(count > 0 && canPay);
        side->adsButton->SetInteractable(count > 0);
        side->shopButton->SetInteractable(count > 0 && !canPay);
        total += count;
    }
    for (const Ref<Orbes_Collectable>& carrier : _orbs_collectables)
        if (carrier)
            carrier->Populate(total);
    OnPopulated.Raise(total);
}

void OrbsPopupManager::ManageOrbsCollectable(Orbes_Collectable& carrier)
{
    // The number erased tells the two cases apart: one means the carrier was listed and is now
    // gone, zero means it is new and needs its first count.
    if (std::erase(_orbs_collectables, Ref(carrier)) > 0)
        return;
    _orbs_collectables.emplace_back(carrier);
    carrier.Populate(OrbsCount());
}

void OrbsPopupManager::ClickOnOrbCollectable()
{
    _orbsInventory->SetActive(true);
    // Nothing in this class listens for ticket changes, so the buttons are brought up to date as
    // the popup opens.
    Populate();
    KeepTranslated(*_message, _orbs.empty() ? "p_orbe_none" : "p_orbe_invitation");
    App_Broadcast::Broadcast(BroadcastType::onOrbPorteurClicked);
    After(0.1f, [] { App_Broadcast::Broadcast(BroadcastType::onOrbPorteurClickedDelayed); });
    PlaySound("OpenMenu");
}

void OrbsPopupManager::ClickOnShop()
{
    ClickOnClose();
    ShopManager::Instance()->RequestShopOpening("stars");
}

Task<> OrbsPopupManager::RequestOrbOpening(std::string orbId, bool fromAds)
{
    // A second request returns here while an opening is under way, before it can replace the
    // target.
    if (std::exchange(_isOpening, true))
        co_return;
    _common.payButton->SetInteractable(false);
    _rare.payButton->SetInteractable(false);

    const Task<bool> taking = TakeOrb(orbId, fromAds);
    // Waiting for the outcome first lets the flag and the buttons be restored even when TakeOrb
    // fails. Awaiting the task itself afterwards passes the failure on to the caller.
    const Outcome<bool> isTaken = co_await taking.Settled();
    if (!isTaken || !*isTaken)
    {
        _isOpening = false;
        Populate();
        co_await taking;
        co_return;
    }

    *tov::Orb::OrbBiotope = _target.BiotopeId;
    *tov::Orb::OrbRarity = orbId;
    Missions_Tracker::AddTrackerToQueue("Open_Orbe_" + orbId, 1);
    Missions_Tracker::AddTrackerToQueue("Open_Orb", 1);
    ClickOnClose();
    _lastOrbId = orbId;
    co_await OpenOrbScene();
}

// Only chooses: the orb stays in the database and the tickets in the wallet until the write filled
// by PayForOpeningIn lands.
Task<bool> OrbsPopupManager::TakeOrb(std::string orbId, bool fromAds)
{
    LogAnalytics("OrbOpened", {{AnalyticsParameters::Type, orbId}});
    co_await AddToOrbCounter("inventory/OrbOpenedCount", 1);

    // Read after the wait above, since orb events may change the list in the meantime.
    const std::vector<Orb> candidates = OrbsOf(orbId);
    // An ad makes the opening free, and any rarity other than _common's takes the rare price.
    const int cost = fromAds ? 0 : (orbId == _common.orbId ? _common : _rare).starCost;
    // An orb that is taken once the island has gone could not be shown.
    if (IsDestroyed() || candidates.empty() || wallet::Held(GainType::TICKET) < cost)
        co_return false;
    _target = candidates.front();
    _targetCost = cost;
    co_return true;
}

// The empty value clears the orb's record when the write lands, and HandleOrbRemoved then drops it
// from the list. A rare orb at 3 adds -3 tickets and yields 3; one opened by an ad leaves the
// wallet out and yields 0. The target is kept, so this must come before ConfirmOpening or
// CancelOpening, which clear it.
int OrbsPopupManager::PayForOpeningIn(Value::Map& write) const
{
    write[OrbsPath + "/" + _target.Key] = Value();
    if (_targetCost != 0)
        wallet::AddTo(write, GainType::TICKET, -_targetCost);
    return _targetCost;
}

void OrbsPopupManager::ConfirmOpening()
{
    _isOpening = false;
    // The price is queued as a negative change and zeroed in one step, so it is not counted again.
    _ticketSpent.push_back({GainType::TICKET, -std::exchange(_targetCost, 0)});
    _target = {};
}

void OrbsPopupManager::CancelOpening()
{
    _isOpening = false;
    _target = {};
    // Dropped without being queued, so the counters play only the openings confirmed earlier in
    // this visit.
    _targetCost = 0;
    CloseOrbScene();
    _orbsInventory->SetActive(true);
    Populate();
    KeepTranslated(*_message, "p_orbe_failed");
}

Task<> OrbsPopupManager::OpenOrbScene()
{
    log::Info("OrbsPopupManager OpenOrbScene");
    _orbSceneOpened = true;
    ShowIslandInterface(false);
    // Either way the scene asks for the loot.
    if (_orbScene->IsActive())
        co_await OrbManager::Instance()->Reset();
    else
        _orbScene->SetActive(true);
    // The scene may have been closed during the wait. Going on would hide the counters that
    // CloseOrbScene has just brought back.
    if (!_orbSceneOpened)
        co_return;
    App_Broadcast::Broadcast(BroadcastType::onOrbRewarded);
    CurrencyHolderCanvas::Instance()->ToggleCountersAsync(false);
}

void OrbsPopupManager::CloseOrbScene()
{
    // Makes a repeated call harmless, and lets CancelOpening call this whether or not the scene is
    // open.
    if (!std::exchange(_orbSceneOpened, false))
        return;
    ShowIslandInterface(true);
    _orbScene->SetActive(false);
    const Ref<CurrencyHolderCanvas> counters = CurrencyHolderCanvas::Instance();
    counters->ToggleCountersAsync(true);
    // Emptied as it is handed over, so the next visit starts afresh. A rare and a common opening
    // at 3 and 1 arrive as two changes, -3 and -1.
    if (!_ticketSpent.empty())
        counters->AddResourceChangesAsync(std::exchange(_ticketSpent, {}));
    App_Broadcast::Broadcast(BroadcastType::onOrbSceneClosed);
}

void OrbsPopupManager::ShowIslandInterface(bool isShown)
{
    for (const Ref<Object>& root : {_islandUI, _buildUI})
        if (root)
            root->SetActive(isShown);
}
} // namespace tov
