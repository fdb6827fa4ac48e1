/*
 * Shows the journey's ranking, one row per participant, and takes the player from a finished
 * journey to the next. The rows are rebuilt from the leaderboard on opening and again when the
 * timer runs out, so that the claim appears in a ranking already open. After a claim, the old
 * journey is ended, a new one joined and the map refreshed, in that order.
 */
#include "game/hub/journey/VezivuvJourneyRewardPopup.h"

#include "engine/ui/controls/ScrollView.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/journey/VezivuvJourneyPopUp.h"
#include "game/hub/journey/VezivuvJourneyReward.h"
#include "game/hub/journey/VezivuvJourneyTimer.h"
#include "game/player/PlayerManager.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
VezivuvJourneyPopUp& JourneyPopUp()
{
    return *VezivuvManager::Instance()->_vezivuvJourneyPopUp;
}
} // namespace

void VezivuvJourneyRewardPopup::OnStart()
{
    JourneyPopUp()._timer->OnTimerDone.Add(*this, &VezivuvJourneyRewardPopup::Initialize);
}

void VezivuvJourneyRewardPopup::Show(bool skipAnimation)
{
    if (IsDisplayed() || !CurrentJourney())
        return;
    if (Tutorial_Manager::IsFlowRunning())
    {
        // No ranking opens here, so the join is not awaited.
        VezivuvJourneyManager::Instance()->JoinNewJourney();
        return;
    }
    // Before the popup shows, so that the opening animation already has its rows, and SnapToPlayer
    // has one to scroll to.
    Initialize();
    UICustomPopup::Show(skipAnimation);
}

void VezivuvJourneyRewardPopup::Initialize()
{
    const auto journey = CurrentJourney();
    if (!journey)
        return;
    const bool isOver = journey->JourneyIsOver();
    KeepTranslated(*_explanation, isOver ? "p_journey_ranking_over" : "p_journey_ranking_running");
    // Set before the leaderboard is read, so that the player's row carries the current name.
    journey->GetMyParticipant().Pseudo = PlayerManager::Instance()->Name;

    // Without this, each further call would add the whole ranking again below the old rows.
    _scroller->Content().DestroyChildren();
    for (const auto& [participant, rank] : journey->GetLeaderboard())
    {
        auto& row = Instantiate<VezivuvJourneyReward>(VezivuvJourneyReward::Build, _scroller->Content(),
                                                      participant->IsPlayer ? "OwnRow" : "Row");
        row.Populate(*participant, rank, isOver && !journey->IsRankRewardClaimed);
        // Replaced on each rebuild, since the former row has just been destroyed.
        if (participant->IsPlayer)
            _myParticipant = row.GetObject();
    }
}

void VezivuvJourneyRewardPopup::OpenAnimationDone()
{
    SnapToPlayer(0.5f);
    UICustomPopup::OpenAnimationDone();
}

Task<> VezivuvJourneyRewardPopup::SnapToPlayer(float duration)
{
    _blockScroller->SetActive(true);
    // New rows have no final position until they are laid out, and the height below is read at
    // once.
    _scroller->ContentRect().LayOutNow();
    co_await ScrollToHeight(*_scroller, _myParticipant->LocalPosition().y, duration);
    _blockScroller->SetActive(false);
}

void VezivuvJourneyRewardPopup::Close()
{
    UICustomPopup::Close();
    // There is nothing left to play on an ended map, so it closes along with its ranking.
    if (JourneyPopUp().IsJourneyEnded)
        JourneyPopUp().Hide(true);
}

Task<> VezivuvJourneyRewardPopup::ClickOnNextJourney()
{
    const Ref<VezivuvJourneyManager> journeys = VezivuvJourneyManager::Instance();
    co_await journeys->JourneyEnded();
    co_await journeys->JoinNewJourney();
    // Without a new journey the ranking stays open and the map is left as it is.
    if (!journeys->CurrentJourney())
        co_return;
    JourneyPopUp().RefreshJourney();
    Hide(true);
}
} // namespace tov
