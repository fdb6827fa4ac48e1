/*
 * Runs the journey's map from opening to closing: it joins a journey if needed, builds the map,
 * then presents it and hands out pending flags. Show and RefreshJourney start the routine Present,
 * which waits until the map is ready, so a slow join does not hold up the popup. Flags are saved
 * first, then flown to their points, and then the player's figure walks. Closing in the middle
 * completes the flying flags at once, and _shouldCloseMap tells the waiting task to skip the walk.
 * Opponents move separately, through the manager's participant event.
 */
#include "game/hub/journey/VezivuvJourneyPopUp.h"

#include "engine/ui/Label.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/journey/VezivuvJourneyFlagReward.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/journey/VezivuvJourneyMapGenerator.h"
#include "game/hub/journey/VezivuvJourneyParticipantMover.h"
#include "game/hub/journey/VezivuvJourneyPathPoint.h"
#include "game/hub/journey/VezivuvJourneyRewardPopup.h"
#include "game/hub/journey/VezivuvJourneyTimer.h"
#include "game/player/effects/FlagsCounter.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
constexpr int FlagsPerStep = VezivuvJourneyParticipant::FlagsPerStep;

std::vector<VezivuvJourneyFlagReward*> FlagsUnder(const Object& anchor)
{
    // Inactive flags count too, so that closing the popup also completes those that are not
    // showing.
    return anchor.GetAllInChildren<VezivuvJourneyFlagReward>(Inactive::Include);
}
} // namespace

void VezivuvJourneyPopUp::OnCreate()
{
    _timer->OnTimerDone.Add(*this, [this] { IsJourneyEnded = true; });
    VezivuvJourneyManager::OnParticipantUpdated.Add(*this, &VezivuvJourneyPopUp::HandleParticipantChanged);
    UICustomPopup::OnCreate();
}

Task<> VezivuvJourneyPopUp::GenerateJourneyUI()
{
    // Showing the popup again while the join is awaited must not start a second one.
    if (_isJoining)
        co_return;
    // Kept from before the join, since afterwards it could not be told whether the journey is new.
    const bool joins = !CurrentJourney();
    if (joins)
    {
        _mapGenerator->ResetMap();
        _isJoining = true;
        // Settled hands back a failure as a value, so _isJoining is cleared whatever the outcome.
        const Outcome<> join = co_await VezivuvJourneyManager::Instance()->JoinNewJourney().Settled();
        _isJoining = false;
        if (!join && !join.IsCancelled())
            log::Error("No journey could be joined: {}", join.Error());
    }
    // Read again, because the join may have failed; then the map stays ungenerated and a later
    // Show tries again.
    const auto journey = CurrentJourney();
    if (!journey)
        co_return;

    VezivuvManager::Instance()->RefreshFlagsGainable();
    _mapGenerator->Generation(*journey);
    UpdateParticipantsPositions(*journey);
    ShowRank(*journey);
    _timer->StartCurrentTimer();
    LogAnalytics("UIMinigameMapOpened");
    PlaySound("OpenMenu");
    // Comes after the map and figures are in place, because it releases the wait in Present.
    _mapGenerator->IsMapGenerated = true;
    if (joins)
        OnNewJourney.Raise();
}

void VezivuvJourneyPopUp::RefreshJourney()
{
    IsJourneyEnded = false;
    GenerateJourneyUI();
    // GenerateJourneyUI raises this only when it joined the journey itself, and here the journey
    // has usually been joined beforehand.
    OnNewJourney.Raise();
    _presentation.Stop();
    if (IsDisplayed())
        _presentation = Start(Present());
}

void VezivuvJourneyPopUp::Show(bool skipAnimation)
{
    UICustomPopup::Show(skipAnimation);
    // Set before Present starts, which reads it to decide whether to hand out flags.
    IsJourneyEnded = _timer->CheckTimer();
    if (!_mapGenerator->IsMapGenerated || !CurrentJourney())
        GenerateJourneyUI();
    _presentation.Stop();
    _presentation = Start(Present());
    if (IsJourneyEnded)
        OnLeaderboardButtonClicked();
}

