/*
 * Turns a mission's tracker into one visible row and passes a press on its button back to it.
 * Initialize binds the row to a tracker, picks the two pictures once and subscribes UpdateView,
 * which redraws the text, bar and button at each change the tracker raises. ClicOnClaim checks the
 * tracker again before claiming, because the row can outlive the mission it shows.
 */
#include "game/impacts/missions/Missions_Item2D.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
// The picture of the first entry whose key starts the mission's tracker key.
const char* IconOf(const Missions_Mission& mission)
{
    // The order matters, as the first match wins: a longer key must come before a shorter one that
    // begins it. "G_Impact_pets" gets ui/animaux only because it is tested before "G_", "O_Rare"
    // must precede "O_", and "JM_" must precede "J". The comparison is case-sensitive, unlike the
    // matching of reports in Missions_Tracker.
    static constexpr std::pair<const char*, const char*> Icons[] = {{"G_Impact_reforestation", "ui/reforestation"},
                                                                    {"G_Impact_abeille", "ui/abeilles"},
                                                                    {"G_Impact_dechets", "ui/dechets"},
                                                                    {"G_Impact_pets", "ui/animaux"},
                                                                    {"G_", "ui/seed"},
                                                                    {"Impact_Level_", "ui/reforestation"},
                                                                    {"O_Rare", "ui/orb_rare"},
                                                                    {"O_", "ui/orb_common"},
                                                                    {"Open_Orb", "ui/orb_common"},
                                                                    {"I_rare", "ui/crown"},
                                                                    {"open_portal", "ui/globe"},
                                                                    {"P_", "ui/hammer"},
                                                                    {"spawn_collectable", "ui/hammer"},
                                                                    {"Use_Dealer_Seeds", "rewards/dealer_seeds"},
                                                                    {"Use_Dealer_Tickets", "rewards/dealer_tickets"},
                                                                    {"zone_up", "build/buoy"},
                                                                    {"A_shop", "ui/shop"},
                                                                    {"D_etoile", "ui/ticket"},
                                                                    {"reward_challenge", "ui/chest"},
                                                                    {"JM_", "ui/flag"},
                                                                    {"J", "ui/trophy"}};
    for (const auto& [key, icon] : Icons)
        if (mission.Tracker.starts_with(key))
            return icon;
    return "ui/clipboard";
}

// Tests the rewards from the most to the least prized and shows just the first one present. A
// mission with 1 common orb, 2 tickets and 50 seeds shows the common orb; one that gives nothing
// but xp falls through to ui/xp.
const char* PrizeOf(const Missions_Mission& mission)
{
    if (mission.OrbRare > 0)
        return "ui/orb_rare";
    if (!mission.Pros.empty())
        return "ui/gift";
    if (mission.OrbCommon > 0)
        return "ui/orb_common";
    if (mission.Tickets > 0)
        return "ui/ticket";
    return mission.Seeds > 0 ? "ui/seed" : "ui/xp";
}
} // namespace

void Missions_Item2D::Initialize(Missions_MissionTracker& tracker, bool isInDashboard)
{
    // A row bound again must first leave its former tracker, or that one's changes would go on
    // redrawing it.
    if (_trackerRef)
        _trackerRef->OnTrackerChanged.Remove(*this);
    _trackerRef = tracker;
    _isInDashboard = isInDashboard;
    _icon->SetSprite(kit::SpriteNamed(IconOf(*tracker.MissionRef)));
    _prizeIcon->SetSprite(kit::SpriteNamed(PrizeOf(*tracker.MissionRef)));
    tracker.OnTrackerChanged.Add(*this, &Missions_Item2D::UpdateView);
    UpdateView();
}

void Missions_Item2D::UpdateView()
{
    // OnEnable also calls this, possibly before Initialize has bound a tracker.
    if (!_trackerRef)
        return;
    const Missions_MissionTracker& tracker = *_trackerRef;
    _description->SetText(tracker.Description());
    _rewardXPText->SetText(fmt::format("+ {}xp", tracker.XP()));
    _count->SetText(fmt::format("{} / {}", tracker.CurrentObjectif, tracker.Objectif));
    // A full bar is decided by comparison, so a target of 0 with no progress shows as full instead
    // of dividing by zero. Otherwise 3 of 12 fills 0.25; the casts keep the division from
    // truncating to 0.
    _slider->_fillAmount = tracker.CurrentObjectif >= tracker.Objectif
                               ? 1
                               : static_cast<float>(tracker.CurrentObjectif) / static_cast<float>(tracker.Objectif);
    _claimBtn->SetInteractable(tracker.IsClaimable());
}

void Missions_Item2D::ClicOnClaim()
{
    // A new day may have taken the mission away from under its row.
    if (!_trackerRef || !_trackerRef->IsClaimable())
        return;
    // This shared pointer keeps the mission alive for the log below, whatever the claim or the
    // closing of the dashboard does to the tracker or the row.
    const MissionPtr mission = _trackerRef->MissionRef;
    _trackerRef->Claim();
    if (_isInDashboard)
        Dashboard_Manager::Instance()->ClicOnClose();
    mission->LogEvent("MissionClaimed");
}
} // namespace tov
