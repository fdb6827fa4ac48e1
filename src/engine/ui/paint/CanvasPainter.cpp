/*
 * Walks the objects under a canvas depth first, so parents are painted before their children and
 * earlier siblings before later ones. Opacity is handed down as a product, while the clip lives in
 * the painter and is put back after each masked subtree. Each graphic is drawn after the painter
 * has been placed in its object's space.
 */
#include "engine/ui/paint/CanvasPainter.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Ui.h"
#include "engine/ui/paint/Painter.h"

namespace tov
{
namespace
{
constexpr float Invisible = 0.002f;

void PaintTree(Painter& painter, const Object& object, float opacity);

void PaintChildren(Painter& painter, const Object& object, float opacity)
{
    for (const Object* child : object.Children())
    {
        if (!child->IsActive() || child->Get<Canvas>())
            continue;
        const Group* group = child->Get<Group>();
        // Groups multiply: 0.5 inside 0.5 gives 0.25. A disabled group changes nothing.
        PaintTree(painter, *child, group && group->IsEnabled() ? opacity * group->_opacity : opacity);
    }
}

void PaintMasked(Painter& painter, const Object& object, const Mask& mask, float opacity)
{
    // Has to be a copy, because Clip returns a reference to the very value that SetClip replaces.
    const std::optional<Box2> outer = painter.Clip();
    // ToPixels measures in the space placed last, which may be another object's.
    painter.Place(object.WorldMatrix());
    // The clip is an upright box in pixels, so a rotated mask cuts at its bounding box.
    Box2 clip = painter.ToPixels(mask.LocalBox());
    if (outer)
        clip = clip.Intersection(*outer);
    if (clip.IsEmpty())
        return;
    painter.SetClip(clip);
    PaintChildren(painter, object, opacity);
    painter.SetClip(outer);
}

void PaintTree(Painter& painter, const Object& object, float opacity)
{
    if (opacity < Invisible)
        return;
    // The object's own graphics come before its mask is applied, which therefore cuts only the
    // children.
    for (Graphic* graphic : object.GetAll<Graphic>())
    {
        if (!graphic->IsEnabled())
            continue;
        painter.Place(object.WorldMatrix());
        // Limited for drawing only: children inherit the full product, so 2 above 0.5 still gives
        // 1.
        painter.SetOpacity(std::min(opacity, 1.0f));
        graphic->Draw(painter);
    }
    const Mask* mask = object.Get<Mask>();
    if (mask && mask->IsEnabled())
        PaintMasked(painter, object, *mask, opacity);
    else
        PaintChildren(painter, object, opacity);
}
} // namespace

void PaintCanvas(const Canvas& canvas, QuadBatch& batch, const Camera* camera)
{
    if (!canvas.IsShown())
        return;
    Painter painter(batch, Ui::Get().Atlas(), camera, canvas.Mode() == CanvasMode::World ? 0 : canvas.ScaleFactor());
    // PaintTree does not look at the group of the object it starts from, so that opacity is passed
    // in.
    PaintTree(painter, canvas.GetObject(), Group::OpacityOf(canvas.GetObject()));
    batch.ResetTransform();
}
} // namespace tov
