/*
 * Builds map pages on demand and converts steps to places in the scroll view. A request for a step
 * goes through GetPathPoint to GetMapById, which extends the run of pages one by one until it
 * includes the wanted page. CreateMapContent keeps the figure layer's origin at the foot of page
 * 0, even when that page is not built, so figures and scrolling can use positions along the whole
 * path.
 */
#include "game/hub/journey/VezivuvJourneyMapGenerator.h"

#include "engine/scene/Template.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/journey/VezivuvJourneyMap.h"
#include "game/hub/journey/VezivuvJourneyPathPoint.h"

namespace tov
{
namespace
{
constexpr int StepsPerMap = VezivuvJourneyMap::StepsPerMap;
constexpr int LongestShownLead = 25 * StepsPerMap;
} // namespace

int VezivuvJourneyMapGenerator::ShownStep(VezivuvJourney& journey, const VezivuvJourneyParticipant& participant)
{
    const int playerStep = std::max(journey.GetMyParticipant().CurrentStep, 0);
    // The cap is on the lead, not on the sum, so large steps cannot overflow. With the player at
    // 10, a step of 100000 is shown at 510, while one of 4 stays at 4.
    return playerStep + std::min(std::max(participant.CurrentStep, 0) - playerStep, LongestShownLead);
}

void VezivuvJourneyMapGenerator::Generation(VezivuvJourney& journey)
{
    ResetMap();
    // Called for its side effect: asking for each participant's point builds the pages between the
    // lowest and the highest.
    for (const VezivuvJourneyParticipant& participant : journey.Participants)
        GetPathPoint(ShownStep(journey, participant));
    SetInitialPathPointColor(journey.GetMyParticipant());
}

void VezivuvJourneyMapGenerator::ResetMap()
{
    for (const Ref<VezivuvJourneyMap>& map : std::exchange(_maps, {}))
        map->GetObject().DestroyNow();
    _figureLayer->DestroyChildren();
    IsMapGenerated = false;
}

VezivuvJourneyMap& VezivuvJourneyMapGenerator::GetMapById(int id)
{
    if (_maps.empty())
        CreateMapContent(id);
    while (id < _maps.front()->Id)
        CreateMapContent(_maps.front()->Id - 1);
    while (id > _maps.back()->Id)
        CreateMapContent(_maps.back()->Id + 1);
    // The run has no gaps, so the distance from the first id is the index: with pages 3 to 5, page
    // 4 is at 1.
    return *_maps.at(id - _maps.front()->Id);
}

void VezivuvJourneyMapGenerator::CreateMapContent(int id)
{
    Rect& content = _mapScroll->ContentRect();
    auto& map =
        Instantiate<VezivuvJourneyMap>(VezivuvJourneyMap::Build, content.GetObject(), fmt::format("Page{}", id));
    map.Initialize(id);
    if (!_maps.empty() && id > _maps.back()->Id)
    {
        _maps.push_back(map);
        map.GetObject().SetAsFirstSibling();
        // The content hangs from its top: this keeps the view where it was.
        content.SetAnchoredPosition(content.AnchoredPosition() + Vec2(0, VezivuvJourneyMap::Height));
    }
    else
    {
        _maps.push_front(map);
        // The content's foot is now the foot of this page. With page 2 lowest, the layer goes 6000
        // down, and step 40, at 6075, lands 75 above the foot.
        Rect::Of(*_figureLayer)
            .CenterOn(Align::Bottom, {0, -static_cast<float>(id) * VezivuvJourneyMap::Height}, {0, 0});
    }
    // A new page would otherwise cover the figures.
    _figureLayer->SetAsLastSibling();
}

VezivuvJourneyPathPoint& VezivuvJourneyMapGenerator::GetPathPoint(int globalIndex)
{
    const int step = std::max(globalIndex, 0);
    return *GetMapById(step / StepsPerMap).Pathpoints.at(step % StepsPerMap);
}

void VezivuvJourneyMapGenerator::SetInitialPathPointColor(const VezivuvJourneyParticipant& player)
{
    const int reached = std::max(player.CurrentStep, 0);
    for (const Ref<VezivuvJourneyMap>& map : _maps)
        for (const Ref<VezivuvJourneyPathPoint>& point : map->Pathpoints)
            if (point->GlobalId <= reached)
            {
                point->SetFillAmount(VezivuvJourneyParticipant::FlagsPerStep);
                point->ShowCompletedFlag();
            }
    // May build one more page: a player at step 19 has the next point on page 1.
    GetPathPoint(reached + 1).SetFillAmount(player.FlagsOnNextPoint());
}

float VezivuvJourneyMapGenerator::HeightInContent(int step) const
{
    // Pages may have just been added, and the layer's position is right only after the layout has
    // run.
    _mapScroll->ContentRect().LayOutNow();
    return _figureLayer->LocalPosition().y + VezivuvJourneyMap::PositionOfStep(step).y;
}

bool VezivuvJourneyMapGenerator::IsVisibleInScrollView(int step) const
{
    const float y = HeightInContent(step) + _mapScroll->Content().LocalPosition().y;
    const Box2 view = _mapScroll->GetRect().LocalBox();
    return view.min.y < y && y < view.max.y;
}

Tween VezivuvJourneyMapGenerator::SnapTo(int step, float duration)
{
    // Makes sure that the step's page exists before its height is measured.
    GetPathPoint(step);
    return ScrollToHeight(*_mapScroll, HeightInContent(step), duration);
}
} // namespace tov
