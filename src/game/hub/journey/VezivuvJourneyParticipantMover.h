#pragma once

#include "engine/scene/Component.h"
#include "game/hub/journey/VezivuvJourney.h"

namespace tov
{
class VezivuvJourneyMapGenerator;
class VezivuvJourneyParticipantTemplate;

// Stands the participants' figures on the map and walks them along it. It only shows steps, and never changes one.
class VezivuvJourneyParticipantMover : public Component
{
public:
    // Makes the figure if there is none, and ends its walk.
    void SetParticipantPosition(VezivuvJourney& journey, const VezivuvJourneyParticipant& participant);
    // From where the figure stands to the participant's step, in place of any earlier walk.
    RoutineHandle MoveParticipantStepByStep(VezivuvJourney& journey, const VezivuvJourneyParticipant& participant);
    // Of the opponents who stand on one step, the first is shown and counts the others.
    void MergeAdjacentOpponents();

    Ref<VezivuvJourneyMapGenerator> _mapGenerator;

private:
    using Figure = VezivuvJourneyParticipantTemplate;

    Routine WalkTo(Ref<Figure> figure, int lastStep, bool isPlayer);

    // By user id.
    std::map<std::string, Ref<Figure>> _figures;
};
} // namespace tov
