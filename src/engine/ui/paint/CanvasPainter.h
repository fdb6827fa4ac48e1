#pragma once

namespace tov
{
class Camera;
class Canvas;
class QuadBatch;

// Draws the graphics under a canvas, except those of the canvases inside it. An overlay has no camera.
void PaintCanvas(const Canvas& canvas, QuadBatch& batch, const Camera* camera);
} // namespace tov