Routine VezivuvJourneyPopUp::Present()
{
    // Holds while GenerateJourneyUI is still joining; if the join fails, this waits until Hide or
    // the next Show stops it.
    co_await Until([this] { return _mapGenerator->IsMapGenerated && CurrentJourney(); });
    const auto journey = CurrentJourney();
    _mapGenerator->SnapTo(journey->GetMyParticipant().CurrentStep, 0);
    _flagsCounter->Populate(journey->GetMyParticipant().FlagsOnNextPoint());
    // An ended journey is still shown at the player's step, but its timer is not started and no
    // flags are handed out.
    if (IsJourneyEnded)
        co_return;

    _timer->StartCurrentTimer();
    // The flag guards against a reopened popup paying out the same pending flags while an earlier
    // distribution is still finishing.
    if (const int flags = VezivuvManager::Instance()->PendingFlags(); flags > 0 && !_isPendingFlags)
        PendingFlagsReceptions(journey, flags);
}

void VezivuvJourneyPopUp::OpenAnimationDone()
{
    App_Broadcast::Broadcast(BroadcastType::onVezivuvJourneyPopupOpened);
    UICustomPopup::OpenAnimationDone();
}

// All is saved before anything moves, so closing the popup only shortens the show.
Task<> VezivuvJourneyPopUp::PendingFlagsReceptions(std::shared_ptr<VezivuvJourney> journey, int earnedFlagsCount)
{
    _isPendingFlags = true;
    _mapGenerator->SetScrollBlockerState(true);
    // A copy, so that the flights are reckoned from the old progress even if saving changes the
    // participant.
    const VezivuvJourneyParticipant before = journey->GetMyParticipant();
    // With 2 flags on the next point and 5 earned this is 7: 2 whole steps, and 1 flag left over.
    // If Flags was 2 as well, the change passed to the save is 1 - 2 = -1.
    const int flags = before.FlagsOnNextPoint() + earnedFlagsCount;
    const Task<> saving = WhenAll(
        {VezivuvJourneyManager::Instance()->SaveFlagsAndStep(flags % FlagsPerStep - before.Flags, flags / FlagsPerStep),
         VezivuvManager::Instance()->RemovePendingReward(VezivuvRewardType::Flags, earnedFlagsCount)});

    co_await FlyFlags(before, earnedFlagsCount);
    if (!_shouldCloseMap)
        co_await _participantMover->MoveParticipantStepByStep(*journey, journey->GetMyParticipant());
    ShowRank(*journey);

    // Awaited only after the show, and settled, so that a failed save is logged and the state
    // below is still reset.
    if (const Outcome<> saved = co_await saving.Settled(); !saved)
        log::Error("The journey's progress could not be saved: {}", saved.Error());
    _shouldCloseMap = false;
    _isPendingFlags = false;
    _mapGenerator->SetScrollBlockerState(false);
}

Task<> VezivuvJourneyPopUp::FlyFlags(VezivuvJourneyParticipant before, int count)
{
    for (int index = 0; index < count; ++index)
    {
        // From step 4 with 2 flags on the next point, 5 flags go to steps 5, 6, 6, 6 and 7: the
        // first one fills step 5 and the next three fill step 6.
        const int step = before.CurrentStep + 1 + (before.FlagsOnNextPoint() + index) / FlagsPerStep;
        auto& flag = Instantiate<VezivuvJourneyFlagReward>(VezivuvJourneyFlagReward::Build, *_flagSpawnAnchor, "Flag");
        flag.Initialize(_mapGenerator->GetPathPoint(step), static_cast<float>(index) / static_cast<float>(count),
                        *this);
        flag.Propulse(_delayBeforeFlagDistribution + _delayBetweenEachFlag * static_cast<float>(index));
    }
    // Waits for the anchor to be empty, or gone; a flag that stayed under it would hold up the
    // whole distribution.
    co_await Until([anchor = _flagSpawnAnchor] { return !anchor || anchor->ChildCount() == 0; });
}

