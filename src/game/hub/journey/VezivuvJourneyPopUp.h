#pragma once

#include "game/hub/journey/VezivuvJourney.h"
#include "game/kit/UICustomPopup.h"

namespace tov
{
class FlagsCounter;
class Label;
class VezivuvJourneyMapGenerator;
class VezivuvJourneyParticipantMover;
class VezivuvJourneyPathPoint;
class VezivuvJourneyTimer;

// The journey's map. Opening it hands out the pending flags, which move the player on; the opponents move as the
// database reports their steps.
class VezivuvJourneyPopUp : public UICustomPopup
{
public:
    void Show(bool skipAnimation = false) override;
    void Hide(bool skipAnimation = false) override;
    // Builds the map, joining a journey first if there is none.
    Task<> GenerateJourneyUI();
    // For the journey that follows a finished one.
    void RefreshJourney();
    void NotifyFlagMoveCompleted(VezivuvJourneyPathPoint& point);
    void OnLeaderboardButtonClicked();
    bool IsDistributing() const { return _isPendingFlags; }

    bool IsJourneyEnded = false;
    Event<> OnHide;
    Event<> OnNewJourney;

    Ref<VezivuvJourneyParticipantMover> _participantMover;
    Ref<VezivuvJourneyMapGenerator> _mapGenerator;
    Ref<VezivuvJourneyTimer> _timer;
    // The player's rank, over the number of participants.
    Ref<Label> _participantsCounter;
    Ref<FlagsCounter> _flagsCounter;
    // Holds the flags that are still flying.
    Ref<Object> _flagSpawnAnchor;
    float _delayBeforeFlagDistribution = 0.5f;
    float _delayBetweenEachFlag = 0.5f;

private:
    void OnCreate() override;
    void OpenAnimationDone() override;
    Routine Present();
    Task<> PendingFlagsReceptions(std::shared_ptr<VezivuvJourney> journey, int earnedFlagsCount);
    Task<> FlyFlags(VezivuvJourneyParticipant before, int count);
    void FinishDistributionAtOnce(VezivuvJourney& journey);
    void HandleParticipantChanged(const Value& participants);
    void UpdateParticipantsPositions(VezivuvJourney& journey);
    void ShowRank(VezivuvJourney& journey);

    bool _isJoining = false;
    bool _isPendingFlags = false;
    // The popup was closed during the distribution.
    bool _shouldCloseMap = false;
    RoutineHandle _presentation;
};

VezivuvJourneyPopUp& AddJourneyPopUp(Object& parent);
} // namespace tov
