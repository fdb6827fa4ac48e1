/*
 * Takes a press of the give button through to a paid gift, a higher level and an orb. The gift is
 * stored first; then the seeds fly, the building's animation plays, and ShowLevelUp raises the
 * level in memory. That sets CanBeLevelUp, so the next press collects the orb, or shows the
 * congratulations at the last level. _isImpactUILocked covers the whole routine and _isLevelingUp
 * the payment and its animation; while either is set, the button does nothing.
 */
#include "game/impacts/buildings/Impacts_Manager.h"

#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/Game.h"
#include "game/app/ads/AttributionManager.h"
#include "game/impacts/buildings/Impact_CongratsDisplay.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/NoMoreSeedPopup.h"
#include "game/impacts/missions/Missions_Creator.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/animations/OrbRewardAnimation.h"
#include "game/player/animations/SeedsAnimationManager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
Impact_SpawnedListDisplay& Panel()
{
    return *Impact_SpawnedListDisplay::Instance();
}

BuildMode_CameraMover& CameraMover()
{
    return *BuildMode_Manager::Instance()->CameraMover();
}

// The amount of seeds goes to three trackers: the item's type, its id and "donation". The level
// tracker gets 1 however many missions are due; one at Iteration 0 is due from level 2, one at
// Iteration 1 from level 3.
void CountForMissions(const Collectable& item, int cost, int newLevel)
{
    for (const std::string& subject : {item.CollectableType, item.ID, std::string("donation")})
        Missions_Tracker::AddTrackerToQueue("G_" + subject, cost);
    // A mission that follows one building asks for level 2 in its first round, then for one more in each.
    const std::string levelTracker = "Impact_Level_" + item.ID;
    const auto isDue = [&](const Ref<Missions_MissionTracker>& tracker) {
        return tracker->MissionRef->Tracker == levelTracker && newLevel >= tracker->Iteration + 2;
    };
    if (std::ranges::any_of(Missions_Manager::Instance()->Creator()->Trackers(), isDue))
        Missions_Tracker::AddTrackerToQueue(levelTracker, 1);
}
} // namespace

void Impacts_Manager::HandlerImpactButtonInteraction()
{
    const Ref<Impact> impact = Panel().CurrentImpact;
    if (IsBusy() || !impact)
        return;
    if (!IsLevelingUpAllowed)
    {
        // The flag dates from the last redraw, so the seeds are compared again before the popup is
        // shown.
        if (PlayerManager::Instance()->Seeds() < impact->Cost())
            NoMoreSeedPopup::Instance()->Show(EnumManager::RewardType::seeds);
    }
    else if (impact->IsAtLastLevel())
        Start(WaitForDisplayCongrats(impact, 3));
    else if (impact->CanBeLevelUp)
    {
        // Has to be cleared before PlayOrbReward, because RequestOrb stores this value with the
        // orb. Left true, the orb would still be waiting after a restart.
        impact->CanBeLevelUp = false;
        PlayOrbReward(*impact, false);
        App_Broadcast::Broadcast(BroadcastType::onDonationRewarded);
        Panel().UpdateCollectableDisplay();
    }
    else
    {
        App_Broadcast::Broadcast(BroadcastType::onSeedGiven);
        Start(WaitForLevelUpImpact(impact));
    }
}

// Locks the panel, waits for the camera, pays, and unlocks once the level-up is over. The building
// may go away during a wait, so it is tested again after each.
Routine Impacts_Manager::WaitForLevelUpImpact(Ref<Impact> impact)
{
    SetCurrentImpact(false);
    Panel().ImpactPopUpButton->SetInteractable(false);
    const float travel = CameraMover().TranslationToImpact(*impact);
    Panel().UpdateCollectableDisplay();
    co_await Seconds(travel);

    const int levelBefore = impact ? impact->CurrentLevel : 0;
    App_Broadcast::Broadcast(BroadcastType::onSeedGivenAnimEnd);
    if (impact)
        RequestLevelUp(impact);
    // RequestLevelUp is not awaited; it sets _isLevelingUp before its first wait, so this loop
    // sees it. If the seeds no longer suffice the flag stays false and the loop is passed at once.
    while (_isLevelingUp)
        co_await Seconds(0.5);

    Panel().ImpactPopUpButton->SetInteractable(true);
    // The level in memory rises in ShowLevelUp, so a gift that failed is not tracked.
    if (impact && impact->CurrentLevel > levelBefore)
        AttributionManager::Instance()->TrackImpactEvent(impact->TypeName(), impact->CurrentLevel);
    // The unlocking must come first, since NextCollectable returns while the panel is locked.
    SetCurrentImpact(true);
    Panel().NextCollectable(0);
}

