/*
 * Routes input to the widgets, settles queued layouts and puts the canvases in drawing order.
 * Drawing walks that order from back to front and picking walks it in reverse, so the canvas
 * painted last is the first to be hit. Rectangles queue themselves for layout, and LayOut works
 * the queue off, tells the LaidOut listeners and settles what they moved. Canvases, rectangles and
 * the focused field are held by Ref, and each is tested before use.
 */
#include "engine/ui/Ui.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picking.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/paint/CanvasPainter.h"
#include "engine/ui/paint/ShapeAtlas.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace tov
{
namespace
{
using Rank = std::tuple<bool, float, int, float>;

// Counts the object and its ancestors: a root gives 1, its child 2. A dead reference gives 0, so
// it sorts first and ResolveLayouts skips it.
int DepthOf(const Ref<Rect>& rect)
{
    int depth = 0;
    for (const Object* above = rect ? &rect->GetObject() : nullptr; above; above = above->Parent())
        ++depth;
    return depth;
}

// Follows the order of drawing: camera by camera, then by order and from far to near, and overlays last.
Rank DrawingRank(const Canvas& canvas)
{
    const Camera* camera = canvas.GetCamera();
    if (!camera)
        return {true, 0, canvas._order, 0};
    // False sorts before true, so canvases with a camera come before those without. The distance
    // is negated: at 10 units the rank is -10, before -3 at 3 units, and the nearer canvas is
    // drawn later.
    return {false, camera->_depth, canvas._order, -glm::distance(canvas.SortPoint(), camera->GetObject().Position())};
}
} // namespace

Ui::Ui() : _atlas(std::make_unique<ShapeAtlas>()), _pointers(std::make_unique<PointerRouter>())
{
    Renderer::Get().Overlay.Add(*this, &Ui::DrawOverlays);
    // A press on nothing, or on something outside the focused field, ends typing.
    _pointers->Pressed.Add(*this, [this](const Object* target) {
        if (_focus && (!target || target->GetInParents<TextField>() != _focus.Get()))
            SetFocus(nullptr);
    });
}

// Defined here because the header only declares ShapeAtlas and PointerRouter, and unique_ptr needs
// the complete types to delete them.
Ui::~Ui() = default;

Object* Ui::Pick(Vec2 point)
{
    // The hit test must see rectangles where they are now, so a pick can itself settle layouts and
    // raise LaidOut.
    LayOut();
    const std::vector<Canvas*> canvases = CanvasesBackToFront();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
    {
        if (Object* hit = PickInCanvas(**canvas, point))
            return hit;
    }
    return nullptr;
}

bool Ui::IsPointerOverUi()
{
    return _pointers->HasJustReleasedUi() || Pick(Input::Get().PointerPosition());
}

bool Ui::WasTouchedWithin(double seconds) const
{
    return _pointers->WasTouchedWithin(seconds);
}

void Ui::CancelPresses()
{
    _pointers->CancelAll();
}

void Ui::ReadInput()
{
    _atlas->Trim();
    Guard([this] { _pointers->Route(); });
    for (const Keystroke& keystroke : Input::Get().Keystrokes())
    {
        // Tested again for each keystroke, since taking one may move the focus or make the field
        // unusable.
        if (_focus && _focus->IsUsable())
            Guard([&] { _focus->Take(keystroke); });
    }
    if (_focus)
        Guard([this] { _focus->StepFocused(); });
}

void Ui::LayOut()
{
    for (const Ref<Canvas>& canvas : _canvases)
    {
        if (canvas)
            canvas->FitToScreen();
    }
    // The exchange stores the new size and compares the old one, so each change of size counts
    // once.
    const bool resized = std::exchange(_laidOutFor, Screen::Size()) != Screen::Size();
    if (_layoutQueue.empty() && !resized)
        return;
    ResolveLayouts();
    // A listener may get here again, for example through Pick. The nested call settles layouts but
    // does not raise the event, which would otherwise recurse.
    if (std::exchange(_raisingLaidOut, true))
        return;
    LaidOut.Raise();
    _raisingLaidOut = false;
    ResolveLayouts();
}

void Ui::ResolveLayouts()
{
    // Parents first. A layout queues only rectangles further down, so this comes to an end.
    while (!_layoutQueue.empty())
    {
        std::vector<std::pair<int, Ref<Rect>>> wave;
        // Takes the whole queue at once; whatever is queued while this wave resolves waits for the
        // next one.
        for (const Ref<Rect>& rect : std::exchange(_layoutQueue, {}))
            wave.emplace_back(DepthOf(rect), rect);
        std::ranges::sort(wave, {}, &std::pair<int, Ref<Rect>>::first);
        for (const auto& [depth, rect] : wave)
        {
            if (rect)
                rect->ResolveLayout();
        }
    }
}

void Ui::AddCanvas(Canvas& canvas)
{
    _canvases.emplace_back(canvas);
}

void Ui::RemoveCanvas(Canvas& canvas)
{
    std::erase_if(_canvases, [&](const Ref<Canvas>& other) { return !other || other.Get() == &canvas; });
}

void Ui::QueueLayout(Rect& rect)
{
    _layoutQueue.emplace_back(rect);
}

void Ui::SetFocus(TextField* field)
{
    if (field == _focus.Get())
        return;
    const Ref<TextField> next = field;
    if (const Ref<TextField> previous = std::exchange(_focus, next))
        previous->OnFocusChanged(false);
    // The previous field's handler may have moved the focus on, in which case this field must not
    // be told that it has it.
    if (next && next == _focus)
        next->OnFocusChanged(true);
}

std::vector<Canvas*> Ui::CanvasesBackToFront() const
{
    // A multimap keeps canvases of equal rank, in the order they were enabled; a map would drop
    // all but one.
    std::multimap<Rank, Canvas*> ranked;
    for (const Ref<Canvas>& canvas : _canvases)
    {
        if (canvas)
            ranked.emplace(DrawingRank(*canvas), canvas.Get());
    }
    std::vector<Canvas*> canvases;
    for (const auto& [rank, canvas] : ranked)
        canvases.push_back(canvas);
    return canvases;
}

void Ui::DrawOverlays(QuadBatch& batch)
{
    for (const Canvas* canvas : CanvasesBackToFront())
    {
        if (canvas->Mode() == CanvasMode::Overlay)
            PaintCanvas(*canvas, batch, nullptr);
    }
}
} // namespace tov
