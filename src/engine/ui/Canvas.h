#pragma once

#include "engine/render/Drawable.h"
#include "engine/ui/Rect.h"

namespace tov
{
class Camera;

enum class CanvasMode
{
    // Over everything else. World positions under it are screen pixels.
    Overlay,
    // Fills a camera's view at a distance, so that models can stand in front of it.
    Camera,
    // Placed, sized and scaled by hand, like any object of the world.
    World
};

// The root of an interface. Canvases are drawn and picked by rising `_order`, overlays above the others; disabling one
// hides what is under it. A canvas inside another only lifts its part of the tree to its own order.
class Canvas : public Drawable
{
public:
    // A screen canvas is scaled so that this size just fits.
    static constexpr Vec2 DesignSize{1080, 1920};

    Canvas& SetOverlay(int order = 0);
    Canvas& SetThroughCamera(Camera& camera, float distance, int order = 0);
    // The size is in the canvas's units, each of which measures `scale` in the world.
    Canvas& SetInWorld(Vec2 size, float scale = 0.01f, int order = 0);

    // The outermost canvas, which decides the mode, camera and scale of those inside it.
    Canvas& Root() const;
    // A canvas whose camera is gone is an overlay.
    CanvasMode Mode() const;
    // Active and enabled, like every canvas above it.
    bool IsShown() const;
    // Null for an overlay; the main camera for a canvas in the world.
    Camera* GetCamera() const;
    // Screen pixels to one unit of a screen canvas.
    float ScaleFactor() const;
    Vec2 WorldToScreen(Vec3 point) const;
    Ray ScreenRay(Vec2 point) const;

    void Draw(DrawContext& context) override;
    bool IsSeenBy(const Camera& camera) const override;

    // Whether this canvas, or one above it, opened by itself a moment ago, while the player was not touching the
    // screen: it ignores presses for that moment, so that a tap meant for what was under it does not land on it.
    static bool IsJustOpened(const Object& object);
    // Whether this canvas, or a page or canvas above it, opened by itself after `moment` (a steady clock's reading):
    // a touch that began before then was meant for what it covers.
    static bool OpenedAfter(const Object& object, double moment);
    static constexpr double SettleSeconds = 0.5;

    // Off, the pointer passes through the whole canvas.
    bool _pickable = true;

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rect;
    friend class Ui;

    void FitToScreen();

    CanvasMode _mode = CanvasMode::Overlay;
    double _openedAt = -SettleSeconds;
    Ref<Camera> _camera;
    float _distance = 10;
};
} // namespace tov
