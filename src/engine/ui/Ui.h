#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "core/Service.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tov
{
class Canvas;
class Object;
class PointerRouter;
class QuadBatch;
class Rect;
class ShapeAtlas;
class TextField;
struct Sprite;

// Runs the interface: it hands input to the widgets, settles layouts and draws the overlay canvases.
class Ui : public Service<Ui>
{
public:
    Ui();
    ~Ui() override;

    // The top-most object that stops the pointer at a screen pixel; null when the world is there.
    Object* Pick(Vec2 point);
    bool IsPointerOverUi();
    // The field that typing goes to, if any.
    TextField* FocusedField() const { return _focus.Get(); }
    // Ends every press and drag in progress, with no click.
    void CancelPresses();
    // Whether a finger is down, or was lifted less than that long ago.
    bool WasTouchedWithin(double seconds) const;

    // The engine calls these before and after the components' updates.
    void ReadInput();
    void LayOut();

    // Settles the layouts that are waiting, but leaves the canvases as they are.
    void ResolveLayouts();
    // Raised by a layout that settled something or followed a new screen size, for the interface that places itself
    // from where the rest landed; what a listener moves is settled before LayOut returns.
    Event<> LaidOut;
    ShapeAtlas& Atlas() { return *_atlas; }

    // Where the pictures of <sprite> tags come from.
    std::function<std::shared_ptr<const Sprite>(const std::string& name)> _findSprite;

private:
    friend class Canvas;
    friend class Rect;
    friend class TextField;
    struct Sprite;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void QueueLayout(Rect& rect);
    void SetFocus(TextField* field);
    std::vector<Canvas*> CanvasesBackToFront() const;
    void DrawOverlays(QuadBatch& batch);

    std::unique_ptr<ShapeAtlas> _atlas;
    std::unique_ptr<PointerRouter> _pointers;
    // In the order they were enabled.
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<Rect>> _layoutQueue;
    Ref<TextField> _focus;
    Vec2 _laidOutFor{0};
    bool _raisingLaidOut = false;
};
} // namespace tov
