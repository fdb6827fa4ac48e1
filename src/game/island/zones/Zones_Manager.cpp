/*
 * Reads the island's zones and the player's purchases from the cloud database, decides where
 * building is allowed, and sells further zones for tickets. All of it works on _zones, which
 * Initialize fills before it draws the fog and sets the camera limits. A tap on a buoy opens the
 * panel and stores the zone's id, and the buy handler finds the zone again by that id. Neither the
 * fog nor the camera follows the Bought flag by itself, so a purchase has to refresh both.
 */
#include "game/island/zones/Zones_Manager.h"

#include "engine/input/PanZoomCamera.h"
#include "engine/render/model/Models.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/island/zones/BuoyController.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/services/Analytics.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "game/services/TranslationManager.h"

namespace tov
{
// Buying is not enough: a bought zone of level 5 stays closed to a player of level 4. The level is
// read at each call, so the answer can change without a write to Bought.
bool Zones_Manager::Zone::IsOpen() const
{
    return Bought && PlayerLevel() >= Level;
}

Task<> Zones_Manager::Initialize()
{
    DB::Init("Zones");
    BecomeInstance();
    _buyBtn->Clicked.Add(*this, &Zones_Manager::HandleClicOnBuy);
    const Snapshot data = co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Zones");
    const Snapshot bought = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "/boughtZones");
    // Purchases are matched by id against _zones, so the zones must be read first. In the other
    // order each purchase would be logged as unknown and dropped.
    ReadZones(data.GetValue());
    ReadPurchases(bought.GetValue());
    DisplayFog();
    ComputeCameraLimit();
    DB::Init("ZONES MANAGER DONE");
}

void Zones_Manager::ReadZones(const Value& data)
{
    for (const auto& [id, zone] : data.Children())
    {
        // Ids count from one, so "1" takes _sites[0]. An id that is not a number becomes 0 and
        // fails the range check, as "5" does when there are four sites. Bought is not given here
        // and stays false until the purchases are read.
        const int number = text::ParseInt(id).value_or(0);
        if (number >= 1 && number <= std::ssize(_sites))
            _zones.push_back({_sites[number - 1], id, zone["Level"].AsInt(), zone["Price"].AsInt()});
        else
            log::Error("The island has no place for the zone {}", id);
    }
}

void Zones_Manager::ReadPurchases(const Value& bought)
{
    for (const auto& [id, isBought] : bought.Children())
    {
        if (const auto zone = std::ranges::find(_zones, id, &Zone::Id); zone != _zones.end())
            zone->Bought = isBought.AsBool();
        else
            log::Error("The player's boughtZones name the unknown zone {}", id);
    }
    // Only a player without any record gets the free zone; an existing record is kept as it is.
    // The test for no zones also protects the call to front() below.
    if (bought.Exists() || _zones.empty())
        return;

    _zones.front().Bought = true;
    Value::Map purchases;
    // Zones not bought are written too, as false, so the record names each zone that was read.
    for (const Zone& zone : _zones)
        purchases[zone.Id] = zone.Bought;
    CloudDatabase::SetValueAsync(DatabaseNode::Player, "/boughtZones", std::move(purchases));
}

bool Zones_Manager::SlotIsAvailable(Vec3 slot, std::span<const Vec3> subtilesNewPos) const
{
    // Height is ignored: the second axis of Area holds the world's z.
    const auto isInOpenZone = [this](Vec3 position) {
        return std::ranges::any_of(
            _zones, [&](const Zone& zone) { return zone.IsOpen() && zone.Area.Contains({position.x, position.z}); });
    };
    // Each position is tested by itself, so a building may straddle two open zones. With no
    // subtiles the slot alone decides.
    return isInOpenZone(slot) && std::ranges::all_of(subtilesNewPos, isInOpenZone);
}

std::vector<Zones_Manager::Zone> Zones_Manager::BoughtZones() const
{
    // The level filter has already run here, so what remains are the open zones. The caller gets
    // copies, and changing them leaves _zones alone.
    std::vector<Zone> zones = AvailableZones();
    std::erase_if(zones, [](const Zone& zone) { return !zone.Bought; });
    return zones;
}

