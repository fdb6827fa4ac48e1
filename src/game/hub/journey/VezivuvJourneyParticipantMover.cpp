/*
 * Places the participants' figures on the map and walks them along the path. Figures are kept by
 * participant id and made again when the map's rebuild has destroyed them. A figure's Step and
 * Walk are shared state: walks update them, and MergeAdjacentOpponents reads them to let one
 * figure stand for all opponents resting on the same step.
 */
#include "game/hub/journey/VezivuvJourneyParticipantMover.h"

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/journey/VezivuvJourneyMap.h"
#include "game/hub/journey/VezivuvJourneyMapGenerator.h"
#include "game/hub/journey/VezivuvJourneyParticipantTemplate.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
// Both are needed: stopping the routine prevents further steps, and killing the tween ends the
// glide already under way.
void StopWalking(VezivuvJourneyParticipantTemplate& figure)
{
    figure.Walk.Stop();
    tween::Kill(figure.GetObject());
}
} // namespace

void VezivuvJourneyParticipantMover::SetParticipantPosition(VezivuvJourney& journey,
                                                            const VezivuvJourneyParticipant& participant)
{
    Ref<Figure>& figure = _figures[participant.Id];
    if (!figure)
        figure = Figure::Create(*_mapGenerator->_figureLayer, participant);
    StopWalking(*figure);
    figure->Step = VezivuvJourneyMapGenerator::ShownStep(journey, participant);
    _mapGenerator->GetPathPoint(figure->Step);
    figure->GetObject().SetLocalPosition(figure->PlaceAt(figure->Step));
    // Puts opponents under the player's figure.
    if (!participant.IsPlayer)
        figure->GetObject().SetAsFirstSibling();
}

RoutineHandle VezivuvJourneyParticipantMover::MoveParticipantStepByStep(VezivuvJourney& journey,
                                                                        const VezivuvJourneyParticipant& participant)
{
    const Ref<Figure> figure = _figures[participant.Id];
    const int lastStep = VezivuvJourneyMapGenerator::ShownStep(journey, participant);
    // Only a move forward is walked. A new figure, or one that is level or must go back, is placed
    // directly.
    if (figure && lastStep > figure->Step)
    {
        StopWalking(*figure);
        figure->Walk = Start(WalkTo(figure, lastStep, participant.IsPlayer));
    }
    else
        SetParticipantPosition(journey, participant);
    // Runs after the walk has begun, so the figure that leaves counts for itself alone and those
    // it stood for are shown or counted again.
    MergeAdjacentOpponents();
    return _figures[participant.Id]->Walk;
}

Routine VezivuvJourneyParticipantMover::WalkTo(Ref<Figure> figure, int lastStep, bool isPlayer)
{
    _mapGenerator->GetPathPoint(lastStep);
    for (int step = figure->Step + 1; step <= lastStep; ++step)
    {
        co_await Seconds(0.05);
        // Centres the view 5 steps ahead, so step 12 scrolls to 17 and the next few steps need no
        // scroll.
        if (isPlayer && figure && !_mapGenerator->IsVisibleInScrollView(step))
            co_await _mapGenerator->SnapTo(step + VezivuvJourneyMap::StepsPerMap / 4, 0.1f);
        // The map may have been rebuilt meanwhile.
        if (!figure)
            co_return;
        if (isPlayer)
            PlaySound("Plop");
        // Set before the glide, so a walk that is interrupted here is resumed towards the step
        // after this one.
        figure->Step = step;
        co_await tween::MoveLocal(figure->GetObject(), figure->PlaceAt(step), 0.2f).SetEase(Ease::InOutSine);
    }
    if (figure)
        figure->Walk = {};
    MergeAdjacentOpponents();
}

// Undoes the last merge first, by showing each opponent with a count of 1, and then groups those
// at rest. Three on step 7 become one figure with a 3 and two hidden ones. Walking opponents and
// the player are never grouped.
void VezivuvJourneyParticipantMover::MergeAdjacentOpponents()
{
    const auto journey = CurrentJourney();
    if (!journey)
        return;
    std::map<int, std::vector<Ref<Figure>>> standing;
    for (const VezivuvJourneyParticipant& participant : journey->Participants)
    {
        const Ref<Figure> figure = _figures[participant.Id];
        if (participant.IsPlayer || !figure)
            continue;
        figure->GetObject().SetActive(true);
        figure->SetCounter(1);
        if (!figure->Walk)
            standing[figure->Step].push_back(figure);
    }
    for (const auto& [step, group] : standing)
    {
        group.front()->SetCounter(static_cast<int>(group.size()));
        for (const Ref<Figure>& figure : std::span(group).subspan(1))
            figure->GetObject().SetActive(false);
    }
}
} // namespace tov
