#include "engine/animation/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"
#include "game/tutorial/actions/FocusActions.h"

namespace tov
{
namespace
{
// A ring that swells round the element, and an arrow that bobs above it.
void BuildFocusUi(Object& root)
{
    const kit::Box marker(root);
    marker.Size(260, 260);
    Group::Of(root)._blocksRays = false;
    const auto ring = marker.Icon("Ring", "guide/ring", 260);
    ring.Add<PulseAnimationUI>()._intensity = 1.15f;
    const auto arrow = marker.Icon("Arrow", "guide/pointer", 130).Pin(Align::Top, {0, 150});
    tween::MoveAnchored(arrow.Root(), Axis::Y, 190, 0.45f).SetEase(Ease::InOutSine).Forever(Loop::BackAndForth);
}

// A hand that sweeps across the element, from left to right, again and again.
void BuildSwipeUi(Object& root)
{
    const kit::Box marker(root);
    marker.Size(200, 200);
    Group::Of(root)._blocksRays = false;
    const auto hand = marker.Icon("Hand", "ui/hand", 170).CenterOn(Align::Center, {-140, -60}, {170, 170});
    auto& motion = hand.Add<Tuto_HandMotion>();
    motion._parent = marker.Area("Start").CenterOn(Align::Center, {-140, -60}, {}).Root();
    motion._targetPosition = {140, -60, 0};
    motion._speed = 1.2f;
}

// An arrow in the world that always faces the camera and bobs over its target.
void BuildFocus3d(Object& root)
{
    Object& arrow = root.AddChild("Arrow");
    auto& sprite = arrow.Add<SpriteRenderer>();
    sprite._sprite = kit::SpriteNamed("guide/pointer");
    sprite._size = Vec2(1.2f, 1.5f);
    sprite._facesCamera = true;
    tween::MoveLocal(arrow, Axis::Y, 0.6f, 0.5f).SetEase(Ease::InOutSine).Forever(Loop::BackAndForth);
}
} // namespace

void RegisterFocusTemplates()
{
    Templates& templates = Templates::Get();
    templates.Register("FocusUI", BuildFocusUi);
    templates.Register("SwipeUI", BuildSwipeUi);
    templates.Register("Focus3d", BuildFocus3d);
}

void AddFocusLayer(Object& appRoot)
{
    Object& appCanvas = appRoot.AddChild("AppCanvas");
    const auto layer = kit::Screen(appCanvas, "FocusUI", kit::order::Tutorial);
    layer.Add<FocusUICanvas>();
    // Outside the focused element, the screen is dimmed and deaf while a step points at something.
    const auto catcher = kit::Box(layer.Root()).Shape(FocusUICanvas::ClickCatcher, palette::Night.WithAlpha(0.5f));
    catcher.Stretch({-200, -200, -200, -200});
    catcher->SetEnabled(false);
}
} // namespace tov
