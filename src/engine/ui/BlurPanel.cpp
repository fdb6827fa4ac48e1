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
    batch.SetStyle({&Renderer::Get().BlurredFrame(batch, _radius * painter.Resolution())});
    const Box2 pixels = painter.ToPixels(box);
    batch.AddRect(box, {pixels.min / painter.TargetSize(), pixels.max / painter.TargetSize()}, color);
}
} // namespace tov
