/*
 * Draws its rectangle with the renderer's blurred frame as the texture, mapped so that each point
 * shows the part of the frame that lies behind it.
 */
#include "engine/ui/BlurPanel.h"

#include "engine/render/Renderer.h"
#include "engine/ui/paint/Painter.h"

namespace tov
{
void BlurPanel::Draw(Painter& painter)
{
    const Box2 box = GetRect().LocalBox();
    const Color color = painter.Faded(_color);
    if (color.a <= 0 || !painter.Sees(box))
        return;
    QuadBatch& batch = painter.Batch();
    const Box2 pixels = painter.ToPixels(box);
    const Vec2 target = painter.TargetSize();
    // True only for an opaque panel that reaches all four edges of the target. The corners are
    // sorted first, as an axis may be flipped in pixels.
    const bool covers = color.a >= 1 && glm::all(glm::lessThanEqual(glm::min(pixels.min, pixels.max), Vec2(0))) &&
                        glm::all(glm::greaterThanEqual(glm::max(pixels.min, pixels.max), target));
    batch.SetStyle({&Renderer::Get().BlurredFrame(batch, _radius * painter.Resolution(), covers ? this : nullptr)});
    // On a target 1920 wide, pixels 480 to 1440 give texture coordinates 0.25 to 0.75.
    batch.AddRect(box, {pixels.min / painter.TargetSize(), pixels.max / painter.TargetSize()}, color);
}
} // namespace tov