Routine Impacts_Manager::WaitForDisplayCongrats(Ref<Impact> impact, float seconds)
{
    CameraMover().MoveToImpact(*impact);
    impact->PlayFinalAnimation();
    SetCurrentImpact(false);
    Panel().UpdateCollectableDisplay();
    co_await Seconds(seconds);
    // The building may have gone during the wait; the panel is unlocked either way.
    if (impact)
        CongratsDisplay->Initialize(impact);
    SetCurrentImpact(true);
    Panel().UpdateCollectableDisplay();
}

// Sets the lock and dims the card but does not redraw it. The callers do that afterwards, because
// the seed buttons and the animation depend on IsBusy.
void Impacts_Manager::SetCurrentImpact(bool enabled)
{
    if (!enabled)
        OnImpactAction.Raise();
    _isImpactUILocked = !enabled;
    Panel().SetCurrentImpactCanvasStatus(enabled);
}

Task<> Impacts_Manager::RequestLevelUp(Ref<Impact> impact)
{
    const int cost = impact->Cost();
    // Something else may have spent seeds while the camera travelled.
    if (PlayerManager::Instance()->Seeds() < cost)
        co_return;
    _isLevelingUp = true;
    PlaySound("RewardLong");
    // Settled hands a failure back as a value, so the code below can still clear _isLevelingUp.
    // Without that the panel would stay locked.
    const Outcome<> paid = co_await StoreGift(impact, cost).Settled();
    // The flag stays set here and is cleared at the end of the animation. If the building has
    // gone, the gift is stored all the same and the flag is cleared below.
    if (paid && impact)
        co_return FlySeeds(*impact, cost);
    if (!paid)
        log::Error("The seeds could not be given: {}", paid.Error());
    _isLevelingUp = false;
    Panel().UpdateCollectableDisplay();
}

Task<> Impacts_Manager::StoreGift(Ref<Impact> impact, int cost)
{
    const std::string cause = impact->TypeName();
    // Capped at the top: with five levels, 4 becomes 5 and 5 stays 5. ShowLevelUp repeats this sum
    // for the level in memory, so the two must be changed together.
    const int level = std::min(impact->CurrentLevel + 1, impact->LevelCount());
    PlayerManager& player = *PlayerManager::Instance();
    // The profile counts the gift as it is written, as it does the seeds, and gives it back if the write fails.
    const int given = player.Donations.IncreaseDonation(cause, cost);
    const int xp = PlayerLevels().BankXp(cost);
    Value::Map gift{{impact->Record() + "/level", level},
                    {impact->Record() + "/canBeLevelUp", true},
                    {"donations/" + cause, given},
                    {"progression", xp}};
    // A new key for each gift, so that notes not yet paid are not overwritten.
    const std::string owed = CloudDatabase::Child(DatabaseNode::Player, OwedToCommunity).Push().Key();
    if (cost > 0)
        gift[fmt::format("{}/{}", OwedToCommunity, owed)] = Value::Map{{"cause", cause}, {"seeds", cost}};
    // The counter drops once the gift is stored, before the seeds leave for the building.
    const Outcome<> stored = co_await wallet::ChangeWith(GainType::SEED, -cost, std::move(gift)).Settled();
    if (!stored)
    {
        // Takes back the same amounts instead of restoring old totals, which would lose anything
        // earned meanwhile. The rethrow then tells RequestLevelUp that the gift failed.
        player.Donations.IncreaseDonation(cause, -cost);
        PlayerLevels().BankXp(-cost);
        std::rethrow_exception(stored.failure);
    }
    // Xp that came from elsewhere while the gift was on its way is in the total too.
    if (PlayerLevels().XP() != xp)
        CloudDatabase::SetValueAsync(DatabaseNode::Player, "progression", PlayerLevels().XP());
    // The note has to be stored before the backend is asked to pay it. A gift of 0 leaves no note.
    if (cost > 0)
        PayToCommunity();
    if (impact)
        CountForMissions(impact->Item(), cost, level);
}

