#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Image;
class VezivuvJourneyPathPoint;

// One page of the journey's map: a landscape, and a stretch of the path that winds up through it.
class VezivuvJourneyMap : public Component
{
public:
    static constexpr int StepsPerMap = 20;
    static constexpr float Height = 3000;

    // Its template.
    static void Build(Object& object);
    // From the middle of the foot of the first page.
    static Vec2 PositionOfStep(int step);
    // The sprites of a page. The first pages have no frame.
    static std::string_view BackgroundOf(int id);
    static std::string_view FrameOf(int id);

    void Initialize(int id);

    int Id = 0;
    // From the bottom up.
    std::vector<Ref<VezivuvJourneyPathPoint>> Pathpoints;

private:
    Ref<Image> _mapImg;
    Ref<Image> _frameImg;
};
} // namespace tov
