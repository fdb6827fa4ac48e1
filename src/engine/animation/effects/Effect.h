#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace tov
{

class QuadBatch;

// Where an effect is painted: the world as a camera sees it, or an object of a canvas.
struct EffectSurface
{
    QuadBatch& batch;
    Mat4 fromWorld;
    // The axes of a shape that faces the viewer.
    Vec3 right;
    Vec3 up;
    float unit = 1; // The length here of one unit of the effect.
    float opacity = 1;
};

// Base of particles and trails, which work alike in the world and under a canvas. Their lengths are units of the world
// or, under a canvas, hundreds of its units; both grow with the object's scale. Give each an object of its own.
class Effect : public Component
{
public:
    // Its place among the world's see-through things. Under a canvas the order of the objects decides.
    int _order = 0;

    virtual void Paint(const EffectSurface& surface) const = 0;

protected:
    // Adds the component that shows the effect where its object now is.
    void PrepareView();
    bool IsOnCanvas() const { return _isOnCanvas; }
    // One unit of the effect in the object's own space, and in the world.
    float LocalUnit() const { return _isOnCanvas ? 100 : 1; }
    float WorldUnit() const { return LocalUnit() * glm::length(Vec3(GetObject().WorldMatrix()[1])); }

private:
    class CanvasView;
    class WorldView;

    Ref<Component> _view;
    bool _isOnCanvas = false;
};

} // namespace tov
