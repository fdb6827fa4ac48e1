/*
 * Finds what a screen point hits by sending the canvas's ray down its object tree. Conditions that
 * rule out the whole canvas are checked first. The walk then tries later children before earlier
 * ones and children before their parent, so the first hit found is returned at once.
 */
#include "engine/ui/Picking.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Pointer.h"

#include <ranges>

namespace tov
{
namespace
{
bool Hits(const Ray& ray, const Rect& rect, const Box2& box)
{
    const std::optional<Vec2> local = rect.RayToLocal(ray);
    return local && box.Contains(*local);
}

bool StopsPointer(const Object& object)
{
    return std::ranges::any_of(object.GetAll<Component>(), [](const Component* component) {
        const auto* graphic = dynamic_cast<const Graphic*>(component);
        const bool stops = (graphic && graphic->_rayTarget) || dynamic_cast<const PointerHandler*>(component);
        return stops && component->IsEnabled();
    });
}

Object* PickInTree(Object& object, const Ray& ray)
{
    const Group* group = object.Get<Group>();
    // A disabled group prunes nothing; its subtree is searched as usual.
    if (group && group->IsEnabled() && !group->_blocksRays)
        return nullptr;
    const Mask* mask = object.Get<Mask>();
    // A miss on the mask skips the children, but the object itself is still tested below.
    if (!mask || !mask->IsEnabled() || Hits(ray, mask->GetRect(), mask->LocalBox()))
    {
        for (Object* child : std::views::reverse(object.Children()))
        {
            // A child with a canvas of its own is skipped together with everything beneath it.
            if (Object* hit = child->IsActive() && !child->Get<Canvas>() ? PickInTree(*child, ray) : nullptr)
                return hit;
        }
    }
    const Rect* rect = object.Get<Rect>();
    // The negated margin makes the inset an outset: with _touchMargin 10, a 100 by 40 box is
    // tested as 120 by 60.
    const bool isHit = rect && Hits(ray, *rect, Margins(-rect->_touchMargin).Inside(rect->LocalBox()));
    return isHit && StopsPointer(object) ? &object : nullptr;
}
} // namespace

Object* PickInCanvas(const Canvas& canvas, Vec2 point)
{
    if (!canvas._pickable || !canvas.IsShown() || !Group::BlocksRays(canvas.GetObject()))
        return nullptr;
    if (canvas.Mode() != CanvasMode::Overlay)
    {
        const Camera* camera = canvas.GetCamera();
        if (!camera || camera->_target || !camera->IsLive() || !canvas.IsSeenBy(*camera))
            return nullptr;
    }
    return PickInTree(canvas.GetObject(), canvas.ScreenRay(point));
}
} // namespace tov