std::vector<Zones_Manager::Zone> Zones_Manager::AvailableZones() const
{
    std::vector<Zone> zones = _zones;
    std::erase_if(zones, [](const Zone& zone) { return PlayerLevel() < zone.Level; });
    return zones;
}

void Zones_Manager::ComputeCameraLimit()
{
    // The level is not asked for, so the camera can reach a zone that is bought but not yet open.
    // Bought areas spanning x from -10 to 30 and z up to 40 give the limits -12.5, 32.5 and 27.5.
    Box2 total;
    for (const Zone& zone : _zones)
        if (zone.Bought)
            total = total.Union(zone.Area);
    _touchCamera->_leftLimit = total.min.x - 2.5f;
    _touchCamera->_rightLimit = total.max.x + 2.5f;
    _touchCamera->_farLimit = total.max.y - 12.5f;
    log::Info("totalArea : ({}, {}, {}, {}), limits : left {}, right {}, far {}", total.min.x, total.max.x, total.min.y,
              total.max.y, _touchCamera->_leftLimit, _touchCamera->_rightLimit, _touchCamera->_farLimit);
}

void Zones_Manager::DisplayFog()
{
    // The first zone that is not open, in list order, keeps its buoy. When all are open this is
    // the end iterator, which no zone equals, so each buoy still active is hidden.
    const auto next = std::ranges::find_if_not(_zones, &Zone::IsOpen);
    for (auto zone = _zones.begin(); zone != _zones.end(); ++zone)
    {
        SetModelMaterial(*zone->Grid, zone->IsOpen() ? _gridOn : _gridOff);
        Object& balise = *zone->Fog->FindBelow("Balise");
        if (zone == next)
            balise.Require<BuoyController>().AppearZoneAnimation();
        else if (balise.IsActive())
        {
            balise.Require<BuoyController>().HideZoneAnimation();
            Instantiate(_particuleOpenZoneTemplate).SetPosition(balise.Position());
        }
    }
}

void Zones_Manager::ClicOnBalise(const Object& balise)
{
    DB::Log(balise.Path());
    // The zone is recognised by the fog object that the tapped buoy lies under.
    const auto zone =
        std::ranges::find_if(_zones, [&](const Zone& candidate) { return balise.IsUnder(*candidate.Fog); });
    // The buoy of a zone just bought can be tapped while it sinks.
    if (zone != _zones.end() && !zone->IsOpen())
        OpenZonePanel(*zone);
}

void Zones_Manager::OpenZonePanel(Zone& zone)
{
    const bool hasLevel = PlayerLevel() >= zone.Level;
    const bool canBuy = hasLevel && PlayerManager::Instance()->Tickets() >= zone.Price;
    _currentZoneId = zone.Id;
    _zonePanel->SetActive(true);
    _buyBtn->SetInteractable(canBuy);
    _levelText->SetText(std::to_string(zone.Level));
    _priveText->SetText(fmt::format("{} x", zone.Price));
    // If both level and tickets are lacking, the level is what the player is told. The text is set
    // even while the label is hidden.
    _refusalText->GetObject().SetActive(!canBuy);
    SetTranslatedText(*_refusalText, hasLevel ? "p_zone_needs_tickets" : "p_zone_needs_level");
    PlaySound("OpenMenu");
}

void Zones_Manager::HandleClicOnBuy()
{
    const auto zone = std::ranges::find(_zones, _currentZoneId, &Zone::Id);
    // Once Bought is set, a second click returns here, so the price is not charged twice.
    if (zone == _zones.end() || zone->Bought)
        return;
    zone->Bought = true;
    // The price is negated to make a loss: zone "3" at 250 passes -250, along with the entry
    // "boughtZones/3" set to true.
    wallet::ChangeWith(GainType::TICKET, -zone->Price, {{"boughtZones/" + zone->Id, true}});
    _zonePanel->SetActive(false);
    Missions_Tracker::AddTrackerToQueue("zone_up", 1);
    ComputeCameraLimit();
    DisplayFog();
    PlaySound("GameplayBonus");
    LogAnalytics("NewZoneUnlocked");
}
} // namespace tov