Task<> Impacts_Manager::PayToCommunity()
{
    const backend::Response response = co_await Backend().GetFunctions().Call(
        "donation-PayCommunity", {{"userId", PlayerManager::playerKeyId()}, {"qvy", CloudDatabase::EnvironmentDBPath}});
    // What is still owed is asked for again at the next start.
    if (!response.Ok())
        log::Warning("The community's counters were not paid ({}): {}", response.status, response.body);
}

Task<> Impacts_Manager::PayWhatIsOwedToCommunity()
{
    const Snapshot owed = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, OwedToCommunity);
    if (owed.ChildCount() > 0)
        co_await PayToCommunity();
}

void Impacts_Manager::FlySeeds(Impact& impact, int cost)
{
    // Added before the animation can start. It removes itself when called, so a later animation of
    // the same building does not raise the level again.
    impact.OnAnimCompleted.Add(*this, [this, &impact] {
        impact.OnAnimCompleted.Remove(*this);
        ShowLevelUp(impact);
        _isLevelingUp = false;
    });
    const auto grow = Bind<>(impact, [&impact] { impact.PlayAnimation(0); });
    const auto earnXp = Bind<>(impact, [&impact, cost] { PlayerLevels().ShowXp(cost, impact.GetObject(), true); });
    // With a cost of 0 no seeds fly, so both callbacks are run directly. The building must still
    // play its animation, as its end is what clears _isLevelingUp.
    if (cost > 0)
        return SeedsAnimationManager::Instance()->InstantiateSeedsAndPlayAnimation(*impact._icone, cost, grow, earnXp);
    grow();
    earnXp();
}

// Changes the building in memory and stores nothing, since StoreGift has already written the same
// level and flag. Both are set before the event, so its handlers read the new state.
void Impacts_Manager::ShowLevelUp(Impact& impact)
{
    const std::string type = impact.TypeName();
    const int level = impact.CurrentLevel = std::min(impact.CurrentLevel + 1, impact.LevelCount());
    impact.CanBeLevelUp = true;
    OnImpactLevelUp.Raise(impact);
    LogAnalytics("ImpactsDonationLevelUp", {{AnalyticsParameters::Type, type}, {AnalyticsParameters::Level, level}});
    if (impact.IsAtLastLevel())
        LogAnalytics("ImpactsDonationCompleted", {{AnalyticsParameters::Type, type}});
}

// The request is not awaited, so the animation starts without waiting for the orb to be stored.
void Impacts_Manager::PlayOrbReward(Impact& impact, bool rareOrb)
{
    RequestOrb(impact);
    AddOrbRewardAnimation(*Panel()._orbRewardParent).AnimateObject(1, rareOrb);
}

Task<> Impacts_Manager::RequestOrb(Ref<Impact> impact, bool openPopup)
{
    const std::string kind = impact->IsAtLastLevel() ? "Rare" : "Commune";
    const BiotopePtr biotope = impact->Item().Biotope;
    // The orb and the building's word that it is collected go together.
    co_await OrbsPopupManager::AddOneOrbToBDD(kind, biotope ? biotope->ID : "", "impact",
                                              {{impact->Record() + "/level", impact->CurrentLevel},
                                               {impact->Record() + "/canBeLevelUp", impact->CanBeLevelUp}});
    // Done after the write, so a building counts as full once its orb is stored, and before the
    // event, so that the card's new selection leaves it out.
    CheckToAddFullLevelImpact(*impact, false);
    if (openPopup)
        Ref(World::Get().Find<Animation_Gain_Orbe>())
            ->OpenPopUpReward(kind, Animation_Gain_Orbe::ContextGainOrb::ImpactDon);
    OnImpactRequestOrb.Raise(*impact);
}

void Impacts_Manager::HandleClicOnImpact(Impact& impact)
{
    CameraMover().MoveToImpact(impact);
    DB::Log("$IMPACTDEBUG", impact.CurrentLevel, impact.DynTile->BDDKey);
    PlaySound("OpenMenu");
}

// With five levels, 0 to 3 show the common orb; from level 4 the next step is the last, and the
// rare one is shown.
void Impacts_Manager::RefreshLayouts(const Impact& impact)
{
    _orbeImage->SetSprite(
        kit::SpriteNamed(impact.CurrentLevel < impact.LevelCount() - 1 ? "ui/orb_common" : "ui/orb_rare"));
}
} // namespace tov
