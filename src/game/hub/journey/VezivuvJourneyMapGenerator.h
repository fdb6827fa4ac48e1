#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "game/hub/journey/VezivuvJourney.h"

namespace tov
{
class ScrollView;
class VezivuvJourneyMap;
class VezivuvJourneyPathPoint;

// Keeps an unbroken run of the map's pages, the later ones on top, and scrolls along them.
class VezivuvJourneyMapGenerator : public Component
{
public:
    // Where a participant stands on the map. Opponents write their own steps, so one that is absurdly far ahead is
    // drawn nearer, rather than have pages built without end.
    static int ShownStep(VezivuvJourney& journey, const VezivuvJourneyParticipant& participant);

    // Builds the pages from the last participant's to the first one's.
    void Generation(VezivuvJourney& journey);
    // Removes the pages and the figures.
    void ResetMap();
    // These two build the page if it is missing, and those on the way to it.
    VezivuvJourneyMap& GetMapById(int id);
    VezivuvJourneyPathPoint& GetPathPoint(int globalIndex);
    // Draws the points that the player has passed, and the flags on the next one.
    void SetInitialPathPointColor(const VezivuvJourneyParticipant& player);

    bool IsVisibleInScrollView(int step) const;
    // Centres the view on a step.
    Tween SnapTo(int step, float duration);
    void SetScrollBlockerState(bool blocks) { _scrollBlocker->SetActive(blocks); }

    bool IsMapGenerated = false;
    Ref<ScrollView> _mapScroll;
    Ref<Object> _scrollBlocker;
    // In the scroll's content, over the pages. Its origin is that of VezivuvJourneyMap::PositionOfStep.
    Ref<Object> _figureLayer;

private:
    void CreateMapContent(int id);
    float HeightInContent(int step) const;

    // By rising id.
    std::deque<Ref<VezivuvJourneyMap>> _maps;
};
} // namespace tov
