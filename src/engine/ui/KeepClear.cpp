/*
 * Finds where marked interface lies on the screen and how far a box must move to come out from
 * under it. ScreenBoxes gathers the ScreenBox of each enabled mark once a frame, and the short
 * WayOut feeds that list to the long one. The long one moves the box step by step, each time out
 * from under the cover that hides most of it.
 */
#include "engine/ui/KeepClear.h"

#include "engine/input/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace tov
{
namespace
{
// How far a box reaches past the screen on each side, at least zero.
Vec4 Overhang(const Box2& box, const Box2& screen)
{
    // Ordered left, bottom, right, top: a box starting at x = -20 on a screen starting at 0 gives
    // 20 first.
    return glm::max(Vec4(screen.min - box.min, box.max - screen.max), Vec4(0));
}

Box2 Shifted(const Box2& box, Vec2 shift)
{
    return {box.min + shift, box.max + shift};
}

// As the last layout left it: laying out again for each of them would cost more than the rest of a frame.
Box2 LaidOutBox(const Rect& rect, const Canvas& canvas)
{
    const auto corners = rect.WorldCorners();
    Box2 box{canvas.WorldToScreen(corners[0]), canvas.WorldToScreen(corners[0])};
    for (const Vec3 corner : corners)
        box = box.Union({canvas.WorldToScreen(corner), canvas.WorldToScreen(corner)});
    return box;
}
} // namespace

std::optional<Box2> KeepClear::ScreenBox() const
{
    const Object& object = GetObject();
    const auto* rect = object.Get<Rect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!object.IsActiveInTree() || !canvas || !canvas->IsShown())
        return std::nullopt;

    std::optional<Box2> covered;
    if (object.ChildCount() == 0 || object.Get<Graphic>())
        covered = LaidOutBox(*rect, *canvas);
    for (const Object* child : object.Children())
        if (const auto* part = child->Get<Rect>(); part && child->IsActiveInTree())
        {
            const Box2 box = LaidOutBox(*part, *canvas);
            covered = covered ? covered->Union(box) : box;
        }
    if (!covered)
        return std::nullopt;
    // The margin is in canvas units, so 16 at a scale factor of 0.5 adds 8 pixels on each side.
    const Vec2 margin(_margin * canvas->ScaleFactor());
    return Box2{covered->min - margin, covered->max + margin};
}

const std::vector<Box2>& KeepClear::ScreenBoxes()
{
    static std::vector<Box2> boxes;
    // Shared by all callers: the first call in a frame refills the list, so a reference kept from
    // an earlier frame sees its contents change.
    static std::int64_t takenAt = -1;
    if (takenAt != Time::Frame())
    {
        takenAt = Time::Frame();
        boxes.clear();
        for (const KeepClear* mark : AllEnabled())
            if (const auto box = mark->ScreenBox())
                boxes.push_back(*box);
    }
    return boxes;
}

Vec2 KeepClear::WayOut(Box2 box, const std::vector<Box2>& covers, Box2 screen)
{
    if (!screen.Contains(box.Center()))
        return Vec2(0);
    // Measured from the box where it started, not where it has moved to, so that several rounds
    // cannot push it farther off the screen little by little.
    const Vec4 allowed = Overhang(box, screen);
    Vec2 shift(0);
    // A way out from under one cover can lead under another; a few rounds settle every layout the screens have.
    for (int round = 0; round < 4; ++round)
    {
        const Box2 moved = Shifted(box, shift);
        const Box2* deepest = nullptr;
        float deepestArea = 0;
        for (const Box2& cover : covers)
            if (const Box2 overlap = moved.Intersection(cover); !overlap.IsEmpty())
                if (const float area = overlap.Width() * overlap.Height(); area > deepestArea)
                {
                    deepest = &cover;
                    deepestArea = area;
                }
        if (!deepest)
            return shift;

        // Each step brings the box flush with one side of the cover. With the box at x 150 to 250
        // and the cover at 100 to 200, the steps are -150 to the left and 50 to the right.
        const Vec2 steps[] = {{deepest->min.x - moved.max.x, 0},
                              {deepest->max.x - moved.min.x, 0},
                              {0, deepest->min.y - moved.max.y},
                              {0, deepest->max.y - moved.min.y}};
        // A step that leads under no other cover goes before a shorter one that does.
        std::optional<Vec2> best;
        bool bestIsFree = false;
        for (const Vec2 step : steps)
        {
            const Box2 next = Shifted(moved, step);
            // Half a pixel of slack on each side.
            if (!glm::all(glm::lessThanEqual(Overhang(next, screen), allowed + Vec4(0.5f))))
                continue;
            const bool free = std::ranges::none_of(covers, [&](const Box2& cover) { return next.Overlaps(cover); });
            if (!best || (free && !bestIsFree) || (free == bestIsFree && glm::length(step) < glm::length(*best)))
            {
                best = step;
                bestIsFree = free;
            }
        }
        // Every direction leads too far off the screen, so the shift reached so far stands, even
        // if the box is still partly covered.
        if (!best)
            return shift;
        shift += *best;
    }
    return shift;
}

Vec2 KeepClear::WayOut(Box2 box)
{
    return WayOut(box, ScreenBoxes(), Screen::Area());
}
} // namespace tov
