/*
 * Gives an effect a component that draws it, suited to where its object stands: a Drawable in the
 * world, or a Graphic under a Canvas. Both views call the effect's Paint and differ in the matrix,
 * directions, unit and opacity they pass. PrepareView has to run again after a change of order or
 * parent for the view to follow.
 */
#include "engine/animation/effects/Effect.h"

#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/paint/Painter.h"

#include <glm/matrix.hpp>

namespace tov
{

class Effect::WorldView : public Drawable
{
public:
    explicit WorldView(Effect& effect) : _effect(effect) { _order = effect._order; }

    void Draw(DrawContext& context) override
    {
        if (_effect && _effect->IsLive())
            _effect->Paint({context.batch, Mat4(1), context.right, context.up, _effect->WorldUnit()});
    }

private:
    Ref<Effect> _effect;
};

class Effect::CanvasView : public Graphic
{
public:
    explicit CanvasView(Effect& effect) : _effect(effect) { _rayTarget = false; }

    void Draw(Painter& painter) override
    {
        const Mat4& toWorld = GetObject().WorldMatrix();
        // An object scaled to zero on some axis has a matrix with no inverse, which is needed
        // below.
        if (!_effect || !_effect->IsLive() || glm::determinant(toWorld) == 0)
            return;
        const float opacity = painter.Faded(_color).a;
        _effect->Paint({painter.Batch(), glm::inverse(toWorld), {1, 0, 0}, {0, 1, 0}, _effect->LocalUnit(), opacity});
    }

private:
    Ref<Effect> _effect;
};

void Effect::PrepareView()
{
    Object& object = GetObject();
    const bool isOnCanvas = object.GetInParents<Canvas>() != nullptr;
    if (_view && isOnCanvas == _isOnCanvas)
    {
        // Only the world view copies the order, so it is refreshed here even when the view is
        // kept.
        if (const auto view = _view.As<WorldView>())
            view->_order = _order;
        return;
    }
    // The old view goes before the new one is added, so the effect is not drawn by both.
    if (_view)
        _view->RemoveNow();
    _isOnCanvas = isOnCanvas;
    if (!isOnCanvas)
    {
        _view = object.Add<WorldView>(*this);
        return;
    }
    if (!object.Get<Rect>())
    {
        // A point where the object stands, which takes no room in a layout.
        const Vec3 position = object.LocalPosition();
        Rect::Of(object).CenterOn(Align::Center, Vec2(position), Vec2(0));
    }
    _view = object.Add<CanvasView>(*this);
}

} // namespace tov
