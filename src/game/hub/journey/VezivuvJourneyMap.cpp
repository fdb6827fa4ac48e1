/*
 * Lays out one page of the journey's map. Build makes a template with its points in rising order,
 * placed by their index on the page; Initialize then turns the copy into a given page by numbering
 * its points along the whole path and choosing its pictures. PositionOfStep serves both for a
 * place on a page and for one on the whole path, because the road's wave repeats exactly on each
 * page.
 */
#include "game/hub/journey/VezivuvJourneyMap.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/hub/journey/VezivuvJourneyPathPoint.h"
#include "game/kit/Kit.h"

#include <numbers>

namespace tov
{
namespace
{
// The wave of the road that is drawn on the backgrounds.
constexpr float RoadSwing = 210;
// Half a page, 1500 units, so a page holds two full waves and the road meets itself at the seams.
// Another value must still divide the height evenly.
constexpr float RoadWavelength = VezivuvJourneyMap::Height / 2;
// Has to divide StepsPerMap, because the count starts again on each page. With 5 and 20, the
// checkpoints are at indices 4, 9, 14 and 19.
constexpr int StepsPerCheckPoint = 5;

// The checkpoint component sits on the stone, but the chest hangs on the page, so its place is
// worked out from the page's foot like the stone's.
VezivuvJourneyPathPoint& AddCheckPoint(const kit::Box& page, const kit::Box& stone, Vec2 position)
{
    auto& point = stone.Add<VezivuvJourneyCheckPoint>();
    // Beside the road, on the side where the page has room for it.
    const Vec2 beside(position.x > 0 ? -330 : 330, -24);
    const auto chest = page.Hotspot("Chest").CenterOn(Align::Bottom, position + beside, {190, 190});
    point._checkBtn = chest.OnClick(point, &VezivuvJourneyCheckPoint::OnClick);
    chest.Picture("Rays", "ui/rays").Stretch(-70)->_color = palette::Gold;
    point._chestImg = chest.Picture("Picture", {});
    point._number = chest.Label("Number", kit::Style::Overlay).CenterOn(Align::Bottom, {0, -8}, {190, 70});

    const Clip beckon =
        Clip::Looping(1.2f).Sway("Picture", {0, 0, 5}, 2).Breathe("Picture", Vec3(0.07f)).Breathe("Rays", Vec3(0.12f));
    point._chestAnimator =
        chest.Add<Animator>().Add("empty", Clip::Looping(1).Show("Rays", {{0, false}})).Add("Idle", beckon);
    return point;
}

VezivuvJourneyPathPoint& AddPoint(const kit::Box& page, int index)
{
    const Vec2 position = VezivuvJourneyMap::PositionOfStep(index);
    const kit::Box stone = page.Picture("Point", "journey/point_off").CenterOn(Align::Bottom, position, {112, 112});
    auto& point = (index + 1) % StepsPerCheckPoint == 0 ? AddCheckPoint(page, stone, position)
                                                        : stone.Add<VezivuvJourneyPathPoint>();
    // The fill starts at 0 and lies over the unlit stone, so the stone looks unlit until flags are
    // counted on it.
    point._pointImage = stone.Picture("Fill", "journey/point_on")->SetFill(Fill::Clockwise, 0);
    point._completedFlag = stone.Picture("Flag", "ui/flag").CenterOn(Align::Center, {20, 28}, {76, 76}).Hidden();
    return point;
}
} // namespace

// Steps are 150 units apart and sit in the middle of their stretch: step 0 is at height 75, and
// step 2 at 375, a quarter wave, where the road is 210 to the right.
Vec2 VezivuvJourneyMap::PositionOfStep(int step)
{
    const float y = (static_cast<float>(step) + 0.5f) * Height / StepsPerMap;
    return {RoadSwing * std::sin(2 * std::numbers::pi_v<float> * y / RoadWavelength), y};
}

std::string_view VezivuvJourneyMap::BackgroundOf(int id)
{
    // The test for three goes first, so page 5 gets dunes although 6 is even too. From page 0 the
    // order is meadow, forest, dunes, forest, meadow, dunes, and then it repeats.
    if ((id + 1) % 3 == 0)
        return "journey/map_dunes";
    return (id + 1) % 2 == 0 ? "journey/map_forest" : "journey/map_meadow";
}

std::string_view VezivuvJourneyMap::FrameOf(int id)
{
    constexpr std::array Frames{"journey/frame_bronze", "journey/frame_silver", "journey/frame_gold"};
    if (id < 3)
        return id == 2 ? "journey/frame_start" : "";
    // Three pages share a frame: 3 to 5 bronze, 6 to 8 silver, and gold from 9 on, where the
    // minimum keeps the index in range.
    return Frames.at(std::min(id / 3 - 1, 2));
}

void VezivuvJourneyMap::Build(Object& object)
{
    auto& map = object.Add<VezivuvJourneyMap>();
    const kit::Box page = kit::Box(object).Height(Height);
    // A little taller than the page, so that no seam shows between two.
    map._mapImg = page.Picture("Land", {}, ImageFit::Stretch).Stretch({0, -2});
    map._frameImg = page.Picture("Frame", {}, ImageFit::Stretch);
    for (int index = 0; index < StepsPerMap; ++index)
        map.Pathpoints.push_back(AddPoint(page, index));
}

void VezivuvJourneyMap::Initialize(int id)
{
    Id = id;
    // Index 4 on page 2 becomes step 44.
    for (int index = 0; index < StepsPerMap; ++index)
        Pathpoints[index]->Initialize(id * StepsPerMap + index);
    _mapImg->SetSprite(kit::SpriteNamed(BackgroundOf(id)));
    _frameImg->SetSprite(FrameOf(id).empty() ? nullptr : kit::SpriteNamed(FrameOf(id)));
}
} // namespace tov
