#pragma once

#include "core/Event.h"
#include "core/Service.h"
#include "engine/render/RenderTexture.h"

namespace tov
{

class Camera;
class Component;
class QuadBatch;
struct Passes;

// Draws a frame: the cameras that have a target, the screen's cameras by depth, then the overlay.
class Renderer : public Service<Renderer>
{
public:
    // Raised over the cameras' picture, with the batch begun in screen pixels.
    Event<QuadBatch&> Overlay;

    Renderer();
    ~Renderer() override;

    // Draws the frame, at the screen's size, without showing it.
    void Draw();
    // Shows the last frame in a rectangle of the window, with margins round it.
    void Present(Box2 area);
    // Draws a frame and reads it back.
    Picture Capture();

    void DrawIntoTarget(const Camera& camera);
    // For use while drawing: what is on the screen so far, blurred by a radius in pixels. The texture covers the whole
    // screen and is overwritten by the next call.
    //
    // A cover is a component that draws the blur opaquely over the whole screen, above every camera that sees meshes.
    // The first cover of a frame keeps its blur, and while it stays live the next frames leave out the cameras under
    // it and give it the same blur again: what lies under a blurred backdrop stands still while it is up. A frame that
    // was not drawn, another set of cameras or one that begins to draw meshes above the cover takes the blur anew.
    Texture& BlurredFrame(QuadBatch& batch, float radius, const Component* cover = nullptr);
    // Kept apart from the cameras' own, because a model's picture may be asked for in the middle of theirs.
    Passes& StudioPasses();

private:
    void DrawScreenCameras(const std::vector<const Camera*>& cameras);

    struct State;
    std::unique_ptr<State> _state;
};

} // namespace tov
