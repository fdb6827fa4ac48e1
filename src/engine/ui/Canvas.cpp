/*
 * Places canvases over the screen, in front of a camera or in the world, and converts between
 * screen points and their space. The outermost canvas above an object decides mode, camera and
 * scale for those nested in it, and it alone is fitted to the screen. Canvases and settling pages
 * also note when they open, and the two opening queries walk up the parents to find a recent one.
 */
#include "engine/ui/Canvas.h"

#include "core/Clock.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/SettlingPage.h"
#include "engine/ui/Ui.h"
#include "engine/ui/paint/CanvasPainter.h"

#include <algorithm>
#include <cmath>

namespace tov
{
namespace
{
// An overlay is picked along z from this far in front of it.
constexpr float OverlayDepth = 10000;

float ScaleFor(Vec2 pixels)
{
    // The smaller ratio lets the whole design size fit: with 1.5 across and 1.2 down the scale is
    // 1.2, and the canvas becomes wider than the design. The lower bound keeps divisions by the
    // scale finite when the screen has no size.
    return std::max(std::min(pixels.x / Canvas::DesignSize.x, pixels.y / Canvas::DesignSize.y), 1e-3f);
}

float ViewHeightAt(const Camera& camera, float distance)
{
    // The field of view is the full vertical angle in degrees: 60 at distance 10 gives 2 * 10 *
    // tan(30°), about 11.5. An orthographic view has the same height at every distance.
    return 2 * (camera._orthographic ? camera._halfHeight : distance * std::tan(glm::radians(camera._fieldOfView) / 2));
}
} // namespace

Canvas& Canvas::SetOverlay(int order)
{
    _mode = CanvasMode::Overlay;
    _order = order;
    Root().FitToScreen();
    return *this;
}

Canvas& Canvas::SetThroughCamera(Camera& camera, float distance, int order)
{
    _mode = CanvasMode::Camera;
    _camera = camera;
    _distance = distance;
    _order = order;
    Root().FitToScreen();
    return *this;
}

Canvas& Canvas::SetInWorld(Vec2 size, float scale, int order)
{
    _mode = CanvasMode::World;
    _order = order;
    Rect::Of(GetObject()).SetSize(size);
    GetObject().SetScale(Vec3(scale));
    return *this;
}

Canvas& Canvas::Root() const
{
    Canvas* root = &GetObject().Require<Canvas>();
    // Goes on to the top instead of stopping at the first canvas, so the outermost one wins.
    for (Object* above = GetObject().Parent(); above; above = above->Parent())
    {
        if (Canvas* canvas = above->Get<Canvas>())
            root = canvas;
    }
    return *root;
}

CanvasMode Canvas::Mode() const
{
    const Canvas& root = Root();
    // With its camera unset or destroyed, a camera canvas acts as an overlay.
    return root._mode == CanvasMode::Camera && !root._camera ? CanvasMode::Overlay : root._mode;
}

Camera* Canvas::GetCamera() const
{
    switch (Mode())
    {
    case CanvasMode::Camera: return Root()._camera.Get();
    case CanvasMode::World: return Camera::Main();
    case CanvasMode::Overlay: break;
    }
    return nullptr;
}

float Canvas::ScaleFactor() const
{
    // Only camera mode measures its camera; a canvas in the world uses the screen's size, although
    // GetCamera gives it the main camera.
    const Camera* camera = Mode() == CanvasMode::Camera ? GetCamera() : nullptr;
    return ScaleFor(camera ? camera->PixelSize() : Screen::Size());
}

bool Canvas::IsShown() const
{
    for (Object* above = &GetObject(); above; above = above->Parent())
    {
        // One canvas that is not live, here or anywhere above, hides everything below it.
        const Canvas* canvas = above->Get<Canvas>();
        if (canvas && !canvas->IsLive())
            return false;
    }
    return true;
}

Vec2 Canvas::WorldToScreen(Vec3 point) const
{
    const Camera* camera = GetCamera();
    // An overlay is laid out in screen pixels, so its points need no conversion.
    return camera ? camera->WorldToScreen(point) : point;
}

Ray Canvas::ScreenRay(Vec2 point) const
{
    const Camera* camera = GetCamera();
    return camera ? camera->ScreenRay(point) : Ray{Vec3(point, -OverlayDepth), Vec3(0, 0, 1)};
}

void Canvas::Draw(DrawContext& context)
{
    PaintCanvas(*this, context.batch, &context.camera);
}

bool Canvas::IsSeenBy(const Camera& camera) const
{
    // An overlay has no camera, so the comparison with null fails for every camera.
    return Mode() == CanvasMode::World ? Drawable::IsSeenBy(camera) : GetCamera() == &camera;
}

void Canvas::OnAttach()
{
    // Only the size for now: it may yet be put in the world, where its object's placement must stay.
    Rect& rect = Rect::Of(GetObject());
    if (&Root() == this)
        rect.SetSize(Screen::Size() / ScaleFactor());
}

bool Canvas::IsJustOpened(const Object& object)
{
    const double now = Clock::Steady();
    for (const Object* above = &object; above; above = above->Parent())
    {
        const Canvas* canvas = above->Get<Canvas>();
        const SettlingPage* page = above->Get<SettlingPage>();
        // Each level counts by itself, so an old button on a page that has just opened is just
        // opened too.
        if ((canvas && now - canvas->_openedAt < SettleSeconds) || (page && now - page->OpenedAt() < SettleSeconds))
            return true;
    }
    return false;
}

bool Canvas::OpenedAfter(const Object& object, double moment)
{
    for (const Object* above = &object; above; above = above->Parent())
    {
        const Canvas* canvas = above->Get<Canvas>();
        const SettlingPage* page = above->Get<SettlingPage>();
        if ((canvas && canvas->_openedAt > moment) || (page && page->OpenedAt() > moment))
            return true;
    }
    return false;
}

void SettlingPage::OpensByItself(Object& page)
{
    page.GetOrAdd<SettlingPage>()._opensByItself = true;
}

void SettlingPage::OnEnable()
{
    // Opening shortly after a touch leaves the old moment in place, so the page does not count as
    // newly opened, unless it is marked as opening by itself.
    if (_opensByItself || !Ui::Get().WasTouchedWithin(Canvas::SettleSeconds))
        _openedAt = Clock::Steady();
}

void Canvas::OnEnable()
{
    Drawable::OnEnable();
    if (!Ui::Get().WasTouchedWithin(SettleSeconds))
        _openedAt = Clock::Steady();
    Ui::Get().AddCanvas(*this);
}

void Canvas::OnDisable()
{
    Drawable::OnDisable();
    Ui::Get().RemoveCanvas(*this);
}

void Canvas::FitToScreen()
{
    // A nested canvas follows its root, and one in the world keeps the placement it was given.
    if (_mode == CanvasMode::World || &Root() != this)
        return;
    Object& object = GetObject();
    const Camera* camera = GetCamera();
    const Vec2 pixels = camera ? camera->PixelSize() : Screen::Size();
    // In canvas units: 2400 pixels across at a scale of 1.2 make a width of 2000.
    const Vec2 size = pixels / ScaleFor(pixels);
    if (Rect& rect = Rect::Of(object); rect.Size() != size)
        rect.SetSize(size);

    const Quat rotation = camera ? camera->GetObject().Rotation() : Quat(1, 0, 0, 0);
    // Before a camera the canvas sits _distance along the camera's forward z axis; an overlay is
    // placed at the middle of the screen in pixels.
    const Vec3 position =
        camera ? camera->GetObject().Position() + rotation * Vec3(0, 0, _distance) : Vec3(pixels / 2.0f, 0);
    // Makes size.y units fill the height of the view at that distance: a view 10 high and a canvas
    // of 1000 units give 0.01. Dividing by the parent's world scale cancels what the parent would
    // add, so under a parent scaled by 2 the result is halved.
    const Vec3 scale = Vec3(camera ? ViewHeightAt(*camera, _distance) / size.y : ScaleFor(pixels)) /
                       (object.Parent() ? object.Parent()->WorldScale() : Vec3(1));
    // Left alone when nothing moved, since moving it makes everything under it work out its place again.
    if (object.Scale() == scale && object.Position() == position && object.Rotation() == rotation)
        return;
    object.SetScale(scale);
    object.SetRotation(rotation);
    object.SetPosition(position);
}
} // namespace tov