void VezivuvJourneyPopUp::NotifyFlagMoveCompleted(VezivuvJourneyPathPoint& point)
{
    // Must come before the lines below, which read the new count.
    point.IncreaseFillAmount();
    point.UpdateState();
    // A full point shows as 0, since the counter then stands for the next one.
    _flagsCounter->Populate(point.Flags() % FlagsPerStep);
    if (!_shouldCloseMap)
        PlaySound("Bubble", 1, 0.85f + 0.15f * static_cast<float>(point.Flags()));
}

void VezivuvJourneyPopUp::Hide(bool skipAnimation)
{
    App_Broadcast::Broadcast(BroadcastType::onGameMapClosed);
    OnHide.Raise();
    UICustomPopup::Hide(skipAnimation);
    // Ends Present only. A distribution runs as a task of its own and is brought to its end below.
    _presentation.Stop();
    if (const auto journey = _isPendingFlags ? CurrentJourney() : nullptr)
        FinishDistributionAtOnce(*journey);
    _mapGenerator->SetScrollBlockerState(false);
}

void VezivuvJourneyPopUp::FinishDistributionAtOnce(VezivuvJourney& journey)
{
    // Set before the flags complete, so that NotifyFlagMoveCompleted plays no sound for them and
    // the walk is skipped.
    _shouldCloseMap = true;
    for (VezivuvJourneyFlagReward* flag : FlagsUnder(*_flagSpawnAnchor))
        flag->MoveCompleted();
    // Puts the figures straight on their steps, which also ends any walk under way.
    UpdateParticipantsPositions(journey);
    _mapGenerator->SetInitialPathPointColor(journey.GetMyParticipant());
}

void VezivuvJourneyPopUp::HandleParticipantChanged(const Value& participants)
{
    const auto journey = CurrentJourney();
    if (!journey)
        return;
    for (const auto& [userId, record] : participants.Children())
    {
        const bool isNew = journey->AddParticipant(userId, record);
        VezivuvJourneyParticipant& participant = *journey->GetParticipantDataByUserId(userId);
        // A record without a step keeps the one already known.
        const int step = record["currentStep"].AsInt(participant.CurrentStep);
        // The player's figure moves through the flag distribution, not through this event.
        // Opponents are skipped if they were known and have not changed step.
        if (participant.IsPlayer || (!isNew && step == participant.CurrentStep))
            continue;

        participant.CurrentStep = step;
        ShowRank(*journey);
        // The step is stored all the same, and GenerateJourneyUI places the figure when the map is
        // built.
        if (!_mapGenerator->IsMapGenerated)
            continue;
        _participantMover->MoveParticipantStepByStep(*journey, participant);
        // A newcomer may have brought earlier pages, which the player has passed.
        if (isNew && !_isPendingFlags)
            _mapGenerator->SetInitialPathPointColor(journey->GetMyParticipant());
    }
}

void VezivuvJourneyPopUp::UpdateParticipantsPositions(VezivuvJourney& journey)
{
    for (const VezivuvJourneyParticipant& participant : journey.Participants)
        _participantMover->SetParticipantPosition(journey, participant);
    // After all figures are placed, since the merge depends on who shares a step.
    _participantMover->MergeAdjacentOpponents();
}

void VezivuvJourneyPopUp::ShowRank(VezivuvJourney& journey)
{
    _participantsCounter->SetText(fmt::format("{}/{}", journey.GetCurrentPlayersRank(), journey.Participants.size()));
}

void VezivuvJourneyPopUp::OnLeaderboardButtonClicked()
{
    VezivuvManager::Instance()->_vezivuvJourneyRewardPopup->Show();
}
} // namespace tov
