/*
 * Draws a text block through the interface's text painter, on a plane taken from the object's
 * matrix or turned to the camera.
 */
#include "engine/ui/WorldText.h"

#include "engine/ui/Ui.h"
#include "engine/ui/paint/Painter.h"
#include "engine/ui/paint/TextPainter.h"

namespace tov
{
void WorldText::Draw(DrawContext& context)
{
    Mat4 placement = GetObject().WorldMatrix();
    const Vec3 facing[] = {context.right, context.up, context.forward};
    for (int axis = 0; axis < 3; ++axis)
    {
        // Only the direction changes; keeping each axis's length preserves the object's scale.
        if (_facesCamera)
            placement[axis] = Vec4(facing[axis] * glm::length(placement[axis]), 0);
        placement[axis] /= _pixelsPerUnit;
    }

    Painter painter(context.batch, Ui::Get().Atlas(), &context.camera, 0);
    painter.Place(placement);
    context.batch.SetDepthTest(!_alwaysOnTop);
    PaintText(painter, Block(), {-_box / 2.0f, _box / 2.0f}, _color, _effects);
    // The batch outlives this call, so its depth test and transform are put back.
    context.batch.SetDepthTest(true);
    context.batch.ResetTransform();
}
} // namespace tov
